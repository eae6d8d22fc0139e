#include "WWinReg16.h"

#include <QPointer>

namespace ovr {

WWinReg16::WWinReg16(QWidget* parent) : QDialog(parent) {}

void WWinReg16::System_End() { hide(); }

void WWinReg16::showModal() { WriteGo = false; }

WWinReg16& WWinReg16Form() {
    static QPointer<WWinReg16> form;
    if (!form) form = new WWinReg16;
    return *form;
}

}  // namespace ovr

#include "WWinReg64.h"

#include <QPointer>

namespace ovr {

WWinReg64::WWinReg64(QWidget* parent) : QDialog(parent) {}

void WWinReg64::System_End() { hide(); }

void WWinReg64::showModal() { WriteGo = false; }

WWinReg64& WWinReg64Form() {
    static QPointer<WWinReg64> form;
    if (!form) form = new WWinReg64;
    return *form;
}

}  // namespace ovr

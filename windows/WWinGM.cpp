#include "WWinGM.h"

#include <QPointer>

namespace ovr {

WWinGM::WWinGM(QWidget* parent) : QDialog(parent) {}

void WWinGM::System_End() { hide(); }

void WWinGM::showModal() { WriteGo = false; }

WWinGM& WWinGMForm() {
    static QPointer<WWinGM> form;
    if (!form) form = new WWinGM;
    return *form;
}

}  // namespace ovr

#include "Reg64_ORG.h"

#include "SimGlobals.h"

namespace ovr {

Reg64_ORG::Reg64_ORG(QWidget* parent) : MdiForm(parent) { setClientSize(200, 100); }

void Reg64_ORG::setTag(const QString& tag) {
    Tag_ = tag;
    st = Tag_.left(1).toInt();
}

void Reg64_ORG::Form_Setup() { Sim().Reg64WinOpen[st] = VbTrue; }

void Reg64_ORG::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    hideForm();
    Sim().Reg64WinOpen[st] = VbFalse;
    SetWinSwOpen(st, 4, false);
    BaseBoard_MainSwArea_Paint();
}

void Reg64_ORG::Reg64_Refresh() {}

}  // namespace ovr

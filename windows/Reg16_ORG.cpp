#include "Reg16_ORG.h"

#include "SimGlobals.h"

namespace ovr {

Reg16_ORG::Reg16_ORG(QWidget* parent) : MdiForm(parent) { setClientSize(200, 100); }

void Reg16_ORG::setTag(const QString& tag) {
    Tag_ = tag;
    st = Tag_.left(1).toInt();
}

void Reg16_ORG::Form_Setup() { Sim().Reg16WinOpen[st] = VbTrue; }

void Reg16_ORG::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    hideForm();
    Sim().Reg16WinOpen[st] = VbFalse;
    SetWinSwOpen(st, 3, false);
    BaseBoard_MainSwArea_Paint();
}

void Reg16_ORG::Reg16_Refresh() {}

}  // namespace ovr

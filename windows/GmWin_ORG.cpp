#include "GmWin_ORG.h"

#include "SimGlobals.h"

namespace ovr {

GmWin_ORG::GmWin_ORG(QWidget* parent) : MdiForm(parent) { setClientSize(200, 100); }

void GmWin_ORG::setTag(const QString& tag) {
    Tag_ = tag;
    st = Tag_.left(1).toInt(); ps = Tag_.mid(1, 1).toInt();
}

void GmWin_ORG::Form_Setup() { Sim().GmWinOpen[st][ps] = VbTrue; }

void GmWin_ORG::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    hideForm();
    Sim().GmWinOpen[st][ps] = VbFalse;
    SetWinSwOpen(st, ps + 1, false);
    BaseBoard_MainSwArea_Paint();
}

void GmWin_ORG::GM_Refresh() {}
void GmWin_ORG::DATA_Renew() {}
void GmWin_ORG::Color_set() {}

}  // namespace ovr

#include "Mail_ORG.h"

#include "SimGlobals.h"

namespace ovr {

Mail_ORG::Mail_ORG(QWidget* parent) : MdiForm(parent) { setClientSize(200, 100); }

void Mail_ORG::setTag(const QString& tag) {
    Tag_ = tag;
    st = Tag_.left(1).toInt(); kind = Tag_.mid(1, 1).toInt();
}

void Mail_ORG::Form_Setup() { Sim().MailWinOpen[st][kind] = VbTrue; }

void Mail_ORG::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    hideForm();
    Sim().MailWinOpen[st][kind] = VbFalse;
    if (kind == 0) SetWinSwOpen(st, 5, false);
    else if (!Sim().MailWinOpen[st][1] && !Sim().MailWinOpen[st][2]) SetWinSwOpen(st, 6, false);
    BaseBoard_MainSwArea_Paint();
}


}  // namespace ovr

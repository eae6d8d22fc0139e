// The frame's child windows, as far as they exist.
#include "OvbChildWindows.h"

#include "OvbGmWin_ORG.h"
#include "OvbPciBoard.h"
#include "OvbWWinGM.h"
#include "Platform.h"

namespace ovb {

namespace {
// The GM window of a kind: 0 primary, 1 secondary, -1 none.
int GmWinNo(ChildKind kind) {
    return kind == ChildKind::GmPrimary ? 0 : kind == ChildKind::GmSecondary ? 1 : -1;
}
}  // namespace

bool OvbChild_Available(ChildKind kind) { return GmWinNo(kind) >= 0; }

ovr::MdiForm* OvbChild_Create(ChildKind kind) {
    if (const int n = GmWinNo(kind); n >= 0) {
        auto* w = new OvbGmWin_ORG;
        Ovb().GmWin[n] = w;
        w->setTag(QString::number(n));
        w->Form_Setup();
        return w;
    }
    return nullptr;
}

ovr::MdiForm* OvbChild_Window(ChildKind kind) {
    if (const int n = GmWinNo(kind); n >= 0) return Ovb().GmWin[n];
    return nullptr;
}

void OvbChild_GM_Refresh(int winNo) {
    if (OvbGmWin_ORG* w = Ovb().GmWin[winNo]) w->GM_Refresh();
}
void OvbChild_GmWinReColor(int winNo) {
    if (OvbGmWin_ORG* w = Ovb().GmWin[winNo]) w->GmWinReColor();
}
void OvbChild_Reg16_Refresh() {}
void OvbChild_Reg64_Refresh() {}

void OvbChild_StopTimers() {}

void OvbWWinGM_System_End() {
    OvbWWinGMForm().System_End();
    EndProgram(0);
}

}  // namespace ovb

// The frame's child windows: the two GM windows, the two register windows
// and the three mail windows.
#include "OvbChildWindows.h"

#include "OvbGmWin_ORG.h"
#include "OvbMail_ORG.h"
#include "OvbPciBoard.h"
#include "OvbReg16_ORG.h"
#include "OvbReg64_ORG.h"
#include "OvbWWinGM.h"
#include "Platform.h"

namespace ovb {

namespace {

// The GM window of a kind: 0 primary, 1 secondary, -1 none.
int GmWinNo(ChildKind kind) {
    // The result is used directly as the index into GmWin, so callers test for -1 first.
    return kind == ChildKind::GmPrimary ? 0 : kind == ChildKind::GmSecondary ? 1 : -1;
}

// The mail window of a switch: 0 MSB, 1 MRB0, 2 MRB1; -1 for other kinds.
int MailIndexOf(ChildKind kind) {
    switch (kind) {
    case ChildKind::MailSend: return 0;
    case ChildKind::MailRecv0: return 1;
    case ChildKind::MailRecv1: return 2;
    default: return -1;
    }
}

}  // namespace

// Each call makes a new object and puts it in its OvbState slot without looking for a present one;
// OvbChild_Window gives that. The slot is filled before Form_Setup runs, so code reached from the
// set-up already finds the window there.
ovr::MdiForm* OvbChild_Create(ChildKind kind) {
    OvbState& s = Ovb();
    if (const int n = GmWinNo(kind); n >= 0) {
        auto* w = new OvbGmWin_ORG;
        s.GmWin[n] = w;
        // Set before Form_Setup, so the set-up can already tell "0" (primary) from "1"
        // (secondary).
        w->setTag(QString::number(n));
        w->Form_Setup();
        return w;
    }
    if (kind == ChildKind::Reg16) {
        auto* w = new OvbReg16_ORG;
        s.Reg16Win = w;
        w->Form_Setup();
        return w;
    }
    if (kind == ChildKind::Reg64) {
        auto* w = new OvbReg64_ORG;
        s.Reg64Win = w;
        w->Form_Setup();
        return w;
    }
    if (const int mail = MailIndexOf(kind); mail >= 0) {
        auto* w = new OvbMail_ORG;
        s.MailWin[mail] = w;
        // MailRecv1, for example, gets slot 2 and the Tag "2".
        w->Tag = QString::number(mail);
        w->Form_Setup();
        return w;
    }
    // The branches above take all seven kinds; only a value outside the enumeration gets here.
    return nullptr;
}

// Null while the slot of that kind is empty.
ovr::MdiForm* OvbChild_Window(ChildKind kind) {
    OvbState& s = Ovb();
    if (const int n = GmWinNo(kind); n >= 0) return s.GmWin[n];
    if (kind == ChildKind::Reg16) return s.Reg16Win;
    if (kind == ChildKind::Reg64) return s.Reg64Win;
    if (const int mail = MailIndexOf(kind); mail >= 0) return s.MailWin[mail];
    return nullptr;
}

// winNo indexes GmWin directly and must be 0 or 1; an empty slot is passed over.
void OvbChild_GM_Refresh(int winNo) {
    if (OvbGmWin_ORG* w = Ovb().GmWin[winNo]) w->GM_Refresh();
}

void OvbChild_GmWinReColor(int winNo) {
    if (OvbGmWin_ORG* w = Ovb().GmWin[winNo]) w->GmWinReColor();
}

void OvbChild_Reg16_Refresh() {
    if (OvbReg16_ORG* w = Ovb().Reg16Win) w->Reg16_Refresh();
}

void OvbChild_Reg64_Refresh() {
    if (OvbReg64_ORG* w = Ovb().Reg64Win) w->Reg64_Refresh();
}

void OvbChild_StopTimers() {
    for (const auto& w : Ovb().MailWin)
        if (w) w->timer().stop();
}

// EndProgram does not return, which keeps the [[noreturn]] promise after the dialog's own
// System_End comes back.
void OvbWWinGM_System_End() {
    OvbWWinGMForm().System_End();
    EndProgram(0);
}

}  // namespace ovb

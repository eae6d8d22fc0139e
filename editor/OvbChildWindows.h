// Where the GM, register and mail windows and the GM write dialog plug into
// the frame. The frame's switches, its poll, its status refresh and its exit
// call these.
//
// Create makes a new object of a window kind into its variable of OvbState
// (GmWin, Reg16Win, Reg64Win, MailWin), sets its Tag and runs its
// Form_Setup, and Window returns the present object. The frame sets the
// open flags of the GM and register windows before Create (a mail window
// sets its own in Form_Setup), darkens the switch, places and shows the
// window and gives it the focus.
// A window that closes sets its switch colour back in OvbState::WinSWColor,
// clears its flag and calls OvbBase_MainSwArea_Paint.
//
// A GM window's refresh records the new lock byte (its RlockNow) before it
// shows the read-lock notice (OvbRlockComment_Show): the poll keeps running
// under the modal notice, and must see the lock as already shown. The notice
// itself also refuses a second showing while it is up.
#pragma once

namespace ovr {
class MdiForm;
}

namespace ovb {

enum class ChildKind { GmPrimary, GmSecondary, Reg16, Reg64, MailSend, MailRecv0, MailRecv1 };

ovr::MdiForm* OvbChild_Create(ChildKind kind);
ovr::MdiForm* OvbChild_Window(ChildKind kind);

// The poll (GM_Refresh of GM window winNo, Reg16_Refresh, Reg64_Refresh) and
// the status refresh's recolouring of a GM window (GmWinReColor); the frame
// calls them only for open windows.
void OvbChild_GM_Refresh(int winNo);
void OvbChild_GmWinReColor(int winNo);
void OvbChild_Reg16_Refresh();
void OvbChild_Reg64_Refresh();

// At exit, before the board handle closes: every timer of the child windows
// stops (the mail windows' 150 ms polls), so nothing reads the board after.
void OvbChild_StopTimers();

// The GM write dialog's System_End: hides the dialog, then the program ends
// (exit status 0).
[[noreturn]] void OvbWWinGM_System_End();

}  // namespace ovb

// Handlers that the simulator's and the board editor's small windows carry in
// common: the splash's timer tick (also run by its click) and the read-lock
// notice's OK button and System_End. Each program passes its own window.
#pragma once

class QTimer;
class QWidget;

namespace ovr {

// The splash's timer tick: the timer off, the splash hidden, which ends a
// modal showing of it.
void Opning_Timer1_Timer(QWidget& splash, QTimer& timer);

// The read-lock notice's OK button: hides the notice, which ends its modal
// showing.
void RlockComment_OKSW_Click(QWidget& notice);

// Hides the read-lock notice; a hidden (or never created) notice stays so.
void RlockComment_System_End(QWidget* notice);

}  // namespace ovr

// What the core calls outside itself: the board panel's lamp and pin drawing,
// and the frame's run-mode switch. Both are optional; a headless network
// runs without them.
#pragma once

namespace ovr {

// Drawing side of the board panel's lamp and pin operations. The lamp flags,
// the DONA output clearing and the IO input recomputation are done by the
// core itself (Network::Hard_*), which then calls these to redraw.
class PanelPort {
public:
    virtual ~PanelPort() = default;
    virtual void Hard_B_PO_LED(int station) = 0;
    virtual void Hard_B_INT_SET(int station) = 0;
    virtual void Hard_B_MON_ON(int station) = 0;
    virtual void Hard_B_MON_OFF(int station) = 0;
    virtual void Hard_B_LCARE_ON(int station) = 0;
    virtual void Hard_B_LCARE_OFF(int station) = 0;
    virtual void Hard_B_MCARE_ON(int station) = 0;
    virtual void Hard_B_MCARE_OFF(int station) = 0;
    virtual void Hard_B_PING_ON(int station) = 0;
    virtual void Hard_B_PING_OFF(int station) = 0;
    virtual void Hard_B4_DONA_ON() = 0;
    virtual void Hard_B4_DONA_OFF() = 0;
    virtual void Hard_B4_PIO_CHANGE() = 0;
    // The lamp timer of board n (1..4) is restarted at 2000 ms.
    virtual void B_Timer_Restart(int board) = 0;
};

// The frame's side of an interrupt stop.
class FramePort {
public:
    virtual ~FramePort() = default;
    // The run-mode switch (index 1 = Stop).
    virtual void BaseBoard_TimeScale_Click(int index) = 0;
    virtual void Beep() = 0;
    // True while the register summary is shown.
    virtual bool RegHintOpen() const = 0;
    // Turn the register summary to page t: its tab is set (which shows the
    // page), then HintTab := t.
    virtual void RegHint_Set_Tab(int t) = 0;
};

}  // namespace ovr

// The board panel: the picture of the four station boards. Placeholder until
// the panel is drawn: a 506 x 877 px child window that keeps the core's lamp
// timers running, opens the connection diagrams and closes as the frame
// expects; its lamp and pin drawing does nothing yet.
#pragma once

#include <QTimer>

#include "MdiForm.h"
#include "Zrt57.h"
#include "Ports.h"

namespace ovr {

class Hard : public MdiForm, public PanelPort {
    Q_OBJECT
public:
    explicit Hard(QWidget* parent = nullptr);

    static constexpr int OuterWidth = 506;
    static constexpr int OuterHeight = 877;

    // Lamp and pin drawing (the core keeps the state).
    void Hard_B_PO_LED(int) override {}
    void Hard_B_INT_SET(int) override {}
    void Hard_B_MON_ON(int) override {}
    void Hard_B_MON_OFF(int) override {}
    void Hard_B_LCARE_ON(int) override {}
    void Hard_B_LCARE_OFF(int) override {}
    void Hard_B_MCARE_ON(int) override {}
    void Hard_B_MCARE_OFF(int) override {}
    void Hard_B_PING_ON(int) override {}
    void Hard_B_PING_OFF(int) override {}
    void Hard_B4_DONA_ON() override {}
    void Hard_B4_DONA_OFF() override {}
    void Hard_B4_PIO_CHANGE() override {}
    // The lamp timer of board n (1..4) restarts at 2000 ms.
    void B_Timer_Restart(int board) override;

    // Double-click of a board's chip picture, also called by the frame:
    // 1..3 shows the memory-mode connection diagram for that station's CPU,
    // 4 the IO-mode diagram. The argument is left unchanged.
    void B_ZRT57_DblClick(Integer& Index);

    // The close handler: the frame's switch back to its closed colour; the
    // panel is set up afresh when it is shown again.
    void Form_Unload(Integer& Cancel);
    bool isUnloaded() const { return unloaded_; }

    const QTimer& B_Timer(int board) const { return B_Timer_[board - 1]; }

protected:
    void onUserClose(Integer& Cancel) override { Form_Unload(Cancel); }

private:
    QTimer B_Timer_[4];
    bool unloaded_ = false;
};

// The panel, set up on first use (also when only its width is read).
Hard& HardForm();
// The panel as the core sees it: each call goes to HardForm(), which sets
// the panel up again after the user closed it.
PanelPort& HardPanelPort();

void Hard_B_ZRT57_DblClick(Integer& Index);

}  // namespace ovr

#include "Hard.h"

#include <QPointer>

#include "IoKairo.h"
#include "MemoKairo.h"
#include "SimGlobals.h"

namespace ovr {

namespace {

QPointer<Hard> g_hard;

// Forwards the core's calls to whatever panel object is current.
class PanelLink : public PanelPort {
public:
    void Hard_B_PO_LED(int s) override { HardForm().Hard_B_PO_LED(s); }
    void Hard_B_INT_SET(int s) override { HardForm().Hard_B_INT_SET(s); }
    void Hard_B_MON_ON(int s) override { HardForm().Hard_B_MON_ON(s); }
    void Hard_B_MON_OFF(int s) override { HardForm().Hard_B_MON_OFF(s); }
    void Hard_B_LCARE_ON(int s) override { HardForm().Hard_B_LCARE_ON(s); }
    void Hard_B_LCARE_OFF(int s) override { HardForm().Hard_B_LCARE_OFF(s); }
    void Hard_B_MCARE_ON(int s) override { HardForm().Hard_B_MCARE_ON(s); }
    void Hard_B_MCARE_OFF(int s) override { HardForm().Hard_B_MCARE_OFF(s); }
    void Hard_B_PING_ON(int s) override { HardForm().Hard_B_PING_ON(s); }
    void Hard_B_PING_OFF(int s) override { HardForm().Hard_B_PING_OFF(s); }
    void Hard_B4_DONA_ON() override { HardForm().Hard_B4_DONA_ON(); }
    void Hard_B4_DONA_OFF() override { HardForm().Hard_B4_DONA_OFF(); }
    void Hard_B4_PIO_CHANGE() override { HardForm().Hard_B4_PIO_CHANGE(); }
    void B_Timer_Restart(int board) override { HardForm().B_Timer_Restart(board); }
};

}  // namespace

Hard::Hard(QWidget* parent) : MdiForm(parent) {
    setCaption(QStringLiteral("Hard"));
    setOuterSize(OuterWidth, OuterHeight);
    setFixedBorder(true);
    for (int n = 1; n <= 4; ++n) {
        QTimer& t = B_Timer_[n - 1];
        t.setInterval(2000);
        connect(&t, &QTimer::timeout, this, [n] { Sim().net.B_Timer_Fire(n); });
        t.start();
    }
}

void Hard::B_Timer_Restart(int board) {
    if (board >= 1 && board <= 4) B_Timer_[board - 1].start(2000);
}

void Hard::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    Sim().HardOpen = VbFalse;
    Sim().HardSWColor = 0xC000;
    BaseBoard_MainSwArea_Paint();
    unloaded_ = true;
    for (QTimer& t : B_Timer_) t.stop();
    dispose();
}

Hard& HardForm() {
    if (!g_hard || g_hard->isUnloaded()) g_hard = new Hard;
    return *g_hard;
}

PanelPort& HardPanelPort() {
    static PanelLink link;
    return link;
}

void Hard_B_ZRT57_DblClick(Integer& Index) { HardForm().B_ZRT57_DblClick(Index); }

}  // namespace ovr

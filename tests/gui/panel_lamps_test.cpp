// The lamp operations and the four lamp timers on a test clock, and the
// panel's life: one panel object, closed and opened again with its timers
// running.
#include <QMdiArea>

#include "PanelFixture.h"

using namespace ovr;
using namespace ovr::test;

namespace {

using Lamps = PanelFixture;

TEST_F(Lamps, TimedLampsGoDarkTwoSecondsAfterTheLastOn) {
    Network& n = net();
    now = 100;
    n.Hard_B_PING_ON(1);
    EXPECT_EQ(panel->B_PING[1]->picture(), Pic(PicSet::BA_PING, 1));
    EXPECT_EQ(panel->lampTimers().due(1), 2100);
    Advance(1400);  // t 1500: LCARE lit restarts board 1's timer
    n.Hard_B_LCARE_ON(1);
    Advance(500);  // t 2000
    EXPECT_EQ(n.LedPING[1], -1);
    Advance(1499);  // t 3499
    EXPECT_EQ(n.LedPING[1], -1);
    EXPECT_EQ(n.LedLCARE[1], -1);
    Advance(1);  // t 3500: both dark, with their labels
    EXPECT_EQ(n.LedPING[1], 0);
    EXPECT_EQ(n.LedLCARE[1], 0);
    EXPECT_EQ(panel->B_PING[1]->picture(), Pic(PicSet::BA_PING, 0));
    EXPECT_EQ(panel->B_LCARE[1]->picture(), Pic(PicSet::BA_CHK, 0));
    EXPECT_EQ(panel->B_PING[1]->printed(), "PING");
    EXPECT_EQ(panel->B_LCARE[1]->printed(), "LCARE");
    // The timer goes on ticking every 2000 ms from its last start.
    EXPECT_EQ(panel->lampTimers().due(1), 5500);
}

TEST_F(Lamps, ATickDarkensEveryTimedLampOfItsBoardOnly) {
    Network& n = net();
    n.Hard_B_MCARE_ON(2);
    n.Hard_B_PING_ON(2);
    n.Hard_B_PING_ON(3);
    now = 1000;
    n.Hard_B_PING_ON(4);
    n.Hard_B_MON_ON(2);
    Advance(1000);  // t 2000: boards 1-3 tick, board 4 (restarted at 1000) not
    EXPECT_EQ(n.LedMCARE[2], 0);
    EXPECT_EQ(n.LedPING[2], 0);
    EXPECT_EQ(n.LedPING[3], 0);
    EXPECT_EQ(n.LedPING[4], -1);
    EXPECT_EQ(n.LedMON[2], -1);  // MON is no timed lamp
    Advance(1000);  // t 3000: the IO station's PING goes dark by its own timer
    EXPECT_EQ(n.LedPING[4], 0);
    EXPECT_EQ(panel->B_PING[4]->picture(), Pic(PicSet::BA_PING, 0));
}

TEST_F(Lamps, CareOffKeepsLcareAndMcareDarkAndTheirTimersAlone) {
    Network& n = net();
    n.RegH(1, Reg::BCR) |= BCR::CAREOFF;
    now = 700;
    n.Hard_B_LCARE_ON(1);
    n.Hard_B_MCARE_ON(1);
    EXPECT_EQ(n.LedLCARE[1], 0);
    EXPECT_EQ(n.LedMCARE[1], 0);
    EXPECT_EQ(panel->B_LCARE[1]->picture(), Pic(PicSet::BA_CHK, 0));
    EXPECT_EQ(panel->B_MCARE[1]->picture(), Pic(PicSet::BA_CHK, 0));
    EXPECT_EQ(panel->lampTimers().due(1), 2000);
    // A lamp lit before CAREOFF stays lit until the tick.
    n.RegH(2, Reg::BCR) &= static_cast<Byte>(~BCR::CAREOFF);
    n.Hard_B_MCARE_ON(2);
    n.RegH(2, Reg::BCR) |= BCR::CAREOFF;
    EXPECT_EQ(panel->B_MCARE[2]->picture(), Pic(PicSet::BA_CHK, 1));
    Advance(2000);
    EXPECT_EQ(panel->B_MCARE[2]->picture(), Pic(PicSet::BA_CHK, 0));
}

TEST_F(Lamps, IoStationResetLeavesItsPingToTheTimer) {
    Network& n = net();
    n.Hard_B_PING_ON(4);
    n.Hard_B_MON_ON(4);
    n.Hard_B4_DONA_ON();
    n.LSI_Station_Reset(4);
    EXPECT_EQ(panel->B_MON[4]->picture(), Pic(PicSet::BA_MON, 0));
    EXPECT_EQ(panel->B4_DONA->picture(), Pic(PicSet::BA_MON, 0));
    EXPECT_EQ(panel->B_PING[4]->picture(), Pic(PicSet::BA_PING, 1));
    Advance(2000);
    EXPECT_EQ(panel->B_PING[4]->picture(), Pic(PicSet::BA_PING, 0));
}

TEST_F(Lamps, DonaOffClearsTheOutputsItsSwitchesSelect) {
    Network& n = net();
    n.IoInput[4] = 7;  // every pin an output
    panel->Hard_B4_PIO_MASK();
    n.InvMask[3] = 0xF0;
    for (Byte& b : n.PioOut) b = 0x0F;
    n.ClrhSwitch = -1;
    n.Hard_B4_DONA_ON();
    n.Hard_B4_DONA_OFF();
    EXPECT_EQ(n.PioOut[3], 0);
    EXPECT_EQ(n.PioOut[2], 0);
    EXPECT_EQ(n.PioOut[1], 0x0F);
    // An inverted pin among the cleared ones shows lit.
    EXPECT_EQ(panel->PIO[31]->picture(), Pic(PicSet::BA_PO, 1));
    EXPECT_EQ(panel->PIO[24]->picture(), Pic(PicSet::BA_PO, 0));
    EXPECT_EQ(panel->PIO[8]->picture(), Pic(PicSet::BA_PO, 1));
}

// The panel with the frame: closed with its close box, it keeps its timers
// and opens again as it was built.
class PanelLife : public FrameFixture {
protected:
    long long now = 0;
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(Start(NoWindowSettings()));
        frame->Timer1.stop();
        HardForm().setLampClock([this] { return now; });
    }
    void TearDown() override {
        HardForm().setLampClock(nullptr);
        FrameFixture::TearDown();
    }
};

TEST_F(PanelLife, ClosingHidesTheOnePanelAndItsTimersKeepRunning) {
    frame->HardSW_Click();
    Hard* panel = &HardForm();
    panel->SelOWN[2]->show();
    panel->B_OWN[2]->setCursor(ClickCursor());
    now = 500;
    Sim().net.Hard_B_PING_ON(3);
    Sim().net.Hard_B_MCARE_ON(1);
    panel->subWindow()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->isFormShown());
    EXPECT_EQ(Sim().HardOpen, 0);
    EXPECT_EQ(&HardForm(), panel);
    EXPECT_TRUE(panel->lampTimer().isActive());
    // Hidden, the timers still darken the lamps.
    now = 2500;
    panel->B_Timer_Check();
    EXPECT_EQ(Sim().net.LedPING[3], 0);
    EXPECT_EQ(Sim().net.LedMCARE[1], 0);
    // Opened again: the same object, drawn from the state, lists hidden,
    // resting pointers.
    Sim().net.SaSwitch[1] = 0x3F;
    frame->HardSW_Click();
    EXPECT_EQ(&HardForm(), panel);
    EXPECT_TRUE(panel->isFormShown());
    EXPECT_FALSE(panel->SelOWN[2]->isVisible());
    EXPECT_EQ(PointerOf(panel->B_OWN[2]), "double");
    EXPECT_EQ(panel->B_SAL[1]->picture(), &Picture(PicSet::BA_RDIPL, 15));
    EXPECT_EQ(panel->B_PING[3]->picture(), &Picture(PicSet::BA_PING, 0));
}

TEST_F(PanelLife, TheProgramsOwnTimerRunsWhileATimedLampIsLit) {
    // On the program's clock the panel's Qt timer waits for the next tick
    // only while a PING, LCARE or MCARE lamp is lit; with all dark it sleeps.
    Hard& panel = HardForm();
    panel.setLampClock(nullptr);
    Network& n = Sim().net;
    for (int b = 1; b <= 4; ++b) n.Hard_B_PING_OFF(b);
    panel.B_Timer_Check();
    EXPECT_FALSE(panel.lampTimer().isActive());
    n.Hard_B_PING_ON(2);
    EXPECT_TRUE(panel.lampTimer().isActive());
    // A coarse timer: within 5 % of the 2 s either way.
    EXPECT_GE(panel.lampTimer().remainingTime(), 1900);
    EXPECT_LE(panel.lampTimer().remainingTime(), 2100);
    n.Hard_B_PING_OFF(2);
    panel.B_Timer_Check();
    EXPECT_FALSE(panel.lampTimer().isActive());
}

}  // namespace

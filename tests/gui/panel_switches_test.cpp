// The station boards' switches on the panel: the switch-editing protocol
// for SA, OWN and BPS, the CPU list, RESET with its hold, the cable
// connectors and terminators, the noise button and the diagram option.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QWheelEvent>

#include "GmWin_ORG.h"
#include "Mail_ORG.h"
#include "MemoKairo.h"
#include "Notices.h"
#include "PanelFixture.h"
#include "StepHelpers.h"

using namespace ovr;
using namespace ovr::test;

namespace {

class Switches : public PanelFixture {
protected:
    std::vector<QString> notices;
    void SetUp() override {
        PanelFixture::SetUp();
        net().rng().setFixedSeed(4321);
        JustMsgTestHook = [this](const QString& t) { notices.push_back(t); };
        ShowPanel();
    }
    void TearDown() override {
        JustMsgTestHook = nullptr;
        PanelFixture::TearDown();
    }
};

TEST_F(Switches, AChoiceStoresTheSwitchWhichTakesEffectAtThatBoardsReset) {
    Network& n = net();
    struct Case {
        PartBox* part;
        QComboBox* list;
        int value;
    };
    DoubleClick(panel->B_SA[2]);
    ASSERT_FALSE(panel->SelSA[2]->isHidden());
    EXPECT_EQ(PointerOf(panel->B_SA[2]), "click");
    Choose(panel->SelSA[2], 0x3F);
    EXPECT_TRUE(panel->SelSA[2]->isHidden());
    EXPECT_EQ(PointerOf(panel->B_SA[2]), "double");
    EXPECT_EQ(n.SaSwitch[2], 0x3F);
    EXPECT_EQ(panel->B_SAH[2]->picture(), Pic(PicSet::BA_RDIPH, 3));
    EXPECT_EQ(panel->B_SAL[2]->picture(), Pic(PicSet::BA_RDIPL, 15));
    EXPECT_EQ(panel->B_SA[2]->printed(), "SA.");

    DoubleClick(panel->B_OWN[2]);
    Choose(panel->SelOWN[2], 0x0C);
    EXPECT_EQ(n.OwnSwitch[2], 0x0C);
    EXPECT_EQ(panel->B_OWNL[2]->picture(), Pic(PicSet::BA_RDIPL, 12));
    EXPECT_EQ(panel->B_OWN[2]->printed(), "OWN");

    DoubleClick(panel->B_BPS[2]);
    Choose(panel->SelBPS[2], 1);
    EXPECT_EQ(n.BpsSwitch[2], 1);
    EXPECT_EQ(panel->B_BPS[2]->picture(), Pic(PicSet::BA_BPS, 1));
    EXPECT_EQ(panel->B_BPS[2]->printed(), "BPS");

    // The chip still runs on the old switches.
    EXPECT_EQ(n.RegL(2, Reg::BCR), 3 * 64 + 0x10);
    EXPECT_EQ(n.RegH(2, Reg::BCR), 4);
    DoubleClick(panel->B_RESET[2]);
    EXPECT_EQ(n.RegL(2, Reg::BCR), 1 * 64 + 0x3F);
    EXPECT_EQ(n.RegH(2, Reg::BCR), 0x0C);
    EXPECT_EQ(n.StationSA[2], 0x3F);
}

TEST_F(Switches, ListsOpenOnTheCurrentValueExceptSaWhichKeepsItsLast) {
    Network& n = net();
    n.OwnSwitch[1] = 9;
    n.BpsSwitch[4] = 2;
    n.SaSwitch[3] = 0x21;
    panel->SelSA[3]->setCurrentIndex(5);  // what the list showed last
    DoubleClick(panel->B_OWN[1]);
    DoubleClick(panel->B_BPS[4]);
    DoubleClick(panel->B_SA[3]);
    EXPECT_EQ(panel->SelOWN[1]->currentIndex(), 9);
    EXPECT_EQ(panel->SelBPS[4]->currentIndex(), 2);
    EXPECT_EQ(panel->SelSA[3]->currentIndex(), 5);
    // Several lists are open at once; a click on a part closes its own.
    EXPECT_FALSE(panel->SelOWN[1]->isHidden());
    EXPECT_FALSE(panel->SelBPS[4]->isHidden());
    Click(panel->B_BPS[4]);
    EXPECT_TRUE(panel->SelBPS[4]->isHidden());
    EXPECT_EQ(PointerOf(panel->B_BPS[4]), "double");
    EXPECT_FALSE(panel->SelOWN[1]->isHidden());
    // A double-click on an open list's part keeps it open, on its value.
    Choose(panel->SelSA[3], 6);
    EXPECT_EQ(n.SaSwitch[3], 6);
    // The right button opens nothing.
    DoubleClick(panel->B_SA[1], Qt::RightButton);
    EXPECT_TRUE(panel->SelSA[1]->isHidden());
}

TEST_F(Switches, KeyboardAndWheelOnAnOpenListAreChoices) {
    DoubleClick(panel->B_OWN[3]);
    QComboBox* list = panel->SelOWN[3];
    ASSERT_EQ(list->currentIndex(), 4);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &down);
    EXPECT_EQ(net().OwnSwitch[3], 5);
    EXPECT_TRUE(list->isHidden());
    DoubleClick(panel->B_OWN[3]);
    QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list, &wheel);
    EXPECT_EQ(net().OwnSwitch[3], 6);
}

TEST_F(Switches, AChoiceWhileThePanelIsHiddenDoesNothing) {
    DoubleClick(panel->B_SA[1]);
    panel->hideForm();
    Choose(panel->SelSA[1], 0x22);
    EXPECT_EQ(net().SaSwitch[1], 0);
    EXPECT_EQ(panel->B_SAL[1]->picture(), Pic(PicSet::BA_RDIPL, 0));
}

TEST_F(Switches, ResetIsRefusedInStopAndOneTimeAndHoldsTheStationOtherwise) {
    struct Case {
        Integer mode;
        bool accepted;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.mode);
        Sim().RunMode = c.mode;
        notices.clear();
        ResetBeepCount();
        steps(net(), 300);
        ASSERT_EQ(net().RegH(3, Reg::SCR), SCR::PhaseRun);
        DoublePress(panel->B_RESET[3]);
        EXPECT_EQ(net().ResetHeld[3], c.accepted ? -1 : 0);
        EXPECT_EQ(net().RegH(3, Reg::SCR), c.accepted ? 0 : SCR::PhaseRun);
        EXPECT_EQ(panel->B_RESET[3]->picture(), Pic(PicSet::BA_RESET, c.accepted ? 1 : 0));
        EXPECT_EQ(panel->B_RESET[3]->printed(), "RESET");
        EXPECT_EQ(BeepCount(), c.accepted ? 0 : 1);
        ASSERT_EQ(notices.size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            EXPECT_EQ(notices[0], QString::fromUtf8("このシュミレーターＳＴＯＰ中には受け付けません"));
        }
        // Held, the station stays in its reset state.
        steps(net(), 200);
        if (c.accepted) {
            EXPECT_EQ(net().RegH(3, Reg::SCR), 0);
        }
        // The release, with any button.
        Release(panel->B_RESET[3], Qt::RightButton);
        EXPECT_EQ(net().ResetHeld[3], 0);
        EXPECT_EQ(panel->B_RESET[3]->picture(), Pic(PicSet::BA_RESET, 0));
        // Let go, it runs on from idle.
        net().RegH(3, Reg::SCR) = SCR::START;
        steps(net(), 400);
        EXPECT_EQ(net().RegH(3, Reg::SCR) & 0x0F, SCR::PhaseRun);
    }
}

TEST_F(Switches, AHeldResetOrNoiseIsReleasedWhenItsReleaseCannotArrive) {
    // The panel hidden; a modal window blocking the frame; the release going
    // to another widget; the program deactivated.
    const std::vector<std::function<void()>> losses = {
        [&] { panel->hideForm(); },
        [&] {
            QEvent blocked(QEvent::WindowBlocked);
            QCoreApplication::sendEvent(panel->window(), &blocked);
        },
        [&] { Release(panel->B_MON[1]); },
        [&] {
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(panel->window(), &deactivate);
        },
    };
    for (std::size_t i = 0; i < losses.size(); ++i) {
        SCOPED_TRACE(i);
        ShowPanel();
        DoublePress(panel->B_RESET[1]);
        Press(panel->NOIZE, Qt::RightButton);
        ASSERT_EQ(net().ResetHeld[1], -1);
        ASSERT_EQ(net().NoiseHeld, -1);
        losses[i]();
        EXPECT_EQ(net().ResetHeld[1], 0);
        EXPECT_EQ(net().NoiseHeld, 0);
        EXPECT_EQ(panel->B_RESET[1]->picture(), Pic(PicSet::BA_RESET, 0));
        EXPECT_EQ(panel->NOIZE->picture(), Pic(PicSet::NOIZEBASE, 0));
    }
    // Nothing held: other releases change nothing.
    ShowPanel();
    Release(panel->B_MON[1]);
    EXPECT_EQ(panel->B_RESET[1]->picture(), Pic(PicSet::BA_RESET, 0));
}

TEST_F(Switches, TerminatorsFollowEverySetOfPluggedConnectors) {
    Network& n = net();
    for (int set = 0; set < 64; ++set) {
        // Toggle the connectors that differ, alternately on the socket and
        // on the plug.
        for (int k = 0; k < 6; ++k) {
            const bool want = (set >> k) & 1;
            if ((n.JackPlugged[k] != 0) != want)
                DoubleClick(k % 2 ? panel->Plug[k] : panel->Moduler[k + 1]);
        }
        auto plugged = [&](int k) { return ((set >> k) & 1) != 0; };
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(n.JackPlugged[k], plugged(k) ? -1 : 0) << set;
            EXPECT_EQ(panel->Plug[k]->picture(), Pic(PicSet::BA_P, plugged(k) ? 1 : 0)) << set;
        }
        const bool inner2 = plugged(0) && plugged(1) && plugged(2) && plugged(3);
        const bool inner3 = plugged(2) && plugged(3) && plugged(4) && plugged(5);
        EXPECT_EQ(panel->B_Rt[2]->picture(), Pic(PicSet::BA_RT, inner2 ? 0 : 1)) << set;
        EXPECT_EQ(panel->B_Rt[2]->printed(), inner2 ? "" : "Rt") << set;
        EXPECT_EQ(panel->B_Rt[3]->picture(), Pic(PicSet::BA_RT, inner3 ? 0 : 1)) << set;
        EXPECT_EQ(panel->B_Rt[3]->printed(), inner3 ? "" : "Rt") << set;
    }
    // The chain's two ends take no double-click.
    const Flag before[6] = {n.JackPlugged[0], n.JackPlugged[1], n.JackPlugged[2],
                            n.JackPlugged[3], n.JackPlugged[4], n.JackPlugged[5]};
    DoubleClick(panel->Moduler[0]);
    DoubleClick(panel->Moduler[7]);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(n.JackPlugged[k], before[k]);
}

TEST_F(Switches, NoiseBurstLosesTheNextTicksFramesAndAHeldButtonLosesSomeAtRandom) {
    Network& n = net();
    steps(n, 600);
    // In Stop the burst waits: nothing steps.
    Press(panel->NOIZE, Qt::LeftButton);
    EXPECT_EQ(n.NoiseHeld, -1);
    EXPECT_EQ(n.NoiseBurst, -1);
    EXPECT_EQ(panel->NOIZE->picture(), Pic(PicSet::NOIZEBASE, 1));
    Release(panel->NOIZE);
    EXPECT_EQ(n.NoiseHeld, 0);
    EXPECT_EQ(n.NoiseBurst, -1);
    EXPECT_EQ(panel->NOIZE->picture(), Pic(PicSet::NOIZEBASE, 0));
    // The next tick that runs loses every frame: here station 1's own slot
    // (the counter at 0 before its transmit).
    while (n.RegL(1, Reg::SCR) != 0) {
        const Flag burst = n.NoiseBurst;
        n.NoiseBurst = 0;
        n.LSI_Step();
        n.NoiseBurst = burst;
    }
    n.LSI_Step();
    EXPECT_TRUE(n.TxFlag[1]);
    EXPECT_EQ(n.NoiseBurst, 0);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(n.RxFrom[s], 0) << s;
    // The next tick that carries a frame delivers it again.
    int heard = 0;
    for (int i = 0; i < 100; ++i) {
        n.LSI_Step();
        bool any = false;
        for (int s = 1; s <= 4; ++s) any = any || n.TxFlag[s];
        if (!any) continue;
        for (int s = 1; s <= 4; ++s) heard += n.RxFrom[s] != 0;
        break;
    }
    EXPECT_GT(heard, 0);
    // Held (right button), ticks are lost now and then, not always.
    Press(panel->NOIZE, Qt::RightButton);
    n.LSI_Step();  // the burst of this press
    int lost = 0, sent = 0;
    for (int i = 0; i < 133 * 40; ++i) {
        n.LSI_Step();
        bool any = false, none = true;
        for (int s = 1; s <= 4; ++s) {
            any = any || n.TxFlag[s];
            none = none && n.RxFrom[s] == 0;
        }
        if (!any) continue;
        ++sent;
        lost += none;
    }
    Release(panel->NOIZE, Qt::RightButton);
    EXPECT_GT(lost, 0);
    EXPECT_LT(lost, sent / 40);
    EXPECT_EQ(n.NoiseHeld, 0);
}

TEST_F(Switches, OptionBoxAndItsCaptionSetTheDiagramOption) {
    Sim().DefSetBuf.JunctionH = 0;
    panel->Hard_Boad_Paint();
    panel->JunctionH->click();
    EXPECT_EQ(Sim().DefSetBuf.JunctionH, -1);
    Click(panel->JunctionHS);
    EXPECT_EQ(Sim().DefSetBuf.JunctionH, 0);
    EXPECT_FALSE(panel->JunctionH->isChecked());
    Click(panel->JunctionHS);
    EXPECT_EQ(Sim().DefSetBuf.JunctionH, -1);
    EXPECT_TRUE(panel->JunctionH->isChecked());
}

// The CPU list with the frame's windows open.
class CpuList : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(Start(NoWindowSettings()));
        frame->Timer1.stop();
        frame->HardSW_Click();
        panel = &HardForm();
    }
    Hard* panel = nullptr;
};

TEST_F(CpuList, EachItemSetsBusWidthByteOrderAndAccessWidth) {
    struct Case {
        int item;
        Byte width;
        Flag big;
    };
    Network& n = Sim().net;
    for (const Case c : {Case{0, 2, 0}, Case{1, 1, 0}, Case{2, 0, 0}, Case{3, 2, -1}, Case{4, 1, -1}, Case{5, 0, -1}}) {
        SCOPED_TRACE(c.item);
        n.AccessWidth[2] = 7;
        DoubleClick(panel->B_CPU[2]);
        EXPECT_EQ(PointerOf(panel->B_CPU[2]), "click");
        Choose(panel->SelCPU[2], c.item);
        EXPECT_EQ(n.CpuBusWidth[2], c.width);
        EXPECT_EQ(n.CpuBigEndian[2], c.big);
        EXPECT_EQ(n.AccessWidth[2], c.width);
        EXPECT_EQ(MemoKairoForm().KairoSel, c.width + (c.big ? 4 : 0));
        EXPECT_TRUE(panel->SelCPU[2]->isHidden());
        EXPECT_EQ(PointerOf(panel->B_CPU[2]), "double");
        EXPECT_EQ(Hard::Hard_CPU_ListIndex(2), c.item);
    }
    // After a restart's reset (width 3) the list opens on item 0.
    n.CpuBusWidth[1] = 3;
    n.CpuBigEndian[1] = 0;
    DoubleClick(panel->B_CPU[1]);
    EXPECT_EQ(panel->SelCPU[1]->currentIndex(), 0);
}

TEST_F(CpuList, AChoiceWithNoDiagramToShowBuildsNoDiagramWindow) {
    Sim().DefSetBuf.JunctionH = 0;
    Choose(panel->SelCPU[3], 4);  // 16 bits, big-endian
    EXPECT_EQ(MemoKairo::KairoSel, 5);
    int diagrams = 0;
    for (QWidget* w : QApplication::allWidgets()) diagrams += qobject_cast<MemoKairo*>(w) ? 1 : 0;
    EXPECT_EQ(diagrams, 0);
}

TEST_F(CpuList, AChangeLaysOutTheStationsOpenGmAndMailWindowsAtOnce) {
    frame->Open_GMPW(2);
    frame->Open_MailSend(2);
    frame->Open_GMPW(3);
    SimState& s = Sim();
    ASSERT_TRUE(s.GmWinOpen[2][0] && s.MailWinOpen[2][0]);
    Choose(panel->SelCPU[2], 4);  // 16 bits, big-endian
    EXPECT_EQ(s.GmWin[2][0]->ViewFlags(), 5);
    EXPECT_TRUE(s.MailWin[2][0]->BigView());
    EXPECT_NE(s.GmWin[3][0]->ViewFlags(), 5);  // other stations keep theirs
}

TEST_F(CpuList, ASelectionSetByCodeRunsNoHandler) {
    // The redraw and the open step set selections: no store, no access
    // width, no window set-up, no diagram.
    frame->Open_GMPW(1);
    SimState& s = Sim();
    Network& n = s.net;
    s.DefSetBuf.JunctionH = -1;
    n.CpuBusWidth[1] = 1;
    n.CpuBigEndian[1] = -1;
    n.AccessWidth[1] = 0;
    n.SaSwitch[1] = 0x15;
    n.DoSaSwitch = 0x22;
    const Byte io5 = n.IoInput[5];
    const Byte flags = s.GmWin[1][0]->ViewFlags();
    panel->Hard_Boad_Paint();
    DoubleClick(panel->B_CPU[1]);
    DoubleClick(panel->B4_DOSA);
    DoubleClick(panel->B4_IOS);
    EXPECT_EQ(panel->SelCPU[1]->currentIndex(), 4);
    EXPECT_EQ(panel->SelSA[1]->currentIndex(), 0x15);
    EXPECT_EQ(n.AccessWidth[1], 0);
    EXPECT_EQ(s.GmWin[1][0]->ViewFlags(), flags);
    EXPECT_EQ(s.MemoKairoOpen, 0);
    EXPECT_EQ(s.IoKairoOpen, 0);
    EXPECT_EQ(n.IoInput[5], io5);
    EXPECT_FALSE(panel->SelCPU[1]->isHidden());
}

TEST_F(CpuList, TheOptionOrAnOpenDiagramShowsTheChangedStationsDiagram) {
    SimState& s = Sim();
    s.DefSetBuf.JunctionH = 0;
    Choose(panel->SelCPU[1], 1);
    EXPECT_EQ(s.MemoKairoOpen, 0);
    // With the option, a change opens it.
    s.DefSetBuf.JunctionH = -1;
    Choose(panel->SelCPU[2], 5);
    EXPECT_EQ(s.MemoKairoOpen, -1);
    EXPECT_EQ(MemoKairoForm().KairoSel, 4);
    // Open, every choice switches it, an unchanged one and without the
    // option included.
    s.DefSetBuf.JunctionH = 0;
    Choose(panel->SelCPU[1], 1);
    EXPECT_EQ(MemoKairoForm().KairoSel, 1);
    EXPECT_EQ(s.MemoKairoOpen, -1);
    // The option alone opens nothing for an unchanged choice.
    MemoKairoForm().DisShow();
    s.DefSetBuf.JunctionH = -1;
    Choose(panel->SelCPU[1], 1);
    EXPECT_EQ(s.MemoKairoOpen, 0);
}

}  // namespace

// Cycle bookkeeping of the memory-mode stations: LGR and MGR groups, the
// membership filter with its lamps and loss counters, the RUN time-out,
// a held RESET, monitor mode and the cycle latch.
#include <gtest/gtest.h>

#include <algorithm>

#include "StepHelpers.h"
#include "TestNetwork.h"

using namespace ovr;
using namespace ovr::test;

namespace {

// Checks the cycle work of station 1, mostly by calling it directly on registers the test has
// prepared; one test steps the whole network instead. The Cyc fixture starts the station in RUN,
// and its boundary() plants a link set and runs one LSI_Station_Cycle at counter 0. Registers,
// counters and link history carry over from one boundary() to the next, so the order of these
// calls matters. Table tests either build a new network for each case or write back the registers
// that the case before may have changed.
int count(const std::vector<std::string>& calls, const std::string& what) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), what));
}

// Station 1 (SA 0, OWN 4) in RUN; its boundary is at counter 0.
struct Cyc : ::testing::Test {
    TestNetwork t;
    // A reference into t, so t has to stay declared before it: members are constructed in
    // declaration order.
    Network& n = *t;
    const std::uint64_t own = blockRange(0, 4);
    void SetUp() override {
        n.RegH(1, Reg::SCR) = SCR::PhaseRun;
        // Set together with the phase: a WasRun still set after SCR has left RUN goes with
        // clearing the membership, as the held RESET test shows.
        n.WasRun[1] = 255;
        t.panel.clear();
    }
    // One boundary of station 1 with the given stations linked in the cycle.
    void boundary(std::uint64_t linked) {
        // Overwrites the accumulator, so nothing from the cycle before leaks in; the own blocks 0
        // to 3 count as linked whatever the caller passes.
        putSlot(n, 1, Slot::LinkAcc, own | linked);
        n.RegL(1, Reg::SCR) = 0;
        n.CurStation = 1;
        // Tests compare this byte as a whole, so events of an earlier boundary must not be left in
        // it.
        n.IntEventHigh[1] = 0;
        n.LSI_Station_Cycle();
        // A fatal assertion in a helper returns from the helper only; the calling test goes on
        // with its next line.
        ASSERT_TRUE(n.CycleBoundary);
    }
    std::uint64_t mfr() const { return slot(n, 1, Slot::MFR); }
    Byte ssrH() const { return n.RegH(1, Reg::SSR); }
};

}  // namespace

TEST_F(Cyc, GroupCheck) {
    struct Case { std::uint64_t lgr; std::uint64_t linked; bool unlocked; Byte ssrBefore; Byte ssrAfter; Byte lgrLinked; };
    const Case cases[] = {
        // LGR empty: bits 12 and 13 cleared whatever the lock; LgrLinked kept (7 here).
        {0, 0, true, 0x30, 0x00, 7},
        {0, 0, false, 0x30, 0x00, 7},
        {blocks({0x10}), blocks({0x10}), true, 0x00, SSR::LGR_LINKED, 16},
        {blocks({0x10}), blocks({0x10}), false, 0x00, 0x00, 16},
        {blocks({0x10, 0x20}), blocks({0x10}), true, SSR::LGR_LINKED, 0x00, 0},
        {blocks({0x10, 0x20}), blocks({0x10}), false, SSR::LGR_LINKED, SSR::LGR_LINKED, 0},
    };
    // With a non-empty LGR the lock holds back just the status byte. For LGR 10 and 20 hex with
    // only 10 linked, LgrLinked drops to 0 in both cases, but LGR_LINKED goes out only when
    // unlocked.
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        putSlot(m, 1, Slot::LGR, c.lgr);
        putSlot(m, 1, Slot::LinkAcc, c.linked);
        m.RfrLfrUnlocked[1] = vbFlag(c.unlocked);
        m.RegH(1, Reg::SSR) = c.ssrBefore;
        // 7 is neither of the results 0 and 16, so it shows that an empty LGR leaves the field
        // unwritten.
        m.LgrLinked[1] = 7;
        m.LSI_Group_Check(1);
        EXPECT_EQ(m.RegH(1, Reg::SSR), c.ssrAfter) << std::hex << c.lgr << " unlocked " << c.unlocked;
        EXPECT_EQ(m.LgrLinked[1], c.lgrLinked);
        EXPECT_EQ(m.LgrSet[1], vbFlag(c.lgr != 0));
    }
}

TEST_F(Cyc, LgrNotLinkedAtTheBoundaryWhateverTheLock) {
    putSlot(n, 1, Slot::LGR, blocks({0x10}));
    n.RfrLfrUnlocked[1] = VbFalse;
    // The accumulator is needed here as well, since the group check reads it before boundary()
    // plants its own value.
    putSlot(n, 1, Slot::LinkAcc, own);
    n.LSI_Group_Check(1);
    boundary(0);
    EXPECT_NE(ssrH() & SSR::LGR_NOTLINKED, 0);
    putSlot(n, 1, Slot::LinkAcc, own | blocks({0x10}));
    n.LSI_Group_Check(1);
    boundary(blocks({0x10}));
    EXPECT_EQ(ssrH() & SSR::LGR_NOTLINKED, 0);
}

TEST_F(Cyc, MgrComparison) {
    struct Case { std::uint64_t mgr; bool noMatch; bool incomplete; };
    const std::uint64_t members = blockRange(0, 4) | blocks({0x10});
    // MGR is compared with MFR, here blocks 0 to 3 and 10 hex. MGR {10} differs but asks for no
    // block outside MFR, so only MGR_NOMATCH is set; adding block 20 sets both bits. An empty MGR
    // also sets both, although it asks for nothing.
    const Case cases[] = {
        {0, true, true},
        {members, false, false},
        {blocks({0x10}), true, false},                  // a proper subset
        {members | blocks({0x20}), true, true},         // more than the members
    };
    for (const Case& c : cases) {
        // Full histories, together with the link set boundary() plants, keep MFR as it is, so MGR
        // alone decides the case.
        putSlot(n, 1, Slot::MFR, members);
        putSet(n.LinkHistory1[1], members);
        putSet(n.LinkHistory2[1], members);
        putSlot(n, 1, Slot::MGR, c.mgr);
        n.RegL(1, Reg::SSR) = 0;
        boundary(blocks({0x10}));
        ASSERT_EQ(mfr(), members);
        EXPECT_EQ((n.RegL(1, Reg::SSR) & SSR::MGR_NOMATCH) != 0, c.noMatch) << std::hex << c.mgr;
        EXPECT_EQ((n.RegL(1, Reg::SSR) & SSR::MGR_INCOMPLETE) != 0, c.incomplete) << std::hex << c.mgr;
    }
}

TEST_F(Cyc, MembershipLinkLossAndMemberLoss) {
    const std::uint64_t b = blocks({0x10});
    // Linked at three boundaries in a row: a member at the third.
    boundary(b);
    EXPECT_EQ(mfr() & b, 0u);
    boundary(b);
    EXPECT_EQ(mfr() & b, 0u);
    // The current link set and the two before it now all hold block 10 hex, which is the condition
    // for joining.
    boundary(b);
    EXPECT_EQ(mfr(), own | b);
    EXPECT_EQ(n.IntEventHigh[1], IntHigh::MEMBER);
    EXPECT_NE(ssrH() & SSR::NEWMEMBER, 0);
    EXPECT_EQ(n.LedMON[1], VbTrue);
    // NEWMEMBER marks just the boundary of the change, so one more linked boundary takes it away.
    boundary(b);
    EXPECT_EQ(ssrH() & SSR::NEWMEMBER, 0);
    EXPECT_EQ(n.IntEventHigh[1], 0);

    // Out of the link for one cycle: LCARE and one link loss, still a member.
    t.panel.clear();
    boundary(0);
    EXPECT_EQ(n.LedLCARE[1], VbTrue);
    EXPECT_EQ(n.RegL(1, Reg::CCTR), 1);
    EXPECT_EQ(mfr(), own | b);
    boundary(b);
    // The low counter goes up when a link is lost, not when it returns.
    EXPECT_EQ(n.RegL(1, Reg::CCTR), 1);
    EXPECT_EQ(count(t.panel.calls, "LCARE_ON(1)"), 1);

    // Three boundaries without link: it leaves.
    boundary(0);
    boundary(0);
    EXPECT_EQ(mfr(), own | b);
    EXPECT_EQ(n.RegH(1, Reg::CCTR), 0);
    // Only now are the current set and the two before it all without block 10 hex; the earlier
    // single gap does not count, because the link came back in between.
    boundary(0);
    EXPECT_EQ(mfr(), own);
    EXPECT_EQ(n.IntEventHigh[1], IntHigh::MEMBER);
    EXPECT_NE(ssrH() & SSR::MEMBERLOST, 0);
    EXPECT_EQ(n.LedMCARE[1], VbTrue);
    EXPECT_EQ(n.RegH(1, Reg::CCTR), 1);
    EXPECT_EQ(n.LedMON[1], VbFalse);  // no other member left
    EXPECT_EQ(n.RegL(1, Reg::CCTR), 2);  // the first unlinked boundary after a link
    boundary(0);
    EXPECT_EQ(ssrH() & SSR::MEMBERLOST, 0);
}

TEST_F(Cyc, CareOffKeepsLampsDarkButCounts) {
    n.RegH(1, Reg::BCR) |= BCR::CAREOFF;
    const std::uint64_t b = blocks({0x10});
    // Seeds an established member through MFR and both histories, so the third unlinked boundary
    // below is the one at which it leaves.
    putSlot(n, 1, Slot::MFR, own | b);
    putSet(n.LinkHistory1[1], own | b);
    putSet(n.LinkHistory2[1], own | b);
    boundary(0);
    boundary(0);
    boundary(0);
    EXPECT_EQ(n.LedLCARE[1], VbFalse);
    EXPECT_EQ(n.LedMCARE[1], VbFalse);
    EXPECT_EQ(n.RegL(1, Reg::CCTR), 1);
    EXPECT_EQ(n.RegH(1, Reg::CCTR), 1);
    EXPECT_NE(ssrH() & SSR::MEMBERLOST, 0);
}

TEST_F(Cyc, CountersStopAt255) {
    const std::uint64_t b = blocks({0x10});
    // One more increment would wrap a byte from 255 to 0. The MFR check below shows that a member
    // loss really took place.
    n.RegL(1, Reg::CCTR) = 255;
    n.RegH(1, Reg::CCTR) = 255;
    putSlot(n, 1, Slot::MFR, own | b);
    putSet(n.LinkHistory1[1], own | b);
    putSet(n.LinkHistory2[1], own | b);
    boundary(0);
    boundary(0);
    boundary(0);
    EXPECT_EQ(mfr(), own);
    EXPECT_EQ(n.RegL(1, Reg::CCTR), 255);
    EXPECT_EQ(n.RegH(1, Reg::CCTR), 255);
}

TEST_F(Cyc, HistoryMovesOnlyInRun) {
    n.RegH(1, Reg::SCR) = SCR::PhaseBreak;
    // With the fixture's 255 left here, the clean-up after RUN could empty the histories and hide
    // a shift that should not happen.
    n.WasRun[1] = 0;
    boundary(blocks({0x10}));
    EXPECT_EQ(setOf(n.LinkHistory1[1]), 0u);
    EXPECT_EQ(setOf(n.LinkHistory2[1]), 0u);
    EXPECT_EQ(n.NoFrameCount[1], 0);
}

TEST_F(Cyc, RunTimeOutAtTheThirtyThirdSilentBoundary) {
    struct Case { Byte scrH; Byte stopped; };
    const Case cases[] = {{SCR::PhaseRun, SCR::TOSTOP}, {SCR::PhaseRun | SCR::NET, SCR::TOSTOP | SCR::NET}};
    for (const Case& c : cases) {
        n.RegH(1, Reg::SCR) = c.scrH;
        // Gives the mail abort a send to end; MESR is cleared next, so ABORTED can only come from
        // this stop.
        n.RegH(1, Reg::MSCR) = MSCR::SEND | 0x10;
        n.RegL(1, Reg::MESR) = 0;
        n.NoFrameCount[1] = 0;
        // The count goes from 0 to 32 here without a stop. The call after the loop is the 33rd: it
        // stops the station and sets the count back to 0, and NET survives in the second case.
        for (int b = 1; b <= 32; ++b) {
            boundary(0);
            ASSERT_EQ(n.RegH(1, Reg::SCR), c.scrH) << b;
        }
        boundary(0);
        EXPECT_EQ(n.RegH(1, Reg::SCR), c.stopped);
        EXPECT_EQ(n.NoFrameCount[1], 0);
        EXPECT_EQ(n.RegL(1, Reg::MESR), MESR::ABORTED);  // the mail abort ran
    }
}

TEST(CycNetwork, PulledLinkStopsRunAfterThirtyThreeCycles) {
    TestNetwork t;
    Network& n = *t;
    steps(n, 600);
    ASSERT_EQ(phase(n, 1), SCR::PhaseRun);
    // Pulled after the cycle's last frame and before station 1's boundary.
    while (n.RegL(1, Reg::SCR) != 60) n.LSI_Step();
    n.JackPlugged[0] = VbFalse;  // station 1 alone
    int boundaries = 0;
    // The counter runs from 0 to 65, so 66 steps are one cycle; the limit of 40 cycles only keeps
    // the loop finite if the station stays in RUN.
    for (int i = 0; i < 66 * 40 && (n.RegH(1, Reg::SCR) & SCR::RUN); ++i) {
        n.LSI_Step();
        if (n.RegL(1, Reg::SCR) == 0) ++boundaries;  // SA 0
    }
    EXPECT_EQ(n.RegH(1, Reg::SCR), SCR::TOSTOP);
    EXPECT_EQ(boundaries, 33);
    // Meanwhile it saw stations 2-4 go: link loss, then member loss.
    EXPECT_EQ(n.RegL(1, Reg::CCTR), 1);
    // Three stations leaving at the same boundary count as one loss: the counter counts
    // boundaries, not stations or blocks.
    EXPECT_EQ(n.RegH(1, Reg::CCTR), 1);
    // On the next clocked tick its membership is gone.
    n.LSI_Step();
    EXPECT_EQ(slot(n, 1, Slot::MFR), 0u);
    EXPECT_EQ(n.LedMON[1], VbFalse);
}

TEST_F(Cyc, HeldResetMirrorsMailStatusAndClearsMembershipButHasNoBoundary) {
    putSlot(n, 1, Slot::MFR, own | blocks({0x10}));
    putSet(n.LinkHistory1[1], own);
    n.Hard_B_MON_ON(1);
    n.ResetHeld[1] = VbTrue;
    n.RegH(1, Reg::SCR) = 0;  // left RUN
    n.RegL(1, Reg::MESR) = MESR::NOANSWER;
    n.RegL(1, Reg::MR1CR) = MRxCR::RCV;
    n.RegL(1, Reg::SCR) = 0;
    n.CurStation = 1;
    // Called directly because boundary() asserts a boundary, and with RESET held counter 0 gives
    // none.
    n.LSI_Station_Cycle();
    EXPECT_FALSE(n.CycleBoundary);
    EXPECT_EQ(n.RegL(1, Reg::SSR) & (SSR::MAIL_ERR | SSR::MAIL_RX), SSR::MAIL_ERR | SSR::MAIL_RX);
    EXPECT_EQ(slot(n, 1, Slot::MFR), 0u);
    EXPECT_EQ(setOf(n.LinkHistory1[1]), 0u);
    EXPECT_EQ(n.LedMON[1], VbFalse);
    EXPECT_EQ(n.WasRun[1], 0);
    // Cleared again when the status goes.
    n.RegL(1, Reg::MESR) = 0;
    n.RegL(1, Reg::MR1CR) = 0;
    // This second call takes the mirror bits away with their sources, so they are not latched.
    n.LSI_Station_Cycle();
    EXPECT_EQ(n.RegL(1, Reg::SSR) & (SSR::MAIL_ERR | SSR::MAIL_RX), 0);
}

TEST_F(Cyc, BoundaryByMode) {
    // Station 1 given SA 0x10: the boundary is at the SA, in monitor mode at 0.
    struct Case { Byte scrH; int counter; bool boundary; };
    const Case cases[] = {
        {SCR::PhaseRun, 0x10, true}, {SCR::PhaseRun, 0, false}, {SCR::PhaseStart, 0x10, true},
        {SCR::GMM, 0, true}, {SCR::GMM, 0x10, false},
    };
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        // Replaces the SA and keeps the BPS bits. LSI_Own_Area_Set has to follow, since the own
        // area depends on this register.
        m.RegL(1, Reg::BCR) = static_cast<Byte>((m.RegL(1, Reg::BCR) & BCR::BPS) | 0x10);
        m.LSI_Own_Area_Set(1);
        m.RegH(1, Reg::SCR) = c.scrH;
        m.RegL(1, Reg::SCR) = static_cast<Byte>(c.counter);
        m.CurStation = 1;
        m.LSI_Station_Cycle();
        EXPECT_EQ(m.CycleBoundary != 0, c.boundary) << int(c.scrH) << " at " << c.counter;
    }
}

TEST_F(Cyc, CycleLatch) {
    struct Case { Byte scrH; bool unlocked; };
    const Case cases[] = {{SCR::PhaseRun, true}, {SCR::PhaseRun, false}, {SCR::GMM, true}};
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        m.RegH(1, Reg::SCR) = c.scrH;
        m.RfrLfrUnlocked[1] = vbFlag(c.unlocked);
        const std::uint64_t heard = own | blocks({0x10, 0x11, 0x30});
        putSlot(m, 1, Slot::RecvAcc, heard);
        putSlot(m, 1, Slot::LinkAcc, own | blocks({0x10}));
        putSlot(m, 1, Slot::RFR, 0x5555);
        putSlot(m, 1, Slot::LFR, 0x7777);
        m.CurStation = 1;
        // LastRecvSet keeps the collected set while the accumulators start over. Unlocked, RFR and
        // LFR end up with the starting values and not with what was heard: the own area, or
        // nothing for RFR in monitor mode. Locked, they keep 0x5555 and 0x7777.
        m.LSI_Cycle_Latch();
        const bool monitor = c.scrH == SCR::GMM;
        EXPECT_EQ(setOf(m.LastRecvSet[1]), heard);
        EXPECT_EQ(slot(m, 1, Slot::RecvAcc), monitor ? 0u : own);
        EXPECT_EQ(slot(m, 1, Slot::LinkAcc), own);
        EXPECT_EQ(slot(m, 1, Slot::RFR), c.unlocked ? (monitor ? 0u : own) : 0x5555u);
        EXPECT_EQ(slot(m, 1, Slot::LFR), c.unlocked ? own : 0x7777u);
    }
}

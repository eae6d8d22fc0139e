// Interrupts on the shipped network: the timing point and its read lock, the
// data change and the DRFR periods, the RUN time-out event and the
// interrupt stop.
#include "HostFixture.h"

using namespace ovr;
using ovr::test::HostNet;
using ovr::test::SA1;
using ovr::test::SA2;
using ovr::test::SA3;

namespace {

constexpr int Cycle = 66;
constexpr int IoSA = 48;

class IntScenario : public HostNet {
protected:
    void SetUp() override { toRunWithMembers(); }
    std::uint64_t block(int b) const { return 1ull << b; }
};

TEST_F(IntScenario, TimingPointFreezesRfrLfrAndLgrStatusUntilCleared) {
    const int s = 2;
    const std::uint64_t all = ownBits(SA1) | ownBits(SA2) | ownBits(SA3) | block(IoSA);
    setSlot(s, Slot::LGR, ownBits(SA3));  // the host watches station 3's link
    steps(Cycle);
    stepToCounter(s, 40);  // station 3's blocks of this cycle are in
    ASSERT_TRUE(n.RegH(s, Reg::SSR) & SSR::LGR_LINKED);

    wl(s, Reg::INT0CR, IntLow::TIMING_A);
    wl(s, Reg::IT0CR, 5);
    t.panel.clear();
    ASSERT_GT(stepUntil([&] { return n.IntLine[s] != 0; }, Cycle + 1), 0);
    EXPECT_EQ(n.RegL(s, Reg::SCR), 5);
    EXPECT_EQ(r16(s, Reg::INT0SR), IntLow::TIMING_A);
    EXPECT_EQ(t.panel.calls, std::vector<std::string>{"INT_SET(2)"});
    EXPECT_EQ(n.RfrLfrUnlocked[s], VbFalse);
    EXPECT_EQ(slot(s, Slot::RFR), all);
    EXPECT_EQ(slot(s, Slot::LFR), all);

    // Station 3 drops off; the registers stay frozen, the accumulators move on.
    n.JackPlugged[2] = VbFalse;
    steps(2 * Cycle);
    EXPECT_EQ(slot(s, Slot::RFR), all);
    EXPECT_EQ(slot(s, Slot::LFR), all);
    EXPECT_EQ(slot(s, Slot::RecvAcc) & ownBits(SA3), 0u);
    EXPECT_TRUE(n.RegH(s, Reg::SSR) & SSR::LGR_LINKED);     // frozen
    EXPECT_TRUE(n.RegH(s, Reg::SSR) & SSR::LGR_NOTLINKED);  // set whatever the lock
    EXPECT_EQ(n.IntLine[s], IntLineBit::INT0);             // still active, one indicator call
    EXPECT_EQ(std::count(t.panel.calls.begin(), t.panel.calls.end(), "INT_SET(2)"), 1);

    // The host clears the status: everything catches up at once.
    wl(s, Reg::INT0SR, IntLow::TIMING_A);
    EXPECT_EQ(n.RfrLfrUnlocked[s], VbTrue);
    EXPECT_EQ(slot(s, Slot::RFR), slot(s, Slot::RecvAcc));
    EXPECT_EQ(slot(s, Slot::LFR), slot(s, Slot::LinkAcc));
    EXPECT_EQ(slot(s, Slot::RFR) & ownBits(SA3), 0u);
    EXPECT_FALSE(n.RegH(s, Reg::SSR) & SSR::LGR_LINKED);
    EXPECT_EQ(n.IntLine[s], 0);
    // The next timing point locks again.
    ASSERT_GT(stepUntil([&] { return n.IntLine[s] != 0; }, Cycle + 1), 0);
    EXPECT_EQ(n.RegL(s, Reg::SCR), 5);
}

TEST_F(IntScenario, DataChangeOnInt1KeepsDrfrUntilTheHostClears) {
    const int s = 2;
    setSlot(s, Slot::DRCR, block(0) | block(1));  // watch station 1's blocks 0 and 1
    wl(s, Reg::INT1CR, IntLow::DATACHG);
    wh(s, Reg::IT1CR, 10);
    wh(s, Reg::IT0CR, 30);  // not a DRFR point while INT1 selects the change
    stepToCounter(s, 11);

    n.LSI_GM_Write_Byte(1, 0, 0, static_cast<Byte>(n.Chip[1].GM[0] + 1));
    stepToCounter(s, 5);
    EXPECT_EQ(slot(s, Slot::DRFR), block(0));
    EXPECT_TRUE(n.RegH(s, Reg::SSR) & SSR::DCHG);
    EXPECT_EQ(r16(s, Reg::INT1SR), 0);
    stepToCounter(s, 10);
    EXPECT_EQ(r16(s, Reg::INT1SR), IntLow::DATACHG);
    EXPECT_EQ(n.IntLine[s], IntLineBit::INT1);
    EXPECT_EQ(n.DrfrUnlocked[s], VbFalse);
    EXPECT_EQ(n.RfrLfrUnlocked[s], VbTrue);
    EXPECT_EQ(slot(s, Slot::DRFR), block(0));        // kept: the period that caused it
    EXPECT_EQ(slot(s, Slot::ChangeAcc), 0u);        // a new period

    // A change in the next period goes to the accumulator only.
    n.LSI_GM_Write_Byte(1, 0, 8, static_cast<Byte>(n.Chip[1].GM[8] + 1));
    stepToCounter(s, 5);
    EXPECT_EQ(slot(s, Slot::DRFR), block(0));
    EXPECT_EQ(slot(s, Slot::ChangeAcc), block(1));

    // Clearing the status shows the changes since the timing point.
    wl(s, Reg::INT1SR, IntLow::DATACHG);
    EXPECT_EQ(slot(s, Slot::DRFR), block(1));
    EXPECT_TRUE(n.RegH(s, Reg::SSR) & SSR::DCHG);
    EXPECT_EQ(n.IntLine[s], 0);
    steps(1);
    EXPECT_EQ(n.DrfrUnlocked[s], VbTrue);
}

TEST_F(IntScenario, UnselectedDataChangeEmptiesDrfrAtEveryPointB) {
    const int s = 2;
    setSlot(s, Slot::DRCR, block(0));
    wh(s, Reg::IT0CR, 10);
    stepToCounter(s, 11);
    n.LSI_GM_Write_Byte(1, 0, 0, static_cast<Byte>(n.Chip[1].GM[0] + 1));
    stepToCounter(s, 9);
    EXPECT_EQ(slot(s, Slot::DRFR), block(0));
    EXPECT_TRUE(n.RegH(s, Reg::SSR) & SSR::DCHG);
    steps(1);  // point B
    EXPECT_EQ(slot(s, Slot::DRFR), 0u);
    EXPECT_FALSE(n.RegH(s, Reg::SSR) & SSR::DCHG);
    EXPECT_EQ(n.DrfrUnlocked[s], VbTrue);
    EXPECT_EQ(r16(s, Reg::INT0SR), 0);
}

TEST_F(IntScenario, RunTimeoutRaisesRunStoppedAndAbortsTheMail) {
    const int s = 2;
    wl(s, Reg::INT0CR, IntLow::RUNSTOP);
    wl(s, Reg::MR0CR, MRxCR::RDY);
    for (Flag& j : n.JackPlugged) j = VbFalse;
    steps(30 * Cycle);
    ASSERT_EQ(phase(s), SCR::PhaseRun);
    // A send requested shortly before the time-out is still waiting for an answer.
    wl(s, Reg::MSCR, 1);
    wh(s, Reg::MSCR, MSCR::SEND | SA1);
    // The 33rd boundary without a frame (the current cycle may count already).
    const int k = stepUntil([&] { return phase(s) != SCR::PhaseRun; }, 4 * Cycle);
    ASSERT_GT(k, 0);
    EXPECT_EQ(n.RegH(s, Reg::SCR) & ~SCR::NET, SCR::TOSTOP);
    EXPECT_EQ(r16(s, Reg::INT0SR), IntLow::RUNSTOP);
    EXPECT_EQ(r16(s, Reg::MESR), MESR::ABORTED);
    EXPECT_EQ(n.RegH(s, Reg::MSCR), MSCR::FAIL | SA1);
    EXPECT_EQ(n.RegL(s, Reg::MR0CR), 0);
    EXPECT_EQ(n.MailState[s], MailSt::Idle);
}

TEST_F(IntScenario, InterruptStopSwitchesToStopOnce) {
    const int s = 2;
    t.settings.IntStop[s] = VbTrue;
    t.frame.hintOpen = true;
    wh(s, Reg::INT2CR, IntHigh::PING);
    wl(1, Reg::QCR, QCR::PING | SA2);
    ASSERT_GT(stepUntil([&] { return n.IntLine[s] != 0; }, 2 * Cycle), 0);
    EXPECT_EQ(t.frame.clicks, std::vector<int>{1});
    EXPECT_EQ(t.frame.beeps, 1);
    EXPECT_EQ(t.frame.tabs, std::vector<int>{5});
    // A second event while the line is active does not stop again.
    wh(s, Reg::INT0CR, IntHigh::PING);
    wl(3, Reg::QCR, QCR::PING | SA2);
    ASSERT_GT(stepUntil([&] { return n.IntLine[s] == (IntLineBit::INT0 | IntLineBit::INT2); }, 2 * Cycle), 0);
    EXPECT_EQ(t.frame.clicks.size(), 1u);
    // Cleared, then raised again: a new stop, now with INT0 on the INT0/INT1 page.
    wh(s, Reg::INT0SR, 0xFF);
    wh(s, Reg::INT2SR, 0xFF);
    wh(s, Reg::INT2CR, 0);
    wl(1, Reg::QCR, QCR::PING | SA2);
    ASSERT_GT(stepUntil([&] { return n.IntLine[s] != 0; }, 2 * Cycle), 0);
    EXPECT_EQ(t.frame.clicks, (std::vector<int>{1, 1}));
    EXPECT_EQ(t.frame.tabs, (std::vector<int>{5, 4}));
}

}  // namespace

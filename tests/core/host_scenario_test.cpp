// One scenario per host capability on the shipped network, through the
// host-CPU operations only: start and stop, monitor mode, FS change, PING,
// write 1 to clear, the GM read lock and the write hold.
#include "HostFixture.h"

using namespace ovr;
using ovr::test::HostNet;
using ovr::test::SA1;
using ovr::test::SA2;
using ovr::test::SA3;

namespace {

constexpr int Cycle = 66;

class Scenario : public HostNet {
protected:
    void SetUp() override { toRunWithMembers(); }
    bool isMember(int of, int sa) { return (slot(of, Slot::MFR) >> sa) & 1; }
};

TEST_F(Scenario, HostStopsAndRestartsAStation) {
    wl(2, Reg::INT0CR, IntLow::RUNSTOP);
    wh(2, Reg::INT0CR, IntHigh::RUNSTART);
    wh(2, Reg::SCR, 0x00);
    EXPECT_EQ(n.RegH(2, Reg::SCR), 0);
    // The others lose it as a member after three boundaries without a link.
    ASSERT_GT(stepUntil([&] { return !isMember(1, SA2) && !isMember(3, SA2); }, 5 * Cycle), 0);
    EXPECT_EQ(phase(2), SCR::PhaseIdle);
    EXPECT_EQ(r16(2, Reg::INT0SR), 0);  // a host stop is no RUN-stopped event
    EXPECT_EQ(slot(2, Slot::MFR), 0u);

    wh(2, Reg::SCR, SCR::START);
    EXPECT_EQ(n.RegH(2, Reg::SCR), SCR::START);
    ASSERT_GT(stepUntil([&] { return phase(2) == SCR::PhaseRun; }, 3 * Cycle), 0);
    steps(1);
    EXPECT_EQ(r16(2, Reg::INT0SR), IntHigh::RUNSTART << 8);
    EXPECT_EQ(n.IntLine[2], IntLineBit::INT0);
    ASSERT_GT(stepUntil([&] { return isMember(1, SA2) && isMember(2, SA1) && isMember(2, SA3); }, 6 * Cycle), 0);
}

TEST_F(Scenario, MonitorModeCopiesWithoutTakingPart) {
    wh(2, Reg::SCR, 0x00);
    wh(2, Reg::SCR, SCR::GMM);
    ASSERT_EQ(n.RegH(2, Reg::SCR), SCR::GMM);
    steps(5 * Cycle);
    // Nobody counts it a member; it still copies what it hears.
    EXPECT_FALSE(isMember(1, SA2));
    n.LSI_GM_Write_Long(1, 0, 8 * SA1, 0x44, 0x33, 0x22, 0x11);
    steps(Cycle + 1);
    EXPECT_EQ(n.Chip[2].GM[8 * SA1], 0x11);
    EXPECT_EQ(n.Chip[2].GM[8 * SA1 + 3], 0x44);
    // Its RFR starts every cycle empty (boundary at counter 0) and never
    // claims its own blocks.
    stepToCounter(2, 0);
    EXPECT_EQ(slot(2, Slot::RFR), 0u);
    steps(40);
    EXPECT_EQ(slot(2, Slot::RFR), ownBits(SA1) | ownBits(SA3));
    EXPECT_EQ(phase(2), SCR::PhaseIdle);
    // Start from monitor mode ends it.
    wh(2, Reg::SCR, SCR::START);
    EXPECT_EQ(n.RegH(2, Reg::SCR), SCR::START);
    ASSERT_GT(stepUntil([&] { return phase(2) == SCR::PhaseRun; }, 3 * Cycle), 0);
}

TEST_F(Scenario, MonitorModeOff) {
    wh(2, Reg::SCR, 0x00);
    wh(2, Reg::SCR, SCR::GMM);
    steps(Cycle);
    wh(2, Reg::SCR, 0x00);
    EXPECT_EQ(n.RegH(2, Reg::SCR), 0);
    const Byte before = n.Chip[2].GM[8 * SA1];
    n.LSI_GM_Write_Byte(1, 0, 8 * SA1, static_cast<Byte>(before + 1));
    steps(2 * Cycle);
    EXPECT_EQ(n.Chip[2].GM[8 * SA1], before);  // neither started nor monitoring
}

TEST_F(Scenario, FsChangeRequestedByTheHost) {
    wl(1, Reg::INT2CR, IntLow::FSCHANGED);
    wl(3, Reg::INT2CR, IntLow::FSCHANGED);
    wh(3, Reg::INT2CR, IntHigh::FSNOTICE);
    // Station 3 asks too: station 2's lower SA wins, station 3 gets the notice.
    wl(3, Reg::NFSR, 50);
    wl(2, Reg::NFSR, 40);
    ASSERT_EQ(r16(2, Reg::NFSR), 40);
    ASSERT_GT(stepUntil([&] { return n.RegL(1, Reg::FSR) == 40; }, 2 * Cycle), 0);
    steps(2 * Cycle);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(n.RegL(s, Reg::FSR), 40) << s;
        EXPECT_EQ(phase(s), SCR::PhaseRun) << s;
    }
    EXPECT_EQ(r16(1, Reg::INT2SR), IntLow::FSCHANGED);
    EXPECT_EQ(r16(3, Reg::INT2SR), (IntHigh::FSNOTICE << 8) | IntLow::FSCHANGED);
    EXPECT_TRUE(n.RegH(3, Reg::SSR) & SSR::FSCHG);
    EXPECT_FALSE(n.RegH(1, Reg::SSR) & SSR::FSCHG);  // station 1 asked for nothing
    // The counters now wrap after 42.
    EXPECT_EQ(stepUntil([&] { return n.RegL(1, Reg::SCR) == 0; }, 50) > 0, true);
    EXPECT_EQ(stepUntil([&] { return n.RegL(1, Reg::SCR) == 0; }, 50), 43);

    // The host ends its request; the notice then clears by writing 1.
    wl(2, Reg::NFSR, 0);
    wl(3, Reg::NFSR, 0);
    steps(Cycle);
    wh(3, Reg::SSR, SSR::FSCHG);
    EXPECT_FALSE(n.RegH(3, Reg::SSR) & SSR::FSCHG);
    steps(2 * Cycle);
    EXPECT_FALSE(n.RegH(3, Reg::SSR) & SSR::FSCHG);
    EXPECT_EQ(n.RegL(3, Reg::FSR), 40);
}

TEST_F(Scenario, PingLightsTheTargetAndRaisesItsInterrupt) {
    wh(2, Reg::INT1CR, IntHigh::PING);
    wl(1, Reg::QCR, QCR::PING | SA2);
    ASSERT_GT(stepUntil([&] { return n.IntLine[2] != 0; }, 2 * Cycle), 0);
    EXPECT_EQ(r16(2, Reg::INT1SR), IntHigh::PING << 8);
    EXPECT_EQ(n.RegL(1, Reg::QCR), SA2);  // the request bit is consumed
    EXPECT_TRUE(n.LedPING[2]);
    EXPECT_FALSE(n.LedPING[3]);
    EXPECT_EQ(std::count(t.panel.calls.begin(), t.panel.calls.end(), "PING_ON(2)"), 1);
    // Cleared by writing 1: the line goes.
    wh(2, Reg::INT1SR, IntHigh::PING);
    EXPECT_EQ(n.IntLine[2], 0);
}

TEST_F(Scenario, WriteOneToClearTheCallAndBreakNotices) {
    n.RegH(2, Reg::SSR) |= SSR::CALLSEEN | SSR::BREAKSEEN;  // as reception sets them
    w16(2, Reg::SSR, (SSR::CALLSEEN << 8) | 0x05);
    EXPECT_EQ(n.RegH(2, Reg::SSR) & (SSR::CALLSEEN | SSR::BREAKSEEN), SSR::BREAKSEEN);
    EXPECT_EQ(n.RegL(2, Reg::SSR) & SSR::PO, 0);  // the low byte was not written
    wh(2, Reg::SSR, 0xFF);
    EXPECT_EQ(n.RegH(2, Reg::SSR) & (SSR::CALLSEEN | SSR::BREAKSEEN), 0);
}

TEST_F(Scenario, CctrCountsLinkLossesUntilTheHostClears) {
    n.JackPlugged[2] = VbFalse;  // link 2-3 down: station 1 no longer hears station 3
    ASSERT_GT(stepUntil([&] { return n.RegL(1, Reg::CCTR) > 0; }, 3 * Cycle), 0);
    wl(1, Reg::CCTR, 0x01);
    EXPECT_EQ(n.RegL(1, Reg::CCTR), 0);
}

TEST_F(Scenario, GmReadLockServesASnapshotWhileFramesArrive) {
    // Station 2's host locks its primary window for two reads of block 0
    // (station 1's own block).
    const std::string live = n.LSI_GM_Read_Long(2, 0, 0);
    wl(2, Reg::PWRCR, 2);
    EXPECT_EQ(n.LSI_GM_Read_Long(2, 0, 0), live);
    n.LSI_GM_Write_Long(1, 0, 0, 0xDE, 0xAD, 0xBE, 0xEF);
    steps(Cycle + 1);
    ASSERT_EQ(n.Chip[2].GM[0], 0xEF);  // the frame arrived
    EXPECT_EQ(n.LSI_GM_Read_Long(2, 0, 0), live);  // served from the snapshot
    EXPECT_EQ(r16(2, Reg::PWRCR), 0);
    EXPECT_EQ(n.LSI_GM_Read_Long(2, 0, 0), "DEADBEEF");
    // The secondary window was never locked.
    EXPECT_EQ(n.LSI_GM_Read_Long(2, 1, 0), "DEADBEEF");
}

TEST_F(Scenario, GmWriteHoldSendsAllOrNothing) {
    // Station 1 stages two writes into its own block 1; the frames carry
    // neither until the hold count runs out.
    const Byte old8 = n.Chip[1].GM[8];
    wl(1, Reg::PWWCR, 2);
    n.LSI_GM_Write_Byte(1, 0, 8, static_cast<Byte>(old8 ^ 0xFF));
    steps(2 * Cycle);
    EXPECT_EQ(n.Chip[1].GM[8], old8);
    EXPECT_EQ(n.Chip[2].GM[8], old8);
    EXPECT_EQ(n.Chip[3].GM[8], old8);
    n.LSI_GM_Write_Word(1, 0, 12, 0x12, 0x34);
    EXPECT_EQ(n.Chip[1].GM[8], old8 ^ 0xFF);
    EXPECT_EQ(n.Chip[1].GM[12], 0x34);
    steps(Cycle + 1);
    for (int s = 2; s <= 3; ++s) {
        EXPECT_EQ(n.Chip[s].GM[8], old8 ^ 0xFF) << s;
        EXPECT_EQ(n.Chip[s].GM[12], 0x34) << s;
        EXPECT_EQ(n.Chip[s].GM[13], 0x12) << s;
    }
}

}  // namespace

// The whole network on the shipped settings: entering the cycle, exchanging
// the own areas, the IO outputs, membership and a split cable.
#include <gtest/gtest.h>

#include "StepHelpers.h"
#include "TestNetwork.h"

using namespace ovr;
using namespace ovr::test;

namespace {

// The own areas of the shipped settings: SA 00/10/20/30 hex, OWN 4/4/4, IO one block.
const int Sa[5] = {0, 0x00, 0x10, 0x20, 0x30};
const int Own[5] = {0, 4, 4, 4, 1};

std::uint64_t ownArea(int s) { return blockRange(Sa[s], Own[s]); }
std::uint64_t allAreas() { return ownArea(1) | ownArea(2) | ownArea(3) | ownArea(4); }

// Station o's own area as station s's GM holds it equals o's own GM.
::testing::AssertionResult holdsArea(const Network& n, int s, int o) {
    for (int a = 8 * Sa[o]; a < 8 * (Sa[o] + Own[o]); ++a) {
        if (n.Chip[s].GM[a] != n.Chip[o].GM[a])
            return ::testing::AssertionFailure() << "station " << s << " GM " << a << " is " << int(n.Chip[s].GM[a])
                                                 << ", station " << o << " has " << int(n.Chip[o].GM[a]);
    }
    return ::testing::AssertionSuccess();
}

void fillOwnAreas(Network& n, int salt) {
    for (int s = 1; s <= 3; ++s)
        for (int a = 8 * Sa[s]; a < 8 * (Sa[s] + Own[s]); ++a) n.Chip[s].GM[a] = static_cast<Byte>(a * 7 + s + salt);
    // The IO board's input switches, as the panel sets them.
    for (int i = 0; i < 4; ++i) n.PiSwitch[i] = static_cast<Byte>(0x41 + i + salt);
    n.Hard_B4_PIO_CHANGE();
}

// Steps until the counters stand after the cycle's last frame.
void toCycleEnd(Network& n) {
    while (n.RegL(1, Reg::SCR) != 60) n.LSI_Step();
}

}  // namespace

TEST(Network, ShippedSettingsEnterRunAndExchangeTheOwnAreas) {
    TestNetwork t;
    Network& n = *t;
    fillOwnAreas(n, 0);
    steps(n, 600);
    for (int s = 1; s <= StationCount; ++s) {
        EXPECT_EQ(n.RegH(s, Reg::SCR), SCR::PhaseRun) << s;
        EXPECT_EQ(slot(n, s, Slot::MFR), allAreas()) << s;
        EXPECT_EQ(n.LedMON[s], VbTrue) << s;
        EXPECT_EQ(n.RegL(s, Reg::SCR), n.RegL(1, Reg::SCR)) << s;  // one cycle for all
        EXPECT_EQ(n.RegL(s, Reg::FSR), 63);
    }
    for (int s = 1; s <= 3; ++s) {
        for (int o = 1; o <= StationCount; ++o) {
            if (o == s) continue;
            EXPECT_TRUE(holdsArea(n, s, o));
        }
        EXPECT_EQ(slot(n, s, Slot::LFR) | slot(n, s, Slot::LinkAcc), slot(n, s, Slot::LinkAcc));
        EXPECT_EQ(n.RegL(s, Reg::CCTR), 0);
        EXPECT_EQ(n.RegH(s, Reg::CCTR), 0);
        EXPECT_EQ(n.LedLCARE[s], VbFalse);
        EXPECT_EQ(n.LedMCARE[s], VbFalse);
    }
    // The IO station's inputs reach the others through its own block.
    EXPECT_EQ(n.Chip[2].GM[8 * 0x30 + 1], 0x42);
    // DOSA 00: the outputs follow bytes 0-3 of station 1's block 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(n.PioOut[i], n.Chip[1].GM[i]);
    EXPECT_EQ(n.LedDONA, VbTrue);

    // A changed byte is in every other station's GM one cycle later.
    fillOwnAreas(n, 99);
    steps(n, 66);
    for (int s = 1; s <= 3; ++s)
        for (int o = 1; o <= StationCount; ++o) {
            if (o == s) continue;
            EXPECT_TRUE(holdsArea(n, s, o));
        }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(n.PioOut[i], n.Chip[1].GM[i]);
}

TEST(Network, AStationHeldInResetTakesNothing) {
    TestNetwork t;
    Network& n = *t;
    steps(n, 600);
    n.ResetHeld[3] = VbTrue;
    n.LSI_Station_Reset(3);
    fillOwnAreas(n, 5);
    const Byte before = n.Chip[3].GM[0];
    steps(n, 300);
    EXPECT_EQ(n.Chip[3].GM[0], before);
    EXPECT_EQ(n.RegH(3, Reg::SCR), 0);
    // The others lose it as a member.
    for (int s : {1, 2, 4}) EXPECT_EQ(slot(n, s, Slot::MFR) & ownArea(3), 0u) << s;
    EXPECT_EQ(n.RegH(1, Reg::CCTR), 1);
}

TEST(Network, SplitCableAndRejoin) {
    TestNetwork t;
    Network& n = *t;
    steps(n, 600);
    // Cut between cycles, so that each station loses the other side at one boundary.
    toCycleEnd(n);
    n.JackPlugged[3] = VbFalse;  // B3_Moduler1: link 2-3 down
    steps(n, 5 * 66);
    const std::uint64_t left = ownArea(1) | ownArea(2);
    const std::uint64_t right = ownArea(3) | ownArea(4);
    for (int s : {1, 2}) EXPECT_EQ(slot(n, s, Slot::MFR), left) << s;
    for (int s : {3, 4}) EXPECT_EQ(slot(n, s, Slot::MFR), right) << s;
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(phase(n, s), SCR::PhaseRun) << s;  // each side still hears itself
        EXPECT_EQ(n.RegL(s, Reg::CCTR), 1) << s;
        EXPECT_EQ(n.RegH(s, Reg::CCTR), 1) << s;  // both lost at one boundary
        EXPECT_EQ(n.LedLCARE[s], VbTrue) << s;
        EXPECT_EQ(n.LedMCARE[s], VbTrue) << s;
        EXPECT_EQ(n.RegH(s, Reg::SSR) & SSR::MEMBERLOST, 0) << s;  // only at that boundary
    }
    // The member-lost status shows at the boundary where they left.
    TestNetwork t2;
    Network& m = *t2;
    steps(m, 600);
    toCycleEnd(m);
    m.JackPlugged[3] = VbFalse;
    bool sawLost = false;
    for (int i = 0; i < 5 * 66; ++i) {
        m.LSI_Step();
        sawLost = sawLost || (m.RegH(1, Reg::SSR) & SSR::MEMBERLOST);
    }
    EXPECT_TRUE(sawLost);

    // Plugged again: after three linked boundaries everyone is a member again.
    n.JackPlugged[3] = VbTrue;
    steps(n, 5 * 66);
    for (int s = 1; s <= StationCount; ++s) EXPECT_EQ(slot(n, s, Slot::MFR), allAreas()) << s;
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(n.RegH(s, Reg::CCTR), 1) << s;
}

TEST(Network, SixMbpsNetworkRunsAtHalfTheTicks) {
    DefSetBufT d = shippedSettings();
    d.BpsSel = 1;
    TestNetwork t(d);
    Network& n = *t;
    fillOwnAreas(n, 3);
    steps(n, 1200);
    for (int s = 1; s <= StationCount; ++s) EXPECT_EQ(slot(n, s, Slot::MFR), allAreas()) << s;
    for (int s = 1; s <= 3; ++s)
        for (int o = 1; o <= StationCount; ++o) {
            if (o == s) continue;
            EXPECT_TRUE(holdsArea(n, s, o));
        }
}

TEST(Network, LowestFsChangeRequesterWins) {
    TestNetwork t;
    Network& n = *t;
    steps(n, 600);
    n.RegL(2, Reg::NFSR) = 55;
    n.RegL(3, Reg::NFSR) = 60;
    int sent2 = 0, sent3 = 0;
    for (int i = 0; i < 3 * 66; ++i) {
        n.LSI_Step();
        sent2 += n.TxFlag[2] && n.TxType[2] == Frame::FsChange;
        sent3 += n.TxFlag[3] && n.TxType[3] == Frame::FsChange;
    }
    EXPECT_EQ(sent2, 3);  // at every own slot while the request stands
    EXPECT_EQ(sent3, 0);
    for (int s = 1; s <= StationCount; ++s) {
        EXPECT_EQ(n.RegL(s, Reg::FSR), 55) << s;
        EXPECT_EQ(n.RegH(s, Reg::SCR), SCR::PhaseRun) << s;
    }
    EXPECT_NE(n.RegH(3, Reg::SSR) & SSR::FSCHG, 0);  // it had a request of its own
    EXPECT_EQ(n.RegH(1, Reg::SSR) & SSR::FSCHG, 0);

    n.RegL(2, Reg::NFSR) = 0;
    steps(n, 2 * 58);
    for (int s = 1; s <= StationCount; ++s) EXPECT_EQ(n.RegL(s, Reg::FSR), 60) << s;
}

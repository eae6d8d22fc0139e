// The tick's frame: the cable with collisions, cut links and noise, the clock
// by speed, the cycle counter, and a station whose RESET is held.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "StepHelpers.h"
#include "TestNetwork.h"

using namespace ovr;
using namespace ovr::test;

namespace {

DefSetBufT unplugged() {
    DefSetBufT d = shippedSettings();
    d.CableConect = 0;
    return d;
}

// Steps until station s's next transmit is at counter c (it is clocked on
// every tick at 12 Mbps).
void stepUntilCounter(Network& n, int s, int c) {
    for (int i = 0; i < 200 && n.RegL(s, Reg::SCR) != c; ++i) n.LSI_Step();
    ASSERT_EQ(n.RegL(s, Reg::SCR), c);
}

// The shipped network once every station is in RUN and a member of all.
void settle(Network& n) {
    steps(n, 600);
    for (int s = 1; s <= StationCount; ++s) ASSERT_EQ(phase(n, s), SCR::PhaseRun) << s;
}

}  // namespace

TEST(Cable, DeliveryCollisionsAndCutLinks) {
    struct Case {
        const char* what;
        std::array<bool, 5> sends;    // [1..4]
        std::array<bool, 6> jacks;
        std::array<int, 5> want;      // RxFrom[1..4]
    };
    constexpr std::array<bool, 6> all = {true, true, true, true, true, true};
    const Case cases[] = {
        {"nobody sends", {false, false, false, false, false}, all, {0, 0, 0, 0, 0}},
        {"1 alone reaches all", {false, true, false, false, false}, all, {0, 1, 1, 1, 1}},
        {"4 alone reaches all", {false, false, false, false, true}, all, {0, 4, 4, 4, 4}},
        {"1 and 2 collide everywhere", {false, true, true, false, false}, all, {0, 5, 5, 5, 5}},
        {"2 and 4 collide everywhere", {false, false, true, false, true}, all, {0, 5, 5, 5, 5}},
        {"1 and 4 split at 2-3", {false, true, false, false, true},
         {true, true, false, true, true, true}, {0, 1, 1, 4, 4}},
        {"2 and 3 split at 2-3", {false, false, true, true, false},
         {true, true, true, false, true, true}, {0, 2, 2, 3, 3}},
        {"2 alone reaches all", {false, false, true, false, false}, all, {0, 2, 2, 2, 2}},
        {"3 alone reaches all", {false, false, false, true, false}, all, {0, 3, 3, 3, 3}},
        {"1 with 3-IO down", {false, true, false, false, false},
         {true, true, true, true, false, true}, {0, 1, 1, 1, 0}},
        {"2 with 3-IO down", {false, false, true, false, false},
         {true, true, true, true, true, false}, {0, 2, 2, 2, 0}},
        {"4 with 1-2 down", {false, false, false, false, true},
         {true, false, true, true, true, true}, {0, 0, 4, 4, 4}},
        {"1 cut off at 1-2", {false, true, false, false, false},
         {false, true, true, true, true, true}, {0, 1, 0, 0, 0}},
        {"3 with 1-2 down", {false, false, false, true, false},
         {true, false, true, true, true, true}, {0, 0, 3, 3, 3}},
        {"4 cut off at 3-IO", {false, false, false, false, true},
         {true, true, true, true, true, false}, {0, 0, 0, 0, 4}},
        {"1 and 3 with 1-2 down", {false, true, false, true, false},
         {false, true, true, true, true, true}, {0, 1, 3, 3, 3}},
        {"3 and 4 with 3-IO down", {false, false, false, true, true},
         {true, true, true, true, false, true}, {0, 3, 3, 3, 4}},
        {"all unplugged", {false, true, true, true, true},
         {false, false, false, false, false, false}, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        TestNetwork t;
        Network& n = *t;
        for (int s = 1; s <= StationCount; ++s) {
            n.TxFlag[s] = vbFlag(c.sends[s]);
            n.RxFrom[s] = static_cast<Integer>(c.sends[s] ? s : 0);
        }
        for (int j = 0; j < 6; ++j) n.JackPlugged[j] = vbFlag(c.jacks[j]);
        n.LSI_Bus_Propagate();
        for (int s = 1; s <= StationCount; ++s) EXPECT_EQ(n.RxFrom[s], c.want[s]) << c.what << ", station " << s;
    }
}

TEST(Cable, CutLinkSplitsTheNetwork) {
    TestNetwork t;
    Network& n = *t;
    settle(n);
    n.JackPlugged[2] = VbFalse;  // B2_Moduler2: link 2-3 down
    // One whole cycle later nobody has received anything across the cut.
    steps(n, 2 * 66);
    const std::uint64_t left = blockRange(0x00, 4) | blockRange(0x10, 4);
    const std::uint64_t right = blockRange(0x20, 4) | blocks({0x30});
    for (int s : {1, 2}) EXPECT_EQ(slot(n, s, Slot::RecvAcc) & right, 0u) << s;
    EXPECT_EQ(slot(n, 3, Slot::RecvAcc) & left, 0u);
    EXPECT_EQ(slot(n, 4, Slot::RFR) & left, 0u);
    // ... while each side still hears itself.
    EXPECT_EQ(setOf(n.LastRecvSet[1]) & blockRange(0x10, 4), blockRange(0x10, 4));
}

TEST(Noise, BurstLosesExactlyTheNextTick) {
    TestNetwork t;
    Network& n = *t;
    settle(n);
    stepUntilCounter(n, 1, 0);  // the next tick is station 1's own slot

    n.NoiseBurst = VbTrue;
    n.LSI_Step();
    EXPECT_TRUE(n.TxFlag[1]);
    for (int s = 1; s <= StationCount; ++s) EXPECT_EQ(n.RxFrom[s], 0) << s;
    EXPECT_FALSE(n.NoiseBurst);
    EXPECT_EQ(slot(n, 2, Slot::RecvAcc) & blocks({0}), 0u);
    // The generator was reseeded: with a fixed seed it starts over.
    Random fresh;
    fresh.setFixedSeed(12345);
    EXPECT_EQ(n.rng().next(), fresh.next());

    n.LSI_Step();  // block 1 goes through again
    EXPECT_EQ(n.RxFrom[2], 1);
    EXPECT_NE(slot(n, 2, Slot::RecvAcc) & blocks({1}), 0u);
}

TEST(Noise, HeldButtonLosesTicksWhereTheDrawRoundsToOne) {
    TestNetwork t;
    Network& n = *t;
    settle(n);
    n.rng().setFixedSeed(777);
    Random shadow;  // draws the same values as the network's generator
    shadow.setFixedSeed(777);
    n.NoiseHeld = VbTrue;
    int lost = 0, ticks = 0;
    for (int i = 0; i < 133 * 60; ++i) {
        const double r = shadow.next();
        const bool loss = std::nearbyint(std::fabs(r * 133.0)) == 1.0;
        n.LSI_Step();
        bool anySent = false;
        for (int s = 1; s <= StationCount; ++s) anySent = anySent || n.TxFlag[s];
        if (!anySent) continue;
        ++ticks;
        bool allLost = true;
        for (int s = 1; s <= StationCount; ++s) allLost = allLost && n.RxFrom[s] == 0;
        ASSERT_EQ(allLost, loss) << "tick " << i << " draw " << r;
        lost += loss;
    }
    // About one tick in 133.
    EXPECT_GT(lost, ticks / 266);
    EXPECT_LT(lost, ticks / 66);
    // The edges of the rounding: a half goes to the even neighbour.
    EXPECT_EQ(std::nearbyint(0.5), 0.0);
    EXPECT_EQ(std::nearbyint(1.5), 2.0);
}

TEST(Clock, EnablesFollowTheSpeed) {
    struct Case {
        int bpsSel;            // settings list: 12, 6, 3 Mbps, external
        const char* pattern;   // clocked on ticks 1..8
    };
    const Case cases[] = {
        {0, "11111111"}, {1, "10101010"}, {2, "10001000"}, {3, "00000000"},
    };
    for (const Case& c : cases) {
        DefSetBufT d = unplugged();
        d.BpsSel = static_cast<Byte>(c.bpsSel);
        TestNetwork t(d);
        Network& n = *t;
        for (int tick = 0; tick < 8; ++tick) {
            const bool want = c.pattern[tick] == '1';
            for (int s = 1; s <= StationCount; ++s)
                EXPECT_EQ(n.ClockEnable[s] != 0, want) << "speed " << c.bpsSel << " tick " << tick + 1;
            const int before = n.RegL(1, Reg::SCR);
            n.LSI_Step();
            EXPECT_EQ(n.RegL(1, Reg::SCR), before + (want ? 1 : 0));
        }
    }
}

TEST(Clock, ExternalClockStationNeverActs) {
    DefSetBufT d = shippedSettings();
    d.BpsSel = 3;
    TestNetwork t(d);
    Network& n = *t;
    for (int i = 0; i < 1000; ++i) {
        n.LSI_Step();
        for (int s = 1; s <= StationCount; ++s) ASSERT_FALSE(n.TxFlag[s]);
    }
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(n.RegL(s, Reg::SCR), 0);
        EXPECT_EQ(n.RegH(s, Reg::SCR), SCR::START);
        EXPECT_EQ(n.StartCount[s], 0);
    }
    EXPECT_EQ(n.RegH(4, Reg::SCR), 0);  // never clocked, so never started itself
}

TEST(Clock, MixedSpeedsDoNotHearEachOther) {
    TestNetwork t;
    Network& n = *t;
    n.BpsSwitch[2] = 2;  // 6 Mbps
    n.LSI_Station_Reset(2);
    n.RegH(2, Reg::SCR) = SCR::START;
    steps(n, 2000);
    // Station 2 never hears a 12 Mbps frame: it stays in CALL, calling alone.
    EXPECT_EQ(phase(n, 2), SCR::PhaseCall);
    EXPECT_EQ(slot(n, 2, Slot::RecvAcc), blockRange(0x10, 4));
    for (int s : {1, 3}) EXPECT_EQ(slot(n, s, Slot::MFR) & blockRange(0x10, 4), 0u) << s;
}

TEST(Counter, WrapsAfterFsPlusTwo) {
    TestNetwork t(unplugged());
    Network& n = *t;
    ASSERT_EQ(n.RegL(1, Reg::FSR), 63);
    n.FsChangeGuard[1] = 9;
    steps(n, 65);
    EXPECT_EQ(n.RegL(1, Reg::SCR), 65);
    EXPECT_EQ(n.FsChangeGuard[1], 9);
    n.LSI_Step();
    EXPECT_EQ(n.RegL(1, Reg::SCR), 0);  // a cycle is FS + 3 = 66 ticks
    EXPECT_EQ(n.FsChangeGuard[1], 0);

    // A counter beyond FS+2 (FS lowered) wraps at once.
    n.RegL(2, Reg::FSR) = 10;
    n.RegL(2, Reg::SCR) = 30;
    n.LSI_Step();
    EXPECT_EQ(n.RegL(2, Reg::SCR), 0);
}

TEST(ResetHeld, HeldStationNeitherSendsReceivesNorCounts) {
    TestNetwork t;
    Network& n = *t;
    settle(n);
    n.Chip[1].GM[0] = 0xA5;  // station 1's own area changes
    n.ResetHeld[2] = VbTrue;
    n.BpsSwitch[2] = 1;  // 3 Mbps from its next reset
    n.LSI_Station_Reset(2);
    const Byte gmBefore = n.Chip[2].GM[0];
    for (int i = 0; i < 200; ++i) {
        n.LSI_Step();
        ASSERT_FALSE(n.TxFlag[2]);
        ASSERT_EQ(n.RegL(2, Reg::SCR), 0);
        ASSERT_EQ(n.ClockEnable[2], VbTrue);  // the old enable stays
        ASSERT_EQ(slot(n, 2, Slot::RecvAcc), 0u);
    }
    EXPECT_EQ(n.Chip[2].GM[0], gmBefore);
    EXPECT_EQ(n.Chip[3].GM[0], 0xA5);  // the others go on

    // Released: the old enable applies once, then the new speed.
    n.ResetHeld[2] = VbFalse;
    const int phaseAfter = (n.ClockPhase + 1) % 4;
    n.LSI_Step();
    EXPECT_EQ(n.RegL(2, Reg::SCR), 1);
    EXPECT_EQ(n.ClockEnable[2] != 0, phaseAfter == 0);
}

// What a tick does for a memory-mode station by its RESET and its clock:
// reception whenever RESET is free, the station cycle (mail status mirror,
// membership cleared on leaving RUN) whenever clocked, even while held, and
// the counter only when clocked and free.
TEST(ResetHeld, TickWorkByHoldAndClock) {
    struct Case { bool held; bool clocked; int counter; bool received; };
    const Case cases[] = {
        {false, true, 1, true},      // re-synchronised to 0 by the frame, then counted
        {false, false, 0, true},     // re-synchronised, not counted
        {true, true, 0x10, false},   // at its boundary counter, but no boundary
        {true, false, 0x10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "held " << c.held << ", clocked " << c.clocked);
        TestNetwork t;
        Network& n = *t;
        settle(n);
        stepUntilCounter(n, 1, 0);  // the next tick carries station 1's own slot
        ASSERT_NE(slot(n, 2, Slot::MFR), 0u);
        ASSERT_EQ(n.LedMON[2], VbTrue);
        const std::uint64_t lastRecv = setOf(n.LastRecvSet[2]);
        n.ResetHeld[2] = vbFlag(c.held);
        n.ClockEnable[2] = vbFlag(c.clocked);  // as a held station's kept enable may leave it
        n.RegH(2, Reg::SCR) = 0;               // left RUN since its last clocked tick
        n.RegL(2, Reg::SCR) = 0x10;
        n.RegL(2, Reg::MESR) = MESR::NOANSWER;
        n.RegL(2, Reg::SSR) = 0;
        putSlot(n, 2, Slot::RecvAcc, blockRange(0x10, 4));
        n.LSI_Step();
        ASSERT_EQ(n.TxFlag[1], VbTrue);
        EXPECT_EQ(n.RegL(2, Reg::SCR), c.counter);
        EXPECT_EQ((slot(n, 2, Slot::RecvAcc) & blocks({0})) != 0, c.received);
        EXPECT_EQ((n.RegL(2, Reg::SSR) & SSR::MAIL_ERR) != 0, c.clocked);
        EXPECT_EQ(slot(n, 2, Slot::MFR) == 0, c.clocked);
        EXPECT_EQ(n.LedMON[2], vbFlag(!c.clocked));
        EXPECT_EQ(setOf(n.LastRecvSet[2]), lastRecv);
    }
}

// The IO-mode station: outputs from the DOSA block, the DONA lamp, the FS
// and time-out stops with the automatic restart, LFS, PING and its frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "StepHelpers.h"
#include "TestNetwork.h"

using namespace ovr;
using namespace ovr::test;

namespace {

// Tests station 4, the IO station, at three levels: the whole network stepped until it runs, one
// hand-made frame given to it by receive(), and single calls of its transmit or cycle work. Frames
// set the outputs, the lamps and the stop state, while the cycle work counts silence, closes the
// cycle at the boundary and starts a stopped station again. Both act on the same registers, so
// tests that combine them depend on the order of the calls. IoSa is the station's SA and therefore
// the counter value of its boundary.
constexpr int IoSa = 0x30;

void settle(Network& n) {
    // 600 steps are about nine cycles of 66, which covers the START wait and the entry into RUN. A
    // failed assertion returns from settle() alone, so the calling test still runs on.
    steps(n, 600);
    for (int s = 1; s <= StationCount; ++s) ASSERT_EQ(phase(n, s), SCR::PhaseRun) << s;
}

int count(const std::vector<std::string>& calls, const std::string& what) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), what));
}

// Station 4 in RUN at its boundary counter, for calls of its cycle work.
struct Io : ::testing::Test {
    TestNetwork t;
    Network& n = *t;
    void SetUp() override {
        // Puts RUN straight into the register, so the entry phases are skipped and no other
        // station has to be running.
        n.RegH(4, Reg::SCR) = SCR::PhaseRun;
        n.RegL(4, Reg::SCR) = IoSa;
        n.CurStation = IoStation;
    }
    void cycleAt(int counter) {
        // Only a counter equal to IoSa makes the tick a boundary; a restart after a stop, for one,
        // happens at other counters too.
        n.RegL(4, Reg::SCR) = static_cast<Byte>(counter);
        n.CurStation = IoStation;
        n.LSI_IO_Cycle();
    }
};

}  // namespace

TEST(IoOutputs, FollowTheDosaBlockByDohl) {
    struct Case { Byte dosa; bool dohl; int station; int block; };
    const Case cases[] = {
        {0x00, false, 1, 0x00}, {0x00, true, 1, 0x00},
        {0x10, false, 2, 0x10}, {0x22, true, 3, 0x22},  // a data frame of a further own block
    };
    for (const Case& c : cases) {
        TestNetwork t;
        Network& n = *t;
        n.DoSaSwitch = c.dosa;
        // DOHL is read from an input bit of the IO station itself; the OR keeps the other inputs
        // of that byte.
        if (c.dohl) n.IoInput[5] |= 1;
        settle(n);
        // Cleared after settling, so the single PIO_CHANGE expected below belongs to the cycle
        // with the new data: four output bytes change with one call.
        t.panel.clear();
        // All eight bytes differ, so the outputs show which half was taken. Block 22 hex with DOHL
        // set gives bytes 4 to 7, that is 55 to 58 hex.
        for (int i = 0; i < 8; ++i) n.Chip[c.station].GM[8 * c.block + i] = static_cast<Byte>(0x51 + i);
        steps(n, 66);
        const int from = c.dohl ? 4 : 0;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(n.PioOut[i], 0x51 + from + i) << "dosa " << int(c.dosa) << " pin byte " << i;
        EXPECT_EQ(count(t.panel.calls, "PIO_CHANGE"), 1);
        EXPECT_EQ(n.LedDONA, VbTrue);
        EXPECT_EQ(n.DonaCount, 0);
    }
}

TEST_F(Io, AnyFrameOfTheDosaAddressDrivesTheOutputs) {
    const Byte types[] = {Frame::Own, Frame::Call, Frame::Break, Frame::FsChange, Frame::Ping,
                          MailSt::Accept, Frame::Packet0};
    for (Byte type : types) {
        TestNetwork t2;
        Network& m = *t2;
        m.RegH(4, Reg::SCR) = SCR::PhaseRun;
        m.DoSaSwitch = 0x10;
        // Not 0 beforehand, so the check below proves that the frame set it back.
        m.DonaCount = 9;
        FrameSpec f;
        f.type = type;
        f.addr = 0x10;
        f.fs = 63;
        for (int i = 0; i < 8; ++i) f.data[i] = static_cast<Byte>(0xC0 + i);
        receive(m, 4, 2, f);
        EXPECT_EQ(m.PioOut[0], 0xC0) << int(type);
        EXPECT_EQ(m.PioOut[3], 0xC3) << int(type);
        EXPECT_EQ(m.DonaCount, 0);
        EXPECT_EQ(m.LedDONA, VbTrue);
    }
    // Another address leaves them alone.
    n.DoSaSwitch = 0x10;
    FrameSpec f;
    f.addr = 0x11;
    f.data[0] = 0x77;
    receive(n, 4, 2, f);
    EXPECT_EQ(n.PioOut[0], 0);
    EXPECT_EQ(n.LedDONA, VbFalse);
}

TEST_F(Io, DonaGoesOffAtTheSeventeenthSilentBoundary) {
    n.ClrlSwitch = VbTrue;
    n.Hard_B4_DONA_ON();
    n.PioOut[0] = n.PioOut[1] = n.PioOut[2] = n.PioOut[3] = 0x5A;
    n.DonaCount = 0;
    t.panel.clear();
    // Each silent boundary raises DonaCount until it stands at 16. The seventeenth finds it there,
    // puts the lamp out and leaves the count alone.
    for (int b = 1; b <= 16; ++b) {
        cycleAt(IoSa);
        ASSERT_EQ(n.DonaCount, b);
        ASSERT_EQ(n.LedDONA, VbTrue);
    }
    cycleAt(IoSa + 1);  // not a boundary
    EXPECT_EQ(n.DonaCount, 16);
    cycleAt(IoSa);
    EXPECT_EQ(n.LedDONA, VbFalse);
    EXPECT_EQ(n.DonaCount, 16);
    // CLRL: outputs 15-0 cleared, 31-16 kept.
    EXPECT_EQ(n.PioOut[0], 0);
    EXPECT_EQ(n.PioOut[1], 0);
    EXPECT_EQ(n.PioOut[2], 0x5A);
    EXPECT_EQ(count(t.panel.calls, "DONA_OFF"), 1);
    // The switch-off belongs to the change from lit to dark, so later silent boundaries do not
    // call the panel again.
    for (int b = 0; b < 5; ++b) cycleAt(IoSa);
    EXPECT_EQ(count(t.panel.calls, "DONA_OFF"), 1);
}

TEST_F(Io, FsChangeStopsAndTheCycleWorkRestarts) {
    n.RegH(4, Reg::SCR) = SCR::PhaseRun | SCR::NET;
    n.NetFlag[4] = 64;
    FrameSpec f;
    f.type = Frame::FsChange;
    f.addr = 0x10;
    f.fs = 40;  // below the IO station's block 0x30
    receive(n, 4, 2, f);
    // RUN goes and NET stays. FS 40 ends the cycle before block 48, the station's own, but its
    // counter and FS still follow the sender.
    EXPECT_EQ(n.RegH(4, Reg::SCR), SCR::NET | SCR::FSSTOP);
    EXPECT_EQ(n.RegL(4, Reg::SCR), 0x10);
    EXPECT_EQ(n.RegL(4, Reg::FSR), 40);
    // No guard: a lower sender in the same cycle still counts.
    f.addr = 0x00;
    f.fs = 45;
    receive(n, 4, 1, f);
    EXPECT_EQ(n.RegL(4, Reg::SCR), 0x00);
    EXPECT_EQ(n.RegL(4, Reg::FSR), 45);

    n.StartCount[4] = 50;
    n.HeardFrame[4] = VbTrue;
    // Counter 5 is no boundary, so the restart does not wait for one. It drops FSSTOP and NET from
    // SCR, while NetFlag stays; the START count and the heard mark begin anew.
    cycleAt(5);
    EXPECT_EQ(n.RegH(4, Reg::SCR), SCR::PhaseStart);
    EXPECT_EQ(n.NetFlag[4], 64);
    EXPECT_EQ(n.StartCount[4], 0);
    EXPECT_EQ(n.HeardFrame[4], VbFalse);
}

TEST_F(Io, NoFrameTimeOutStopsAndRestartsAtOnce) {
    putSlot(n, 4, Slot::MFR, blocks({0, IoSa}));
    n.Hard_B_MON_ON(4);
    // Stands for 31 silent boundaries already passed; the next makes 32, which is still allowed.
    n.NoFrameCount[4] = 31;
    cycleAt(IoSa);
    EXPECT_EQ(n.NoFrameCount[4], 32);
    EXPECT_EQ(phase(n, 4), SCR::PhaseRun);
    n.RegH(4, Reg::SCR) = SCR::PhaseRun | SCR::NET;
    // Stop and restart both happen within this call, so TOSTOP cannot be seen afterwards, and NET
    // is dropped as well.
    cycleAt(IoSa);  // the 33rd silent boundary
    EXPECT_EQ(n.NoFrameCount[4], 0);
    EXPECT_EQ(n.RegH(4, Reg::SCR), SCR::PhaseStart);
    // The next clocked tick clears what RUN left.
    cycleAt(IoSa + 1);
    EXPECT_EQ(slot(n, 4, Slot::MFR), 0u);
    EXPECT_EQ(n.LedMON[4], VbFalse);
}

TEST_F(Io, BoundaryWork) {
    putSlot(n, 4, Slot::RFR, blocks({1, 2, IoSa}));
    putSlot(n, 4, Slot::LFR, blocks({1, IoSa}));
    putSet(n.LinkHistory1[4], blocks({1, 7, IoSa}));
    putSet(n.LinkHistory2[4], blocks({1, 7, IoSa}));
    putSlot(n, 4, Slot::MFR, blocks({9}));
    t.panel.clear();
    // MFR becomes what LFR and both histories share: {1, 30} and twice {1, 7, 30} hex give {1,
    // 30}. The sets also move on: LFR into LinkHistory1, the old LinkHistory1 into LinkHistory2,
    // RFR into LastRecvSet. The histories must be compared before they move.
    cycleAt(IoSa);
    // 1 linked thrice joins, 7 not linked now stays out, 9 drops out.
    EXPECT_EQ(slot(n, 4, Slot::MFR), blocks({1, IoSa}));
    EXPECT_EQ(setOf(n.LinkHistory2[4]), blocks({1, 7, IoSa}));
    EXPECT_EQ(setOf(n.LinkHistory1[4]), blocks({1, IoSa}));
    EXPECT_EQ(setOf(n.LastRecvSet[4]), blocks({1, 2, IoSa}));
    EXPECT_EQ(slot(n, 4, Slot::RFR), blocks({IoSa}));
    EXPECT_EQ(slot(n, 4, Slot::LFR), blocks({IoSa}));  // started: the own block
    EXPECT_EQ(n.LedMON[4], VbTrue);
    EXPECT_EQ(count(t.panel.calls, "MON_ON(4)"), 1);
}

TEST_F(Io, BoundaryStartsLfrWithTheOwnBlockOnlyWhileStarted) {
    struct Case { Byte scrH; bool started; };
    // A stopped or idle station meets its boundary before the cycle work starts it again.
    const Case cases[] = {
        {SCR::PhaseRun, true}, {SCR::PhaseStart, true}, {SCR::PhaseBreak, true},
        {SCR::NET | SCR::FSSTOP, false}, {SCR::PhaseIdle, false},
    };
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        m.RegH(4, Reg::SCR) = c.scrH;
        m.RegL(4, Reg::SCR) = IoSa;
        putSlot(m, 4, Slot::RFR, blocks({1, IoSa}));
        putSlot(m, 4, Slot::LFR, blocks({1, IoSa}));
        m.CurStation = IoStation;
        // Boundary work and restart share this call, in that order. A stopped station is therefore
        // in START when the call returns, yet its LFR was started empty.
        m.LSI_IO_Cycle();
        EXPECT_EQ(slot(m, 4, Slot::RFR), blocks({IoSa})) << int(c.scrH);
        EXPECT_EQ(slot(m, 4, Slot::LFR), c.started ? blocks({IoSa}) : 0u) << int(c.scrH);
        EXPECT_EQ(setOf(m.LastRecvSet[4]), blocks({1, IoSa})) << int(c.scrH);
        EXPECT_EQ(phase(m, 4), c.started ? (c.scrH & 0x0F) : SCR::PhaseStart) << int(c.scrH);
    }
}

TEST_F(Io, ResynchronisesAlsoInBreak) {
    struct Case { Byte scrH; bool resync; };
    // In BREAK and CALL the station takes counter and FS from the frame, so 60 becomes 3 and 63
    // becomes 50. In RUN it keeps its own.
    const Case cases[] = {{SCR::PhaseBreak, true}, {SCR::PhaseCall, true}, {SCR::PhaseRun, false}};
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        m.RegH(4, Reg::SCR) = c.scrH;
        m.RegL(4, Reg::SCR) = 60;
        FrameSpec f;
        f.addr = 3;
        f.fs = 50;
        receive(m, 4, 1, f);
        EXPECT_EQ(m.RegL(4, Reg::SCR), c.resync ? 3 : 60) << int(c.scrH);
        EXPECT_EQ(m.RegL(4, Reg::FSR), c.resync ? 50 : 63) << int(c.scrH);
    }
}

TEST_F(Io, PingLightsTheLampOnly) {
    struct Case { Byte param; bool lit; };
    // 70 hex still reaches SA 30 hex: the bit above the six address bits is ignored.
    const Case cases[] = {{IoSa, true}, {IoSa | 0x40, true}, {0x10, false}};
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        m.RegH(4, Reg::SCR) = SCR::PhaseRun;
        FrameSpec f;
        f.type = Frame::Ping;
        f.param = c.param;
        receive(m, 4, 1, f);
        EXPECT_EQ(m.LedPING[4], vbFlag(c.lit)) << int(c.param);
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(m.IntEventHigh[s], 0);
    }
}

TEST_F(Io, TransmitCarriesTheInputsAndTheParameter) {
    struct Case { bool lfs; Byte netFlag; Byte param; };
    // The parameter is 2 by itself, and NetFlag adds 32 to make 34. LFS gives 35, which already
    // contains the 32, so NetFlag changes nothing there.
    const Case cases[] = {{false, 0, 2}, {false, 64, 34}, {true, 0, 35}, {true, 64, 35}};
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        m.LfsSwitch = vbFlag(c.lfs);
        // Keep the reset after the switch and before the phase: a reset takes the station out of
        // RUN.
        m.LSI_Station_Reset(4);
        m.RegH(4, Reg::SCR) = SCR::PhaseRun;
        m.NetFlag[4] = c.netFlag;
        // The OR leaves input bits that are already set in place; the frame is compared with the
        // resulting inputs, not with this pattern.
        for (int i = 0; i < 8; ++i) m.IoInput[i] = static_cast<Byte>(m.IoInput[i] | (0x10 + i));
        m.RegL(4, Reg::SCR) = IoSa;
        m.CurStation = IoStation;
        m.LSI_Station_Transmit();
        ASSERT_TRUE(m.TxFlag[4]);
        EXPECT_EQ(m.TxType[4], Frame::Own);
        EXPECT_EQ(m.TxAddr[4], IoSa);
        EXPECT_EQ(m.TxParam[4], c.param);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(m.TxData[4][i], m.IoInput[i]);
        // Other counters send nothing, but the inputs are copied on every clocked tick.
        m.TxFlag[4] = VbFalse;
        m.IoInput[0] = 0x99;
        m.RegL(4, Reg::SCR) = IoSa + 1;
        m.LSI_Station_Transmit();
        EXPECT_FALSE(m.TxFlag[4]);
        // At counter 31 hex no frame goes out, yet byte 0 of the own block, GM 384, has the new
        // input.
        EXPECT_EQ(m.Chip[4].GM[8 * IoSa], 0x99);
    }
}

TEST(IoNetwork, LfsSpreadsTheNetworkFlag) {
    TestNetwork t;
    Network& n = *t;
    n.LfsSwitch = VbTrue;
    // Repeated after the switch is changed. Nothing is set by hand in stations 1 to 3, so their
    // flag can only come through the frames.
    n.LSI_Station_Reset(4);
    settle(n);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(n.NetFlag[s], 64) << s;
        EXPECT_NE(n.RegH(s, Reg::SCR) & SCR::NET, 0) << s;
    }
    // Without LFS nobody raises the flag.
    TestNetwork t2;
    settle(*t2);
    for (int s = 1; s <= StationCount; ++s) EXPECT_EQ(t2->NetFlag[s], 0) << s;
}

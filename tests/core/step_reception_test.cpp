// Frame reception of the memory-mode stations: what a frame changes, the
// locks, re-synchronisation, GM copy, FS change, PING, QCR capture, the
// phase moves and the mail dispatch.
#include <gtest/gtest.h>

#include "StepHelpers.h"
#include "TestNetwork.h"

using namespace ovr;
using namespace ovr::test;

namespace {

// Station 2 (SA 0x10, OWN 4) receives; station 1 (SA 0, OWN 4) or 3 sends.
struct Rx : ::testing::Test {
    TestNetwork t;
    Network& n = *t;
    void SetUp() override {
        n.RegH(2, Reg::SCR) = SCR::PhaseRun;
        n.CurStation = 2;
    }
    // A cycle frame of sender 1 carrying block b with data d and the given
    // received set (default: it received station 2's whole own area).
    FrameSpec frame(Byte type, Byte addr, Byte param = 0, std::uint64_t recv = blockRange(0x10, 4)) {
        FrameSpec f;
        f.type = type;
        f.addr = addr;
        f.param = param;
        f.recvSet = recv;
        for (int i = 0; i < 8; ++i) f.data[i] = static_cast<Byte>(0xA0 + i);
        return f;
    }
    std::uint64_t rfr() const { return slot(n, 2, Slot::RFR); }
    std::uint64_t lfr() const { return slot(n, 2, Slot::LFR); }
};

}  // namespace

TEST_F(Rx, CollisionOtherSpeedAndOwnFrameChangeNothing) {
    const ChipMemory before = n.Chip[2];
    putFrame(n, 1, frame(Frame::Own, 0, 0x20));
    for (Integer from : {Integer{0}, Frame::Collision, Integer{2}}) {
        n.RxFrom[2] = from;
        n.LSI_Frame_Receive();
    }
    // Another speed.
    n.RegL(1, Reg::BCR) = static_cast<Byte>((n.RegL(1, Reg::BCR) & BCR::SA) | 0x80);
    n.RxFrom[2] = 1;
    n.NoFrameCount[2] = 9;
    n.LSI_Frame_Receive();
    EXPECT_EQ(std::memcmp(&before, &n.Chip[2], sizeof before), 0);
    EXPECT_EQ(n.NoFrameCount[2], 9);
    EXPECT_EQ(n.NetFlag[2], 0);
}

TEST_F(Rx, ReceivedLinkedAndLocks) {
    struct Case { bool unlocked; bool inRun; std::uint64_t senderRecv; bool linked; };
    const Case cases[] = {
        {true, true, blockRange(0x10, 4), true},
        {true, true, blockRange(0x10, 3), false},           // one own block missing
        {true, true, blockRange(0x00, 64), true},
        {true, false, blockRange(0x10, 4), false},          // links only in RUN
        {false, true, blockRange(0x10, 4), true},           // frozen RFR/LFR
    };
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        m.RegH(2, Reg::SCR) = c.inRun ? SCR::PhaseRun : SCR::PhaseBreak;
        m.RfrLfrUnlocked[2] = vbFlag(c.unlocked);
        FrameSpec f;
        f.addr = 3;
        f.recvSet = c.senderRecv;
        receive(m, 2, 1, f);
        const std::uint64_t own = blockRange(0x10, 4);
        EXPECT_EQ(slot(m, 2, Slot::RecvAcc), blocks({3}));
        EXPECT_EQ(slot(m, 2, Slot::LinkAcc), c.linked ? blocks({3}) : 0u);
        EXPECT_EQ(slot(m, 2, Slot::RFR), c.unlocked ? (own | blocks({3})) : own);
        EXPECT_EQ(slot(m, 2, Slot::LFR), (c.unlocked && c.linked) ? (own | blocks({3})) : own);
    }
}

TEST_F(Rx, ResynchronisationByPhase) {
    struct Case { Byte scrH; bool resync; };
    const Case cases[] = {
        {0, true}, {SCR::PhaseStart, true}, {SCR::PhaseCall, true}, {SCR::GMM, true},
        {SCR::FSSTOP, true}, {SCR::PhaseRun, false}, {SCR::PhaseBreak, false},
    };
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        m.RegH(2, Reg::SCR) = c.scrH;
        m.RegL(2, Reg::SCR) = 50;
        FrameSpec f;
        f.addr = 7;
        f.fs = 20;
        receive(m, 2, 1, f);
        EXPECT_EQ(m.RegL(2, Reg::SCR), c.resync ? 7 : 50) << int(c.scrH);
        EXPECT_EQ(m.RegL(2, Reg::FSR), c.resync ? 20 : 63) << int(c.scrH);
    }
}

TEST_F(Rx, GmCopyOnlyWhenStartedOrMonitoring) {
    struct Case { Byte scrH; bool copies; };
    const Case cases[] = {
        {0, false}, {SCR::FSSTOP | SCR::NET, false}, {SCR::PhaseStart, true}, {SCR::PhaseRun, true},
        {SCR::GMM, true},
    };
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        m.RegH(2, Reg::SCR) = c.scrH;
        FrameSpec f = frame(Frame::Own, 5);
        receive(m, 2, 1, f);
        EXPECT_EQ(m.Chip[2].GM[8 * 5 + 3], c.copies ? 0xA3 : 0) << int(c.scrH);
    }
    // Packets and BREAK frames never reach GM.
    receive(n, 2, 1, frame(Frame::Packet0, 5));
    receive(n, 2, 1, frame(Frame::Break, 5));
    EXPECT_EQ(n.Chip[2].GM[8 * 5], 0);
    EXPECT_EQ(rfr(), blockRange(0x10, 4));
}

TEST_F(Rx, DataChangeOfWatchedBlocks) {
    struct Case { bool watched; bool changes; bool unlocked; };
    const Case cases[] = {
        {true, true, true}, {true, true, false}, {true, false, true}, {false, true, true},
    };
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        m.RegH(2, Reg::SCR) = SCR::PhaseRun;
        m.DrfrUnlocked[2] = vbFlag(c.unlocked);
        if (c.watched) putSlot(m, 2, Slot::DRCR, blocks({9}));
        FrameSpec f = frame(Frame::Own, 9);
        if (!c.changes) std::memcpy(&m.Chip[2].GM[8 * 9], f.data, 8);
        receive(m, 2, 1, f);
        const bool hit = c.watched && c.changes;
        EXPECT_EQ(slot(m, 2, Slot::ChangeAcc), hit ? blocks({9}) : 0u);
        EXPECT_EQ(m.DataChanged[2], hit ? 8 : 0);
        EXPECT_EQ(slot(m, 2, Slot::DRFR), hit && c.unlocked ? blocks({9}) : 0u);
        EXPECT_EQ((m.RegH(2, Reg::SSR) & SSR::DCHG) != 0, hit && c.unlocked);
    }
}

TEST_F(Rx, NetworkFlag) {
    struct Case { Byte type; Byte param; Byte scrH; bool takes; bool scrBit; };
    const Case cases[] = {
        {Frame::Own, 0x20, SCR::PhaseRun, true, true},
        {Frame::Own, 0x23, SCR::PhaseStart, true, true},
        // Taken, but the move from CALL to RUN then writes SCR high whole.
        {Frame::Call, 0x3F, SCR::PhaseCall, true, false},
        {Frame::Own, 0x04, SCR::PhaseRun, false, false},
        {Frame::Ping, 0x20, SCR::PhaseRun, false, false},
        {Frame::Own, 0x20, SCR::GMM, false, false},  // monitor mode never takes it
    };
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        m.RegH(2, Reg::SCR) = c.scrH;
        FrameSpec f = frame(c.type, 0, c.param);
        receive(m, 2, 1, f);
        EXPECT_EQ(m.NetFlag[2], c.takes ? 64 : 0) << int(c.type) << "/" << int(c.param);
        EXPECT_EQ((m.RegH(2, Reg::SCR) & SCR::NET) != 0, c.scrBit) << int(c.type) << "/" << int(c.param);
    }
}

TEST_F(Rx, PhaseMoves) {
    struct Case { Byte scrH; Byte fsr; Byte frameFs; Byte type; Byte want; };
    // Station 2's last own block is 0x13 = 19.
    const Case cases[] = {
        {SCR::PhaseCall, 63, 63, Frame::Own, SCR::PhaseRun},
        {SCR::PhaseCall, 63, 19, Frame::Own, SCR::PhaseRun},
        {SCR::PhaseCall, 63, 18, Frame::Own, SCR::PhaseBreak},
        {SCR::PhaseCall, 63, 63, Frame::Call, SCR::PhaseRun},
        {SCR::PhaseCall, 63, 63, Frame::Break, SCR::PhaseCall},     // not a cycle frame
        {SCR::PhaseCall, 63, 63, Frame::Packet1, SCR::PhaseCall},
        {SCR::PhaseBreak, 63, 10, Frame::Own, SCR::PhaseRun},       // BREAK keeps its FS
        {SCR::PhaseBreak, 18, 63, Frame::Own, SCR::PhaseBreak},
        {SCR::PhaseStart, 63, 10, Frame::Own, SCR::PhaseStart},
    };
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        m.RegH(2, Reg::SCR) = c.scrH;
        m.RegL(2, Reg::FSR) = c.fsr;
        FrameSpec f = frame(c.type, 0);
        f.fs = c.frameFs;
        receive(m, 2, 1, f);
        EXPECT_EQ(m.RegH(2, Reg::SCR), c.want) << "from " << int(c.scrH) << " type " << int(c.type);
        if (c.scrH == SCR::PhaseStart) {
            EXPECT_EQ(m.HeardFrame[2], VbTrue);
        }
    }
}

TEST_F(Rx, BreakStationWaitsForAnFsThatHoldsItsArea) {
    n.RegH(2, Reg::SCR) = SCR::PhaseCall;
    FrameSpec f = frame(Frame::Own, 0);
    f.fs = 12;
    receive(n, 2, 1, f);
    ASSERT_EQ(n.RegH(2, Reg::SCR), SCR::PhaseBreak);
    EXPECT_EQ(n.RegL(2, Reg::FSR), 12);
    f.fs = 63;  // an ordinary frame does not change the FS in BREAK
    receive(n, 2, 1, f);
    EXPECT_EQ(n.RegH(2, Reg::SCR), SCR::PhaseBreak);
    // An FS change that holds the area does.
    FrameSpec fc = frame(Frame::FsChange, 0);
    fc.fs = 40;
    receive(n, 2, 1, fc);
    EXPECT_EQ(n.RegL(2, Reg::FSR), 40);
    EXPECT_EQ(n.RegH(2, Reg::SCR), SCR::PhaseRun);
}

TEST_F(Rx, FsChangeGuardNoticeAndStop) {
    // Accepted: counter set, FS taken, event raised.
    n.RegL(2, Reg::SCR) = 44;
    n.RegL(2, Reg::NFSR) = 30;
    FrameSpec f = frame(Frame::FsChange, 8);
    f.fs = 50;
    receive(n, 2, 1, f);
    EXPECT_EQ(n.FsChangeGuard[2], 9);
    EXPECT_EQ(n.RegL(2, Reg::SCR), 8);
    EXPECT_EQ(n.RegL(2, Reg::FSR), 50);
    EXPECT_EQ(n.IntEventLow[2], IntLow::FSCHANGED);
    EXPECT_NE(n.RegH(2, Reg::SSR) & SSR::FSCHG, 0);
    EXPECT_EQ(n.RegH(2, Reg::SCR), SCR::PhaseRun);

    // A lower sender later in the same cycle is ignored.
    n.IntEventLow[2] = 0;
    f.addr = 4;
    f.fs = 30;
    receive(n, 2, 1, f);
    EXPECT_EQ(n.RegL(2, Reg::FSR), 50);
    EXPECT_EQ(n.RegL(2, Reg::SCR), 8);
    EXPECT_EQ(n.IntEventLow[2], 0);

    // The same sender again in the same cycle is ignored too.
    f.addr = 8;
    f.fs = 45;
    n.RegL(2, Reg::SCR) = 20;
    receive(n, 2, 1, f);
    EXPECT_EQ(n.RegL(2, Reg::SCR), 20);
    EXPECT_EQ(n.RegL(2, Reg::FSR), 50);

    // Next cycle (guard cleared at the wrap), the same FS: counter set, no event.
    n.FsChangeGuard[2] = 0;
    f.fs = 50;
    receive(n, 2, 1, f);
    EXPECT_EQ(n.RegL(2, Reg::SCR), 8);
    EXPECT_EQ(n.IntEventLow[2], 0);

    // An FS below the last own block stops the station in RUN and aborts
    // its mail send.
    n.RegH(2, Reg::SCR) = SCR::PhaseRun | SCR::NET;
    n.RegH(2, Reg::MSCR) = MSCR::SEND | 0x20;
    n.MailState[2] = MailSt::Sending;
    n.RegL(2, Reg::MR0CR) = MRxCR::RDY | 3;
    n.IntEventLow[2] = 0;
    f.addr = 0x20;
    f.fs = 18;
    receive(n, 2, 3, f);
    EXPECT_EQ(n.RegH(2, Reg::SCR), SCR::NET | SCR::FSSTOP);
    EXPECT_EQ(n.IntEventLow[2], IntLow::FSCHANGED);
    EXPECT_EQ(n.RegH(2, Reg::MSCR), MSCR::FAIL | 0x20);
    EXPECT_EQ(n.RegL(2, Reg::MESR), MESR::ABORTED);
    EXPECT_EQ(n.MailState[2], 0);
    EXPECT_EQ(n.RegL(2, Reg::MR0CR), 3);
}

TEST_F(Rx, CallAndBreakSeenInRun) {
    struct Case { Byte scrH; Byte type; Byte ssrH; };
    const Case cases[] = {
        {SCR::PhaseRun, Frame::Call, SSR::CALLSEEN},
        {SCR::PhaseRun, Frame::Break, SSR::BREAKSEEN},
        {SCR::PhaseBreak, Frame::Break, 0},
        {SCR::PhaseCall, Frame::Call, 0},  // moves to RUN, but was not in RUN
    };
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        m.RegH(2, Reg::SCR) = c.scrH;
        receive(m, 2, 1, frame(c.type, 0, 31));
        EXPECT_EQ(m.RegH(2, Reg::SSR), c.ssrH) << int(c.type) << " in " << int(c.scrH);
    }
}

TEST_F(Rx, PingToThisStationAndToOthers) {
    t.panel.clear();
    receive(n, 2, 1, frame(Frame::Ping, 0, 0x10));
    EXPECT_EQ(n.IntEventHigh[2], IntHigh::PING);
    EXPECT_EQ(n.LedPING[2], VbTrue);
    EXPECT_EQ(t.panel.calls, (std::vector<std::string>{"PING_ON(2)", "B_TIMER(2)"}));
    // Lamp already lit: the event, but no second call.
    t.panel.clear();
    n.IntEventHigh[2] = 0;
    receive(n, 2, 1, frame(Frame::Ping, 0, 0x10));
    EXPECT_EQ(n.IntEventHigh[2], IntHigh::PING);
    EXPECT_TRUE(t.panel.calls.empty());
    // A PING for station 0x20 is another pair's traffic on channel 0.
    n.IntEventHigh[2] = 0;
    receive(n, 2, 1, frame(Frame::Ping, 0, 0x20));
    EXPECT_EQ(n.IntEventHigh[2], 0);
    EXPECT_EQ(n.MailBusy[2], 1);
    EXPECT_EQ(n.BusySrc0[2], 0);
    EXPECT_EQ(n.BusyDest0[2], 0x20);
}

TEST_F(Rx, QcrCapture) {
    struct Case { Byte qcrL; Byte type; Byte addr; Byte param; Byte wantL; Byte wantH; };
    const Case cases[] = {
        {0x45, Frame::Own, 5, 0x23, 0x05, 0x03},
        {0x45, Frame::Own, 6, 0x23, 0x45, 0x00},  // another station
        {0x05, Frame::Own, 5, 0x23, 0x05, 0x00},  // not armed
        {0x45, Frame::Call, 5, 0x3F, 0x45, 0x00}, // only own-slot type 0
    };
    for (const Case& c : cases) {
        TestNetwork t2;
        Network& m = *t2;
        m.RegH(2, Reg::SCR) = SCR::PhaseRun;
        m.RegL(2, Reg::QCR) = c.qcrL;
        receive(m, 2, 1, frame(c.type, c.addr, c.param));
        EXPECT_EQ(m.RegL(2, Reg::QCR), c.wantL);
        EXPECT_EQ(m.RegH(2, Reg::QCR), c.wantH);
    }
}

TEST_F(Rx, MailDispatchByTypeAndAddress) {
    // Only in RUN: a request addressed to station 2 while idle with MRB0 armed.
    n.RegL(2, Reg::MR0CR) = MRxCR::RDY;
    n.RegH(2, Reg::SCR) = SCR::PhaseStart;
    receive(n, 2, 1, frame(MailSt::Request, 0, 0x10));
    EXPECT_EQ(n.MailState[2], 0);
    n.RegH(2, Reg::SCR) = SCR::PhaseRun;
    receive(n, 2, 1, frame(MailSt::Request, 0, 0x10));
    EXPECT_EQ(n.MailState[2], MailSt::Accept);
    EXPECT_EQ(n.MailPartner[2], 0);
    // The sending frame moves it on; a packet is stored.
    receive(n, 2, 1, frame(MailSt::Sending, 0, 0x10));
    EXPECT_EQ(n.MailState[2], MailSt::Wait);
    FrameSpec p = frame(Frame::Packet0, 0, 0x10);
    p.seq = 3;
    receive(n, 2, 1, p);
    EXPECT_EQ(n.MailState[2], MailSt::Ack);
    EXPECT_EQ(n.Chip[2].Mail[MailBuf::MRB0 + 2], 0xA2);
    // A packet does not count as received.
    EXPECT_EQ(slot(n, 2, Slot::RecvAcc), blocks({0}));
    // A channel-1 frame for another station is noted as traffic.
    receive(n, 2, 3, frame(MailSt::Request | MailSt::CH1, 0x20, 0x00));
    EXPECT_EQ(n.MailBusy[2], 2);
    EXPECT_EQ(n.BusySrc1[2], 0x20);
    EXPECT_EQ(n.BusyDest1[2], 0x00);
    // An idle own-slot frame is no mail at all.
    n.MailBusy[2] = 0;
    receive(n, 2, 3, frame(Frame::Own, 0x20, 0x00));
    EXPECT_EQ(n.MailBusy[2], 0);
}

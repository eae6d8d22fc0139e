// Cycle phases and transmission: the START wait and decision, CALL and
// BREAK intervals, own-area and data frames, the own slot with its FS-change
// and PING starts, and the mail packet slots.
#include <gtest/gtest.h>

#include <vector>

#include "StepHelpers.h"
#include "TestNetwork.h"

using namespace ovr;
using namespace ovr::test;

namespace {

// Checks what a station sends, and when, by running LSI_Station_Transmit on station 1 of a network
// without cable and reading its transmit fields. A test builds a Lone, writes the phase and other
// state straight into the registers, and calls transmitAt() with the counter it wants, so earlier
// phases need not be played through. Only the first test gets there by whole network steps. Phase,
// interval counts and transmit fields persist between calls, and several tests depend on what the
// call before left behind.
DefSetBufT unplugged() {
    DefSetBufT d = shippedSettings();
    d.CableConect = 0;
    return d;
}

// A network without cable, station 1 given SA and OWN and set to a phase.
struct Lone {
    TestNetwork t{unplugged()};
    Network& n = *t;
    // The SA goes into the low byte of BCR and OWN into the high byte. LSI_Own_Area_Set must run
    // after both, as the own area depends on them; the phase is left to the test.
    explicit Lone(int sa = 0, int own = 4) {
        n.RegL(1, Reg::BCR) = static_cast<Byte>((n.RegL(1, Reg::BCR) & BCR::BPS) | sa);
        n.RegH(1, Reg::BCR) = static_cast<Byte>(own);
        n.LSI_Own_Area_Set(1);
        n.CurStation = 1;
        // Blocks differ at the same byte position, so data from another block would show: block 5
        // byte 2 is 5 + 32 = 37. The largest value, 63 + 112 = 175, still fits a byte.
        for (int b = 0; b < 64; ++b)
            for (int i = 0; i < 8; ++i) n.Chip[1].GM[8 * b + i] = static_cast<Byte>(b + 16 * i);
    }
    // One transmit of station 1 at counter c; true when it sent.
    bool transmitAt(int c) {
        // No network step runs here to deal with the flag, so it is cleared first; otherwise an
        // earlier frame would read as a new one.
        n.TxFlag[1] = VbFalse;
        n.RegL(1, Reg::SCR) = static_cast<Byte>(c);
        n.CurStation = 1;
        n.LSI_Station_Transmit();
        return n.TxFlag[1] != 0;
    }
};

void expectBlockData(const Network& n, int s, int block) {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(n.TxData[s][i], n.Chip[s].GM[8 * block + i]) << "byte " << i;
}

}  // namespace

TEST(StartPhase, WaitsEightyTwoTicksThenCalls) {
    TestNetwork t(unplugged());
    Network& n = *t;
    // The count reaches 82 while the phase stays START, and the tick after the loop finds the wait
    // over. Without a cable nothing is heard, so the choice falls on CALL.
    for (int tick = 1; tick <= 82; ++tick) {
        n.LSI_Step();
        ASSERT_EQ(phase(n, 1), SCR::PhaseStart) << tick;
        ASSERT_EQ(n.StartCount[1], tick);
    }
    n.LSI_Step();  // the 83rd decides and sends nothing
    EXPECT_EQ(n.RegH(1, Reg::SCR), SCR::PhaseCall);
    // 255 stands for an interval that is already over, so the first CALL does not have to wait.
    EXPECT_EQ(n.CallCount[1], 255);
    EXPECT_FALSE(n.TxFlag[1]);
    n.LSI_Step();  // the first CALL tick calls at once
    EXPECT_TRUE(n.TxFlag[1]);
    EXPECT_EQ(n.TxType[1], Frame::Call);
}

TEST(StartPhase, Decision) {
    struct Case { bool heard; int fs; int sa; int own; int want; };
    // A station that heard nothing calls. Otherwise FS must reach the last own block, which is SA
    // + OWN - 1, with OWN 0 taken as 1 and the result cut at 63. SA 0 with OWN 4 ends at 3, so FS
    // 3 gives RUN and FS 2 BREAK; SA 60 with OWN 10 would end at 69 and is cut to 63.
    const Case cases[] = {
        {false, 63, 0, 4, SCR::PhaseCall},
        {true, 63, 0, 4, SCR::PhaseRun},
        {true, 3, 0, 4, SCR::PhaseRun},     // FS on the last own block
        {true, 2, 0, 4, SCR::PhaseBreak},   // one short
        {true, 10, 10, 0, SCR::PhaseRun},   // OWN 0: one block
        {true, 9, 10, 0, SCR::PhaseBreak},
        {true, 63, 60, 10, SCR::PhaseRun},  // own area cut at block 63
    };
    for (const Case& c : cases) {
        Lone l(c.sa, c.own);
        Network& n = l.n;
        n.RegH(1, Reg::SCR) = SCR::PhaseStart;
        // 82 means the wait is over, so the single transmitAt() below is the deciding tick.
        n.StartCount[1] = 82;
        n.HeardFrame[1] = vbFlag(c.heard);
        // 77 is neither of the start values 0 and 255, so the checks below can tell that the
        // decision wrote the counter.
        n.BreakCount[1] = 77;
        n.CallCount[1] = 77;
        n.RegL(1, Reg::FSR) = static_cast<Byte>(c.fs);
        EXPECT_FALSE(l.transmitAt(0));
        EXPECT_EQ(n.RegH(1, Reg::SCR), c.want) << "heard " << c.heard << " fs " << c.fs << " sa " << c.sa;
        if (c.want == SCR::PhaseBreak) {
            EXPECT_EQ(n.BreakCount[1], 0);
        }
        if (c.want == SCR::PhaseCall) {
            EXPECT_EQ(n.CallCount[1], 255);
        }
        // The count stays full after the decision; only a clocked idle tick takes it back to 0.
        EXPECT_EQ(n.StartCount[1], 82);
    }
}

TEST(StartPhase, RestartWithoutIdleTickDecidesAtOnce) {
    Lone l;
    Network& n = l.n;
    n.RegH(1, Reg::SCR) = SCR::PhaseStart;
    n.StartCount[1] = 82;
    // Stopped and started again before being clocked while idle.
    n.RegH(1, Reg::SCR) = 0;
    // Writing SCR does not touch StartCount. No transmit ran while the phase was idle, so the
    // count still stands at 82.
    n.RegH(1, Reg::SCR) = SCR::PhaseStart;
    l.transmitAt(0);
    EXPECT_EQ(n.RegH(1, Reg::SCR), SCR::PhaseCall);

    // A clocked idle tick starts the wait over.
    n.RegH(1, Reg::SCR) = 0;
    l.transmitAt(0);
    EXPECT_EQ(n.StartCount[1], 0);
    n.RegH(1, Reg::SCR) = SCR::PhaseStart;
    l.transmitAt(0);
    EXPECT_EQ(n.RegH(1, Reg::SCR), SCR::PhaseStart);
    EXPECT_EQ(n.StartCount[1], 1);
}

TEST(CallPhase, IntervalsAndFrame) {
    struct Case { int sa; std::vector<int> sends; };
    // The interval is 84 ticks plus the SA, so stations with different addresses do not keep
    // calling together. SA 16 gives 100: sends at 1, 101 and 201, and the next at 301 falls just
    // outside the loop.
    const Case cases[] = {{0, {1, 85, 169, 253}}, {63, {1, 148, 295}}, {16, {1, 101, 201}}};
    for (const Case& c : cases) {
        Lone l(c.sa, 1);
        Network& n = l.n;
        n.StatusParam[1] = 33;
        n.RegH(1, Reg::SCR) = SCR::PhaseCall;
        n.CallCount[1] = 255;
        // Full here and in TxRecvSet, so the empty set found in the frame proves that CALL writes
        // it and does not copy the last received set.
        putSet(n.LastRecvSet[1], ~std::uint64_t{0});
        std::vector<int> sent;
        for (int tick = 1; tick <= 300; ++tick) {
            putSet(n.TxRecvSet[1], ~std::uint64_t{0});  // what an earlier frame left there
            // The interval counts ticks at any counter value, so the counter simply runs on
            // through its 66 values.
            if (!l.transmitAt(tick % 66)) continue;
            sent.push_back(tick);
            EXPECT_EQ(n.RxFrom[1], 1);
            EXPECT_EQ(n.TxType[1], Frame::Call);
            EXPECT_EQ(n.TxAddr[1], c.sa);
            EXPECT_EQ(n.TxFs[1], 63);
            // The low five bits are all set and the status parameter is merged by OR: 33 | 31 =
            // 63.
            EXPECT_EQ(n.TxParam[1], 33 | 0x1F);
            expectBlockData(n, 1, c.sa);
            EXPECT_EQ(setOf(n.TxRecvSet[1]), 0u);  // CALL carries the empty set
        }
        EXPECT_EQ(sent, c.sends) << "SA " << c.sa;
    }
}

TEST(BreakPhase, CountsOnlyAfterFsAndKeepsStaleFields) {
    Lone l(16, 4);
    Network& n = l.n;
    n.RegH(1, Reg::SCR) = SCR::PhaseBreak;
    n.BreakCount[1] = 0;
    n.RegL(1, Reg::FSR) = 63;
    // What an earlier frame left in the slot.
    n.TxData[1][0] = 0xEE;
    putSet(n.TxRecvSet[1], 0x1234);
    n.TxSeq[1] = 2;
    int counting = 0;
    int firstAt = 0;
    // With FS 63 only counters 64 and 65 count, two ticks a cycle. The interval of 16 + 84 = 100
    // counted ticks therefore takes 50 cycles, and 60 are allowed before the loop gives up.
    for (int tick = 0; tick < 66 * 60 && !firstAt; ++tick) {
        const int c = tick % 66;
        const bool sent = l.transmitAt(c);
        if (c > 63) ++counting;
        if (sent) {
            ASSERT_GT(c, 63);
            firstAt = counting;
        }
    }
    EXPECT_EQ(firstAt, 16 + 84);
    EXPECT_EQ(n.TxType[1], Frame::Break);
    EXPECT_EQ(n.TxAddr[1], 16);
    EXPECT_EQ(n.TxFs[1], 63);
    EXPECT_EQ(n.TxParam[1], 31);
    // Data, receive set and sequence are still the values planted before the loop, since a BREAK
    // does not write them.
    EXPECT_EQ(n.TxData[1][0], 0xEE);
    EXPECT_EQ(setOf(n.TxRecvSet[1]), 0x1234u);
    EXPECT_EQ(n.TxSeq[1], 2);
    EXPECT_EQ(n.BreakCount[1], 0);
}

TEST(RunTransmit, OwnSlotAndDataFrames) {
    Lone l(5, 3);
    Network& n = l.n;
    n.RegH(1, Reg::SCR) = SCR::PhaseRun;
    putSet(n.LastRecvSet[1], blocks({5, 6, 7, 20}));
    std::vector<int> sent;
    for (int c = 0; c <= 65; ++c) {
        if (!l.transmitAt(c)) continue;
        sent.push_back(c);
        EXPECT_EQ(n.TxType[1], Frame::Own);
        EXPECT_EQ(n.TxAddr[1], c);
        EXPECT_EQ(n.TxFs[1], 63);
        // The slot at the SA carries the status parameter, 0 here, while the further own blocks 6
        // and 7 carry 4.
        EXPECT_EQ(n.TxParam[1], c == 5 ? 0 : 4) << c;
        expectBlockData(n, 1, c);
        EXPECT_EQ(setOf(n.TxRecvSet[1]), blocks({5, 6, 7, 20}));
    }
    EXPECT_EQ(sent, (std::vector<int>{5, 6, 7}));
}

TEST(RunTransmit, OwnSlotParameter) {
    struct Case { Byte statusParam; Byte netFlag; Byte want; };
    // NetFlag 64 appears as 32 in the parameter and is merged by OR, not added: 33 already
    // contains 32 and stays 33.
    const Case cases[] = {{0, 0, 0}, {33, 0, 33}, {0, 64, 32}, {33, 64, 33}};
    for (const Case& c : cases) {
        Lone l;
        l.n.RegH(1, Reg::SCR) = SCR::PhaseRun;
        l.n.StatusParam[1] = c.statusParam;
        l.n.NetFlag[1] = c.netFlag;
        ASSERT_TRUE(l.transmitAt(0));
        EXPECT_EQ(l.n.TxParam[1], c.want);
    }
}

TEST(OwnSlot, MailStateFrameAndAdvance) {
    struct Case { Byte state; Byte param; Byte after; };
    // Destination 0x2A in MSCR, partner 0x15.
    const Case cases[] = {
        {3, 0x2A, 0}, {11, 0x2A, 0}, {6, 0x15, 7}, {14, 0x15, 15}, {7, 0x15, 7}, {5, 0x15, 5},
    };
    // States 3 and 11 address the destination and fall back to 0. States 6 and 14 address the
    // partner and move on by one, while 7 and 5 are sent and stay. The pairs that differ by 8
    // behave alike.
    for (const Case& c : cases) {
        Lone l;
        Network& n = l.n;
        n.RegH(1, Reg::SCR) = SCR::PhaseRun;
        n.RegH(1, Reg::MSCR) = 0x2A;
        n.MailPartner[1] = 0x15;
        n.MailState[1] = c.state;
        // Values other than the results, so that the reset to 127 and 0 in the own slot is
        // visible; it does not depend on the mail state.
        n.BusyDest0[1] = n.BusySrc0[1] = n.BusyDest1[1] = n.BusySrc1[1] = 3;
        n.MailBusy[1] = 3;
        ASSERT_TRUE(l.transmitAt(0));
        EXPECT_EQ(n.TxType[1], c.state);
        EXPECT_EQ(n.TxParam[1], c.param) << int(c.state);
        EXPECT_EQ(n.MailState[1], c.after) << int(c.state);
        EXPECT_EQ(n.BusyDest0[1], 127);
        EXPECT_EQ(n.BusySrc1[1], 127);
        EXPECT_EQ(n.MailBusy[1], 0);
    }
}

TEST(OwnSlot, FsChangeBroadcastAndGuard) {
    struct Case { Byte guard; bool broadcast; };
    // Station SA 16: a guard above 16 lets it send, one at or below holds it.
    const Case cases[] = {{0, true}, {17, true}, {30, true}, {16, false}, {10, false}, {1, false}};
    for (const Case& c : cases) {
        Lone l(16, 4);
        Network& n = l.n;
        n.RegH(1, Reg::SCR) = SCR::PhaseRun;
        n.RegL(1, Reg::NFSR) = 40;
        // 0 is the exception to the comparison: as a number it is below SA 16, yet it means that
        // no guard is set and lets the request through.
        n.FsChangeGuard[1] = c.guard;
        ASSERT_TRUE(l.transmitAt(16));
        if (c.broadcast) {
            EXPECT_EQ(n.TxType[1], Frame::FsChange) << int(c.guard);
            EXPECT_EQ(n.TxFs[1], 40);
            // The sender takes over the new FS in the same slot in which it broadcasts it.
            EXPECT_EQ(n.RegL(1, Reg::FSR), 40);
        } else {
            EXPECT_EQ(n.TxType[1], Frame::Own) << int(c.guard);
            EXPECT_EQ(n.TxFs[1], 63);
            EXPECT_EQ(n.RegL(1, Reg::FSR), 63);
        }
        EXPECT_EQ(n.MailState[1], 0);
        // The request outlives both outcomes, so a held one can still go out later and a sent one
        // is repeated while the register stands.
        EXPECT_EQ(n.RegL(1, Reg::NFSR), 40);  // the request stays
    }
}

TEST(OwnSlot, PingWaitsBehindFsChangeAndMailSend) {
    Lone l;
    Network& n = l.n;
    n.RegH(1, Reg::SCR) = SCR::PhaseRun;
    // Bit 7 is the request and the rest the destination. Sending the PING clears only that bit, 85
    // hex becoming 05; a slot used for something else leaves it set.
    n.RegL(1, Reg::QCR) = 0x85;  // PING station 5
    n.RegL(1, Reg::NFSR) = 50;

    ASSERT_TRUE(l.transmitAt(0));
    EXPECT_EQ(n.TxType[1], Frame::FsChange);
    EXPECT_EQ(n.RegL(1, Reg::QCR), 0x85);

    // A mail send comes before both.
    n.RegH(1, Reg::MSCR) = MSCR::SEND | 0x10;
    // FS change and PING are both still pending here, so this slot shows the order: mail first,
    // then FS change, then PING.
    n.RegL(1, Reg::MSCR) = 1;
    ASSERT_TRUE(l.transmitAt(0));
    EXPECT_EQ(n.TxType[1], MailSt::Request);
    EXPECT_EQ(n.TxParam[1], 0x10);
    EXPECT_EQ(n.RegL(1, Reg::QCR), 0x85);

    // Idle again and no FS change wanted: the PING goes.
    n.MailState[1] = 0;
    // SEND has to go along with the mail state, or the next own slot would begin a new request
    // instead of the PING.
    n.RegH(1, Reg::MSCR) = 0;
    n.RegL(1, Reg::NFSR) = 0;
    ASSERT_TRUE(l.transmitAt(0));
    EXPECT_EQ(n.TxType[1], Frame::Ping);
    EXPECT_EQ(n.TxParam[1], 5);
    EXPECT_EQ(n.RegL(1, Reg::QCR), 0x05);
    EXPECT_EQ(n.MailState[1], 0);
}

TEST(OwnSlot, ElapsedCountsWhileSending) {
    Lone l;
    Network& n = l.n;
    n.RegH(1, Reg::SCR) = SCR::PhaseRun;
    // Written again before each later slot, because a transmit may move the mail state on and a
    // new transaction would disturb the count.
    n.MailState[1] = MailSt::End;  // no new transaction, no time-out
    n.RegH(1, Reg::MSCR) = MSCR::SEND;
    n.MailElapsed[1] = 7;
    l.transmitAt(0);
    EXPECT_EQ(n.MailElapsed[1], 8);
    n.RegH(1, Reg::MSCR) = 0;
    n.MailState[1] = MailSt::End;
    l.transmitAt(0);
    EXPECT_EQ(n.MailElapsed[1], 8);
    // It stops at the top of its range instead of turning negative.
    n.RegH(1, Reg::MSCR) = MSCR::SEND;
    n.MailState[1] = MailSt::End;
    n.MailElapsed[1] = 32767;
    l.transmitAt(0);
    EXPECT_EQ(n.MailElapsed[1], 32767);
}

TEST(RunTransmit, MailPacketSlots) {
    struct Case { Byte state; int c; Byte type; };
    // Each channel has one packet slot: counter 64, or 65 for the channel with CH1. A Sending
    // state at the other channel's counter stays silent, and so does Wait at 64.
    const Case cases[] = {
        {MailSt::Sending, 64, Frame::Packet0},
        {MailSt::Sending | MailSt::CH1, 65, Frame::Packet1},
        {MailSt::Sending, 65, 0},
        {MailSt::Sending | MailSt::CH1, 64, 0},
        {MailSt::Wait, 64, 0},
    };
    for (const Case& c : cases) {
        Lone l(8, 2);
        Network& n = l.n;
        n.RegH(1, Reg::SCR) = SCR::PhaseRun;
        n.RegH(1, Reg::MSCR) = MSCR::SEND | 0x21;
        // Byte i holds i, so the expected bytes 24 to 31 show that the offset is counted from the
        // start of the send buffer.
        for (int i = 0; i < 256; ++i) n.Chip[1].Mail[MailBuf::MSB + i] = static_cast<Byte>(i);
        n.MailState[1] = c.state;
        n.MailTxOffset[1] = 24;
        n.MailTxSeq[1] = 2;
        putSet(n.TxRecvSet[1], 0xABCD);
        const bool sent = l.transmitAt(c.c);
        EXPECT_EQ(sent, c.type != 0) << int(c.state) << " at " << c.c;
        if (!sent) continue;
        EXPECT_EQ(n.RxFrom[1], 1);
        EXPECT_EQ(n.TxType[1], c.type);
        // Packets carry the SA, 8, and not the counter at which they go out. The parameter is the
        // destination 21 hex without the SEND bit.
        EXPECT_EQ(n.TxAddr[1], 8);
        EXPECT_EQ(n.TxFs[1], 63);
        EXPECT_EQ(n.TxParam[1], 0x21);
        EXPECT_EQ(n.TxSeq[1], 2);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(n.TxData[1][i], 24 + i);
        EXPECT_EQ(setOf(n.TxRecvSet[1]), 0xABCDu);  // not set by a packet
    }
}

TEST(RunTransmit, PacketNeverReadsBeyondTheSendBuffer) {
    Lone l;
    Network& n = l.n;
    n.RegH(1, Reg::SCR) = SCR::PhaseRun;
    for (int i = 0; i < 768; ++i) n.Chip[1].Mail[i] = static_cast<Byte>(i < 256 ? 0x11 : 0xEE);
    n.MailState[1] = MailSt::Sending;
    // 320 lies past the first 256 bytes, where the fill changes to EE hex. The check does not fix
    // how the offset is brought back, by wrapping or by clamping, since all of the first 256 bytes
    // hold 11 hex.
    n.MailTxOffset[1] = 8 * 40;  // acknowledgements past the mail's end
    ASSERT_TRUE(l.transmitAt(64));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(n.TxData[1][i], 0x11);
}

// The mail protocol's steps, driven directly: the receiver and sender
// handlers with the receiver latches set, the time-outs, the send start, the
// traffic note and the mail abort.
#include "HostFixture.h"

using namespace ovr;
using ovr::test::HostNet;
using ovr::test::SA1;
using ovr::test::SA2;

namespace {

// Station 2 (SA 16) receives from station 1 (SA 0); station 1 sends.
class Mail : public HostNet {
protected:
    static constexpr int rx = 2, tx = 1;
    // A frame from station from to the station on, as reception latches it.
    void frame(int from, int on, Byte type, Byte param) {
        // Both sides are filled: the sender's Tx bytes and the receiver's latches. Sequence and
        // data have no latch here, so packet() puts them in the sender's TxSeq and TxData, where a
        // handler can find them through RxSrc.
        n.TxType[from] = type;
        n.TxAddr[from] = n.StationSA[from];
        n.TxParam[from] = param;
        n.RxSrc = static_cast<Integer>(from);
        n.RxType = type;
        n.RxAddr = n.StationSA[from];
        n.RxParam = param;
        n.CurStation = static_cast<Integer>(on);
    }
    // A packet of the sender with sequence seq and data bytes fill..fill+7.
    void packet(int ch, Byte seq, Byte fill) {
        frame(tx, rx, ch ? MailSt::Packet1 : MailSt::Packet0, SA2);
        n.TxSeq[tx] = seq;
        for (int i = 0; i < 8; ++i) n.TxData[tx][i] = static_cast<Byte>(fill + i);
        ch ? n.LSI_Mail_Rx_Packet1() : n.LSI_Mail_Rx_Packet0();
    }
    void request(int ch) {
        frame(tx, rx, ch ? MailSt::Request + MailSt::CH1 : MailSt::Request, SA2);
        ch ? n.LSI_Mail_Rx_Request1() : n.LSI_Mail_Rx_Request0();
    }
    void sending(int ch) {
        frame(tx, rx, ch ? MailSt::Sending + MailSt::CH1 : MailSt::Sending, SA2);
        ch ? n.LSI_Mail_Rx_Sending1() : n.LSI_Mail_Rx_Sending0();
    }
    void ack(int ch) {
        frame(rx, tx, ch ? MailSt::Ack + MailSt::CH1 : MailSt::Ack, SA1);
        ch ? n.LSI_Mail_Tx_Ack1() : n.LSI_Mail_Tx_Ack0();
    }
    void accept(int ch) {
        frame(rx, tx, ch ? MailSt::Accept + MailSt::CH1 : MailSt::Accept, SA1);
        ch ? n.LSI_Mail_Tx_Accept1() : n.LSI_Mail_Tx_Accept0();
    }
    // Receiver accepted and waiting for packets on channel ch.
    void receiving(int ch, int mrxcr = Reg::MR0CR) {
        // Goes through the real handlers instead of setting the state, so buffer, offset, count
        // and sequence are prepared by the request itself. The station must be idle beforehand,
        // because a busy one would not take the request.
        set16(rx, mrxcr, MRxCR::RDY);
        request(ch);
        sending(ch);
        // ASSERT_EQ leaves only this helper; the calling test goes on after a failure.
        ASSERT_EQ(n.MailState[rx], MailSt::Wait + (ch ? MailSt::CH1 : 0));
    }
    // Sender with a request out to SA 16 for size packets.
    void requesting(int size, int ch = 0) {
        // The high byte 0x50 is SEND, 0x40, plus the destination address 16, 0x10; the low byte is
        // the number of packets.
        set16(tx, Reg::MSCR, 0x5000 | size);
        n.MailState[tx] = static_cast<Byte>(MailSt::Request + (ch ? MailSt::CH1 : 0));
        n.MailElapsed[tx] = 2;
    }
};

// ---- Receiver --------------------------------------------------------------------

TEST_F(Mail, RequestChoosesTheBuffer) {
    struct Case { int mr0, mr1; int ch; Byte state; int offset; int buffer; };
    // The first buffer, at offset 256, is taken whenever MR0CR has RDY; the second, at 512, only
    // when the first is not ready. With neither ready the request is refused. The channel has no
    // say in the choice and only adds CH1 to the resulting state.
    const Case cases[] = {
        {0x40, 0x40, 0, MailSt::Accept, 256, 1},
        {0x40, 0x00, 0, MailSt::Accept, 256, 1},
        {0x00, 0x40, 0, MailSt::Accept, 512, 2},
        {0x00, 0x00, 0, MailSt::Refuse, 0, 0},
        {0x80, 0x85, 0, MailSt::Refuse, 0, 0},  // RCV without RDY is not armed
        {0x40, 0x40, 1, MailSt::Accept + MailSt::CH1, 256, 1},
        {0x00, 0x40, 1, MailSt::Accept + MailSt::CH1, 512, 2},
        {0x00, 0x00, 1, MailSt::Refuse + MailSt::CH1, 0, 0},
    };
    for (const Case& c : cases) {
        n.LSI_Station_Reset(rx);
        set16(rx, Reg::MR0CR, c.mr0);
        set16(rx, Reg::MR1CR, c.mr1);
        // Leftovers of an earlier transfer. An accepted request must reset them, since a stale
        // sequence number could make the first packet look like a repeat.
        n.MailRxCount[rx] = 9;
        n.MailRxSeq[rx] = 2;
        n.MailRxWait[rx] = 3;
        request(c.ch);
        EXPECT_EQ(n.MailState[rx], c.state);
        EXPECT_EQ(n.MailPartner[rx], SA1);
        EXPECT_EQ(n.MailRxWait[rx], 0);
        EXPECT_EQ(n.MailRxOffset[rx], c.offset);
        EXPECT_EQ(n.MailRxBuffer[rx], c.buffer);
        if (c.buffer) {
            EXPECT_EQ(n.MailRxCount[rx], 0);
            EXPECT_EQ(n.MailRxSeq[rx], 0);
        }
    }
}

TEST_F(Mail, RequestToABusyStationOnlyRestartsItsTimeout) {
    set16(rx, Reg::MR0CR, MRxCR::RDY);
    n.MailState[rx] = MailSt::Wait;
    n.MailPartner[rx] = 32;
    n.MailRxWait[rx] = 4;
    request(0);
    EXPECT_EQ(n.MailState[rx], MailSt::Wait);
    EXPECT_EQ(n.MailPartner[rx], 32);
    EXPECT_EQ(n.MailRxWait[rx], 0);
}

TEST_F(Mail, SendingFrameOnlyInTheAcceptStateOfItsChannel) {
    struct Case { Byte before; int ch; Byte after; };
    const Case cases[] = {
        {MailSt::Accept, 0, MailSt::Wait},
        {MailSt::Accept + MailSt::CH1, 1, MailSt::Wait + MailSt::CH1},
        {MailSt::Accept, 1, MailSt::Accept},
        {MailSt::Accept + MailSt::CH1, 0, MailSt::Accept + MailSt::CH1},
        {MailSt::Idle, 0, MailSt::Idle},
        {MailSt::Ack, 0, MailSt::Ack},
    };
    for (const Case& c : cases) {
        n.MailState[rx] = c.before;
        n.MailRxWait[rx] = 3;
        sending(c.ch);
        EXPECT_EQ(n.MailState[rx], c.after) << int(c.before) << " ch" << c.ch;
        EXPECT_EQ(n.MailRxWait[rx], c.after != c.before ? 0 : 3);
    }
}

TEST_F(Mail, EndFrameReturnsToIdleFromAnyState) {
    for (Byte st : {MailSt::Idle, MailSt::Accept, MailSt::Wait, MailSt::Sending, Byte(MailSt::Ack + MailSt::CH1)}) {
        for (int ch = 0; ch <= 1; ++ch) {
            n.MailState[rx] = st;
            n.MailRxBuffer[rx] = 2;
            frame(tx, rx, ch ? MailSt::End + MailSt::CH1 : MailSt::End, SA2);
            ch ? n.LSI_Mail_Rx_End1() : n.LSI_Mail_Rx_End0();
            EXPECT_EQ(n.MailState[rx], MailSt::Idle);
            EXPECT_EQ(n.MailRxBuffer[rx], 0);
        }
    }
}

TEST_F(Mail, PacketsAreStoredOnceAndAcknowledged) {
    receiving(0);
    // The request set the stored sequence to 0, so the first packet carries 1 to count as new.
    packet(0, 1, 0x10);
    EXPECT_EQ(n.MailState[rx], MailSt::Ack);
    EXPECT_EQ(n.MailRxCount[rx], 1);
    n.MailState[rx] = MailSt::Wait;  // the own slot sent the acknowledgement
    packet(0, 1, 0x90);              // a repeat: acknowledged, not stored again
    EXPECT_EQ(n.MailState[rx], MailSt::Ack);
    EXPECT_EQ(n.MailRxCount[rx], 1);
    EXPECT_EQ(n.Chip[rx].Mail[256], 0x10);
    EXPECT_EQ(n.Chip[rx].Mail[264], 0x00);
}

TEST_F(Mail, PacketOutsideTheWaitStateIsIgnored) {
    set16(rx, Reg::MR0CR, MRxCR::RDY);
    request(0);  // state 4: the sending frame has not come yet
    packet(0, 1, 0x10);
    EXPECT_EQ(n.MailState[rx], MailSt::Accept);
    EXPECT_EQ(n.MailRxCount[rx], 0);
    // Back to idle first, as otherwise the request inside receiving() would only restart the
    // time-out and its assertion on the wait state would fail.
    n.MailState[rx] = MailSt::Idle;
    receiving(1);
    packet(0, 1, 0x10);  // channel 0 packet in the channel 1 wait state
    EXPECT_EQ(n.MailState[rx], MailSt::Wait + MailSt::CH1);
}

TEST_F(Mail, LastPacketCompletesTheBufferRegister) {
    struct Case { int ch; int reg; int packets; int low; };
    // The low byte is 0x80 plus the packet count: 8 packets give 0x88 and 32, or 0x20, give 0xA0.
    const Case cases[] = {
        {0, Reg::MR0CR, 1, 0x81}, {1, Reg::MR1CR, 1, 0x81}, {0, Reg::MR1CR, 8, 0x88},
        {1, Reg::MR0CR, 32, 0xA0},
    };
    for (const Case& c : cases) {
        n.LSI_Station_Reset(rx);
        // MR0CR is cleared because it is preferred: if it were ready, the rows that use MR1CR
        // would land in the first buffer.
        set16(rx, Reg::MR0CR, 0);
        receiving(c.ch, c.reg);
        const int base = c.reg == Reg::MR0CR ? 256 : 512;
        Byte seq = 1;
        for (int p = 1; p <= c.packets; ++p) {
            // The last packet carries SeqLast whatever its place in the 1, 2, 0 cycle; this mark,
            // not a count, tells the receiver that the mail is complete.
            const Byte sq = p == c.packets ? MailGeom::SeqLast : seq;
            n.IntEventLow[rx] = 0;
            packet(c.ch, sq, static_cast<Byte>(8 * p));
            // Stands for the station's own slot, which sends the acknowledgement and returns to
            // waiting. Without it the next packet would be ignored.
            n.MailState[rx] = static_cast<Byte>(MailSt::Wait + (c.ch ? MailSt::CH1 : 0));
            seq = seq == 2 ? 0 : static_cast<Byte>(seq + 1);
        }
        EXPECT_EQ(r16(rx, c.reg), (SA1 << 8) | c.low);
        EXPECT_EQ(n.IntEventLow[rx], IntLow::MAILRX);
        EXPECT_EQ(n.MailRxBuffer[rx], 0);
        // Packet p holds 8p to 8p+7, so byte i of the buffer is 8 + i cut to a byte: i = 18 lies
        // in packet 3 and is 26. Packet 32 starts at 256, which wraps to 0.
        for (int i = 0; i < 8 * c.packets; ++i) ASSERT_EQ(n.Chip[rx].Mail[base + i], static_cast<Byte>(8 + i));
    }
}

// The receiver stores a packet only while it holds fewer than 32: a further
// new-sequence packet is acknowledged, never written past the buffer.
TEST_F(Mail, NoPacketIsStoredBeyondThirtyTwo) {
    for (int reg : {Reg::MR0CR, Reg::MR1CR}) {
        n.LSI_Station_Reset(rx);
        std::memset(n.Chip[rx].Mail, 0x5A, sizeof n.Chip[rx].Mail);
        receiving(0, reg);
        const int base = reg == Reg::MR0CR ? 256 : 512;
        Byte seq = 1;
        for (int p = 1; p <= 34; ++p) {  // two packets too many, none the last
            // Packets 33 and 34 have new sequence numbers too, so only the limit of 32 keeps them
            // out. They are still acknowledged, as the state check below demands.
            packet(0, seq, 0xC0);
            EXPECT_EQ(n.MailState[rx], MailSt::Ack);
            n.MailState[rx] = MailSt::Wait;
            seq = seq == 2 ? 0 : static_cast<Byte>(seq + 1);
        }
        EXPECT_EQ(n.MailRxCount[rx], 32);
        EXPECT_EQ(n.MailRxOffset[rx], base + 256);
        // MRB0 receiving leaves MRB1 alone, and MRB1 ends at the image's end.
        if (base == 256) {
            for (int i = 512; i < 768; ++i) ASSERT_EQ(n.Chip[rx].Mail[i], 0x5A) << i;
        }
        for (int i = 0; i < 256; ++i) ASSERT_EQ(n.Chip[rx].Mail[i], 0x5A) << i;  // MSB untouched
        // A last packet that finds the buffer full still completes the register, with 0x80 plus
        // 32, but its data is dropped: the final byte stays 0xC7, the eighth byte of packet 32.
        packet(0, MailGeom::SeqLast, 0xE0);
        EXPECT_EQ(n.RegL(rx, reg), 0xA0);
        EXPECT_EQ(n.Chip[rx].Mail[base + 255], 0xC7);
    }
}

TEST_F(Mail, ReceiveTimeoutAtTheFifthOwnSlot) {
    n.MailState[rx] = MailSt::Accept;
    n.MailRxBuffer[rx] = 1;
    n.CurStation = rx;
    // Four own slots pass without effect, since the counter starts at 0; the fifth call ends the
    // reception and releases the buffer.
    for (int i = 1; i <= 4; ++i) {
        n.LSI_Mail_Receive_Timeout();
        EXPECT_EQ(n.MailState[rx], MailSt::Accept) << i;
    }
    n.LSI_Mail_Receive_Timeout();
    EXPECT_EQ(n.MailState[rx], MailSt::Idle);
    EXPECT_EQ(n.MailRxBuffer[rx], 0);
}

// ---- Sender ---------------------------------------------------------------------

TEST_F(Mail, AcceptStartsThePackets) {
    for (int ch = 0; ch <= 1; ++ch) {
        for (int size : {1, 5}) {
            requesting(size, ch);
            n.MailTxPacket[tx] = 7;
            n.MailTxOffset[tx] = 48;
            n.MailReplyWait[tx] = 3;
            accept(ch);
            EXPECT_EQ(n.MailState[tx], MailSt::Sending + (ch ? MailSt::CH1 : 0));
            EXPECT_EQ(n.MailTxPacket[tx], 1);
            EXPECT_EQ(n.MailTxOffset[tx], 0);
            // With one packet the first is also the last, so it starts with SeqLast instead of 1.
            EXPECT_EQ(n.MailTxSeq[tx], size == 1 ? MailGeom::SeqLast : 1);
            EXPECT_EQ(n.MailReplyWait[tx], 0);
        }
    }
}

TEST_F(Mail, StrayAcceptRestartsASend) {
    requesting(4);
    // An accept is not ignored while sending: packet 3 at offset 16 falls back to packet 1 at
    // offset 0.
    n.MailState[tx] = MailSt::Sending;
    n.MailTxPacket[tx] = 3;
    n.MailTxOffset[tx] = 16;
    accept(0);
    EXPECT_EQ(n.MailTxPacket[tx], 1);
    EXPECT_EQ(n.MailTxOffset[tx], 0);
}

TEST_F(Mail, AcknowledgementsWalkTheSequence) {
    requesting(7);
    accept(0);
    std::vector<int> seqs{n.MailTxSeq[tx]};
    std::vector<int> offsets{n.MailTxOffset[tx]};
    // Six acknowledgements bring up packets 2 to 7. The sequence cycles 1, 2, 0 and ends with 3,
    // SeqLast, on the seventh, while the offset grows by 8 a packet, to 48.
    for (int i = 0; i < 6; ++i) {
        ack(0);
        seqs.push_back(n.MailTxSeq[tx]);
        offsets.push_back(n.MailTxOffset[tx]);
        EXPECT_EQ(n.MailState[tx], MailSt::Sending);
    }
    EXPECT_EQ(seqs, (std::vector<int>{1, 2, 0, 1, 2, 0, 3}));
    EXPECT_EQ(offsets, (std::vector<int>{0, 8, 16, 24, 32, 40, 48}));
    n.MailElapsed[tx] = 300;
    ack(0);  // the last packet acknowledged
    EXPECT_EQ(n.MailState[tx], MailSt::End);
    EXPECT_EQ(r16(tx, Reg::MSCR), 0x1007);  // SEND and failure clear, destination stays
    EXPECT_EQ(r16(tx, Reg::MSRR), 300);
    EXPECT_EQ(r16(tx, Reg::MESR), 0);
}

TEST_F(Mail, ChannelOneAcknowledgementEndsInItsEndState) {
    requesting(1, 1);
    accept(1);
    ack(1);
    EXPECT_EQ(n.MailState[tx], MailSt::End + MailSt::CH1);
}

TEST_F(Mail, RefusalFailsWithMesrExactlyOne) {
    for (int ch = 0; ch <= 1; ++ch) {
        requesting(4, ch);
        // An earlier error code, to show that a refusal overwrites MESR: merging the bits would
        // leave 0x0025.
        set16(tx, Reg::MESR, 0x0024);
        n.MailElapsed[tx] = 0x0123;
        frame(rx, tx, ch ? MailSt::Refuse + MailSt::CH1 : MailSt::Refuse, SA1);
        ch ? n.LSI_Mail_Tx_Refuse1() : n.LSI_Mail_Tx_Refuse0();
        EXPECT_EQ(n.MailState[tx], MailSt::End + (ch ? MailSt::CH1 : 0));
        // From 0x5004, SEND (0x40 in the high byte) is cleared and the failure bit 0x80 set;
        // destination 16 and size 4 remain.
        EXPECT_EQ(r16(tx, Reg::MSCR), 0x9004);
        EXPECT_EQ(r16(tx, Reg::MESR), MESR::REFUSED);
        EXPECT_EQ(r16(tx, Reg::MSRR), 0x0123);
    }
}

TEST_F(Mail, SendTimeouts) {
    struct Case {
        const char* what;
        Byte state;
        int replyWait, limit, elapsed;
        Byte stateAfter;
        int mesr;
    };
    // The reply counter is raised by one and the send fails at 5, so 3 becomes 4 and passes while
    // 4 becomes 5 and ends the send. The time limit fails only when exceeded: 5 against 5 goes on,
    // 6 does not. When both strike, MESR carries both bits.
    const Case cases[] = {
        {"4th slot without answer", MailSt::Request, 3, 100, 5, MailSt::Request, 0},
        {"5th slot without answer", MailSt::Request, 4, 100, 5, MailSt::End, MESR::NOANSWER},
        {"time limit reached, not passed", MailSt::Sending, 0, 5, 5, MailSt::Sending, 0},
        {"time limit passed", MailSt::Sending, 0, 5, 6, MailSt::End, MESR::TIMELIMIT},
        {"both at once", MailSt::Sending + MailSt::CH1, 4, 5, 6, MailSt::End + MailSt::CH1,
         MESR::NOANSWER | MESR::TIMELIMIT},
        {"channel 1 request", MailSt::Request + MailSt::CH1, 4, 100, 5, MailSt::End + MailSt::CH1,
         MESR::NOANSWER},
    };
    for (const Case& c : cases) {
        set16(tx, Reg::MSCR, 0x5004);
        set16(tx, Reg::MESR, 0);
        set16(tx, Reg::MSRR, 0);
        n.MailState[tx] = c.state;
        n.MailReplyWait[tx] = static_cast<Byte>(c.replyWait);
        n.MailLimit[tx] = static_cast<Integer>(c.limit);
        n.MailElapsed[tx] = static_cast<Integer>(c.elapsed);
        n.CurStation = tx;
        n.LSI_Mail_Send_Timeout();
        EXPECT_EQ(n.MailState[tx], c.stateAfter) << c.what;
        EXPECT_EQ(r16(tx, Reg::MESR), c.mesr) << c.what;
        EXPECT_EQ(r16(tx, Reg::MSCR), c.mesr ? 0x9004 : 0x5004) << c.what;
        EXPECT_EQ(r16(tx, Reg::MSRR), c.mesr ? c.elapsed : 0) << c.what;
        EXPECT_EQ(n.MailReplyWait[tx], c.replyWait + 1) << c.what;
    }
}

TEST_F(Mail, SendStartWaitsForAFreeChannelAndDestination) {
    struct Case {
        const char* what;
        int mscrHigh;
        // The busy value is 1 for channel 0, 2 for channel 1 and 3 for both. The lists name the
        // stations talking on a channel; a destination found in either is occupied.
        Byte busy, dest0, src0, dest1, src1;
        Byte state;
    };
    constexpr Byte none = MailGeom::NoStation;
    // A send takes the first free channel, and waits while its destination, SA 16, is at either
    // end of a transfer. In the last row the destination is SA 0, so lists filled with 0 look like
    // a transfer of that station although neither channel is busy. Empty entries must therefore
    // hold NoStation.
    const Case cases[] = {
        {"free", 0x50, 0, none, none, none, none, MailSt::Request},
        {"no request", 0x10, 0, none, none, none, none, MailSt::Idle},
        {"channel 0 busy: channel 1", 0x50, 1, 40, 32, none, none, MailSt::Request + MailSt::CH1},
        {"channel 1 busy: channel 0", 0x50, 2, none, none, 40, 32, MailSt::Request},
        {"both busy", 0x50, 3, 40, 32, 41, 33, MailSt::Idle},
        {"destination receiving on 0", 0x50, 1, 16, 32, none, none, MailSt::Idle},
        {"destination sending on 0", 0x50, 1, 32, 16, none, none, MailSt::Idle},
        {"destination receiving on 1", 0x50, 2, none, none, 16, 32, MailSt::Idle},
        {"destination sending on 1", 0x50, 2, none, none, 32, 16, MailSt::Idle},
        {"lists reset to 0 hold SA 0", 0x40, 0, 0, 0, 0, 0, MailSt::Idle},
    };
    for (const Case& c : cases) {
        n.MailState[tx] = MailSt::Idle;
        set16(tx, Reg::MSCR, (c.mscrHigh << 8) | 4);
        set16(tx, Reg::MSLR, 0x0123);
        n.MailBusy[tx] = c.busy;
        n.BusyDest0[tx] = c.dest0;
        n.BusySrc0[tx] = c.src0;
        n.BusyDest1[tx] = c.dest1;
        n.BusySrc1[tx] = c.src1;
        n.MailElapsed[tx] = 77;
        n.MailReplyWait[tx] = 3;
        n.MailTxSeq[tx] = 0;
        n.CurStation = tx;
        n.LSI_Mail_Send_Start();
        EXPECT_EQ(n.MailState[tx], c.state) << c.what;
        // Time starts at 1, not 0, and the limit is taken from MSLR at this moment. A send that
        // has to wait leaves the counter at 77.
        if (c.state != MailSt::Idle) {
            EXPECT_EQ(n.MailElapsed[tx], 1) << c.what;
            EXPECT_EQ(n.MailLimit[tx], 0x0123) << c.what;
            EXPECT_EQ(n.MailReplyWait[tx], 0) << c.what;
            EXPECT_EQ(n.MailTxSeq[tx], 1) << c.what;
        } else {
            EXPECT_EQ(n.MailElapsed[tx], 77) << c.what;
        }
    }
}

TEST_F(Mail, TrafficNoteChannelByType) {
    struct Case { Byte type; int ch; };
    // Types 1 to 7, 17 and 18 belong to channel 0, and 9 to 15, 19 and 31 to channel 1.
    const Case cases[] = {
        {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {17, 0}, {18, 0},
        {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {19, 1}, {31, 1},
    };
    for (const Case& c : cases) {
        n.MailBusy[3] = 0;
        n.BusySrc0[3] = n.BusyDest0[3] = n.BusySrc1[3] = n.BusyDest1[3] = MailGeom::NoStation;
        frame(tx, 3, c.type, SA2);
        n.LSI_Mail_Traffic_Note();
        EXPECT_EQ(n.MailBusy[3], c.ch ? 2 : 1) << int(c.type);
        EXPECT_EQ(c.ch ? n.BusySrc1[3] : n.BusySrc0[3], SA1) << int(c.type);
        EXPECT_EQ(c.ch ? n.BusyDest1[3] : n.BusyDest0[3], SA2) << int(c.type);
        // The other channel's list must keep its NoStation, or a free channel's entry would later
        // hold up a send.
        EXPECT_EQ(c.ch ? n.BusySrc0[3] : n.BusySrc1[3], MailGeom::NoStation) << int(c.type);
    }
}

// ---- Mail abort -----------------------------------------------------------------------

TEST_F(Mail, AbortDuringASendAndWithoutOne) {
    struct Case { int mscr; int mesr; int mscrAfter; int mesrAfter; };
    // Only a send in progress, SEND set in MSCR, is turned into a failure, and ABORTED is added to
    // error bits already there. Without SEND both registers stay as they are.
    const Case cases[] = {
        {0x5004, 0x00, 0x9004, MESR::ABORTED},
        {0x5004, 0x04, 0x9004, MESR::ABORTED | MESR::TIMELIMIT},
        {0x1004, 0x00, 0x1004, 0x00},
        {0x9004, 0x01, 0x9004, 0x01},
    };
    for (const Case& c : cases) {
        set16(1, Reg::MSCR, c.mscr);
        set16(1, Reg::MESR, c.mesr);
        set16(1, Reg::MSRR, 0x0042);
        set16(1, Reg::MR0CR, 0x10C5);
        set16(1, Reg::MR1CR, 0x1043);
        n.MailState[1] = MailSt::Sending;
        n.MailRxBuffer[1] = 2;
        n.CurStation = 1;
        n.LSI_Mail_Abort();
        EXPECT_EQ(r16(1, Reg::MSCR), c.mscrAfter);
        EXPECT_EQ(r16(1, Reg::MESR), c.mesrAfter);
        EXPECT_EQ(r16(1, Reg::MSRR), 0x0042);
        // Bits 0x80 and 0x40 are cleared, so 0x10C5 becomes 0x1005 and 0x1043 becomes 0x1003; the
        // high byte and the low count stay.
        EXPECT_EQ(r16(1, Reg::MR0CR), 0x1005);
        EXPECT_EQ(r16(1, Reg::MR1CR), 0x1003);
        // An aborted send goes straight to idle, not through the End state used by refusals and
        // time-outs.
        EXPECT_EQ(n.MailState[1], MailSt::Idle);
        EXPECT_EQ(n.MailRxBuffer[1], 0);
    }
}

}  // namespace

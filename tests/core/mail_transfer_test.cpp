// Whole mails on the shipped network, through the host's register writes
// only: sizes 1, 8 and 256 bytes on both channels, every MESR error code,
// the time-outs and the aborts.
#include "HostFixture.h"

using namespace ovr;
using ovr::test::HostNet;
using ovr::test::SA1;
using ovr::test::SA2;
using ovr::test::SA3;

namespace {

constexpr int Cycle = 66;  // clocked ticks of one cycle with FS 63
constexpr int NoSA = 40;   // an address no station has

class MailTransfer : public HostNet {
protected:
    void SetUp() override {
        toRunWithMembers();
        // Mail events on INT2 of every memory-mode station.
        for (int s = 1; s <= 3; ++s) wl(s, Reg::INT2CR, IntLow::MAILRX | IntLow::MAILEND);
    }
    void fillMsb(int s, Byte seed) {
        for (int i = 0; i < 256; ++i) n.Chip[s].Mail[MailBuf::MSB + i] = static_cast<Byte>(seed + 7 * i);
    }
    void arm(int s, int k) { wl(s, k, MRxCR::RDY); }
    // The host's request: size packets to SA dest with time limit mslr.
    void request(int s, int size, int dest, int mslr = 0x1FFF) {
        w16(s, Reg::MSLR, mslr);
        wl(s, Reg::MSCR, size);
        wh(s, Reg::MSCR, MSCR::SEND | dest);
    }
    bool sending(int s) const { return n.RegH(s, Reg::MSCR) & MSCR::SEND; }
    // Until the send of s is over and both stations are idle again.
    int finish(int s, int partner, int max) {
        return stepUntil([&] { return !sending(s) && n.MailState[s] == 0 && n.MailState[partner] == 0; }, max);
    }
    // Watches the frames station s sends while stepping.
    struct Seen {
        bool type[32] = {};
    };
    int finishWatching(int s, int partner, int max, Seen& seen) {
        return stepUntil(
            [&] {
                if (n.TxFlag[s]) seen.type[n.TxType[s] & 31] = true;
                return !sending(s) && n.MailState[s] == 0 && n.MailState[partner] == 0;
            },
            max);
    }
    // Lets station 3 PING an absent station, so that stations 1 and 2 see
    // channel-0 traffic of another pair in the coming cycle.
    void channelZeroTraffic() {
        wl(3, Reg::QCR, QCR::PING | NoSA);
        ASSERT_GT(stepUntil([&] { return n.TxFlag[3] && n.TxType[3] == MailSt::Ping; }, 2 * Cycle), 0);
    }
};

// ---- Complete mails ----------------------------------------------------------------

struct SizeCase {
    int bytes;
    int ch;
    int buffer;  // 0 MRB0, 1 MRB1 (the only one armed)
};

class MailSizes : public MailTransfer, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(MailSizes, ArrivesInTheArmedBuffer) {
    const SizeCase& c = GetParam();
    const int packets = (c.bytes + 7) / 8;
    const int rreg = c.buffer ? Reg::MR1CR : Reg::MR0CR;
    const int base = c.buffer ? MailBuf::MRB1 : MailBuf::MRB0;
    std::memset(n.Chip[2].Mail + MailBuf::MRB0, 0xEE, 512);
    fillMsb(1, 0x31);
    arm(2, rreg);
    if (c.ch) channelZeroTraffic();
    request(1, packets, SA2);
    ASSERT_TRUE(sending(1));

    Seen seen;
    const int ticks = finishWatching(1, 2, (packets + 12) * Cycle, seen);
    ASSERT_GT(ticks, 0);
    // At best one packet per cycle.
    EXPECT_GE(ticks, (packets - 1) * Cycle);

    // The packets rode on the channel's own slot after FS.
    EXPECT_EQ(seen.type[c.ch ? MailSt::Packet1 : MailSt::Packet0], true);
    EXPECT_EQ(seen.type[c.ch ? MailSt::Packet0 : MailSt::Packet1], false);
    EXPECT_EQ(seen.type[c.ch ? MailSt::Request : MailSt::Request + MailSt::CH1], false);

    for (int i = 0; i < 8 * packets; ++i)
        ASSERT_EQ(n.Chip[2].Mail[base + i], n.Chip[1].Mail[MailBuf::MSB + i]) << "byte " << i;
    if (packets < 32) {
        EXPECT_EQ(n.Chip[2].Mail[base + 8 * packets], 0xEE);
    }
    EXPECT_EQ(r16(2, rreg), (SA1 << 8) | MRxCR::RCV | packets);
    EXPECT_EQ(r16(2, c.buffer ? Reg::MR0CR : Reg::MR1CR), 0);  // the other buffer untouched
    if (!c.buffer) {
        for (int i = 0; i < 256; ++i) ASSERT_EQ(n.Chip[2].Mail[MailBuf::MRB1 + i], 0xEE);
    }

    // The sender's result: success, the destination kept, the time taken.
    EXPECT_EQ(r16(1, Reg::MSCR), (SA2 << 8) | packets);
    EXPECT_EQ(r16(1, Reg::MESR), 0);
    EXPECT_GE(r16(1, Reg::MSRR), packets + 2);
    EXPECT_LE(r16(1, Reg::MSRR), ticks / Cycle + 2);
    // Interrupts: received on station 2, send ended on station 1.
    EXPECT_EQ(r16(2, Reg::INT2SR), IntLow::MAILRX);
    EXPECT_EQ(r16(1, Reg::INT2SR), IntLow::MAILEND);
    EXPECT_EQ(n.IntLine[1], IntLineBit::INT2);
    EXPECT_EQ(n.IntLine[2], IntLineBit::INT2);
    // SSR bit 6 shows the received mail until the host clears RCV.
    EXPECT_TRUE(n.RegL(2, Reg::SSR) & SSR::MAIL_RX);
    wl(2, rreg, 0x00);
    steps(1);
    EXPECT_FALSE(n.RegL(2, Reg::SSR) & SSR::MAIL_RX);
}

INSTANTIATE_TEST_SUITE_P(Mail, MailSizes,
                         ::testing::Values(SizeCase{1, 0, 0}, SizeCase{8, 0, 0}, SizeCase{256, 0, 0},
                                           SizeCase{1, 1, 0}, SizeCase{8, 1, 1}, SizeCase{256, 1, 1},
                                           SizeCase{16, 0, 1}),
                         [](const auto& info) {
                             return std::to_string(info.param.bytes) + "bytesCh" + std::to_string(info.param.ch) +
                                    "Mrb" + std::to_string(info.param.buffer);
                         });

TEST_F(MailTransfer, BothBuffersArmedUsesMrb0ThenMrb1) {
    fillMsb(3, 0x10);
    arm(2, Reg::MR0CR);
    arm(2, Reg::MR1CR);
    request(3, 2, SA2);
    ASSERT_GT(finish(3, 2, 20 * Cycle), 0);
    EXPECT_EQ(r16(2, Reg::MR0CR), (SA3 << 8) | 0x82);
    EXPECT_EQ(r16(2, Reg::MR1CR), MRxCR::RDY);
    fillMsb(3, 0x99);
    request(3, 1, SA2);
    ASSERT_GT(finish(3, 2, 20 * Cycle), 0);
    EXPECT_EQ(r16(2, Reg::MR1CR), (SA3 << 8) | 0x81);
    EXPECT_EQ(n.Chip[2].Mail[MailBuf::MRB1], 0x99);
    EXPECT_EQ(n.Chip[2].Mail[MailBuf::MRB0], 0x10);
}

TEST_F(MailTransfer, DisarmIsRefusedWhileTheBufferReceives) {
    fillMsb(1, 0x01);
    arm(2, Reg::MR0CR);
    request(1, 8, SA2);
    ASSERT_GT(stepUntil([&] { return n.MailRxBuffer[2] == 1 && n.MailRxCount[2] >= 2; }, 20 * Cycle), 0);
    wl(2, Reg::MR0CR, 0x00);
    EXPECT_TRUE(n.RegL(2, Reg::MR0CR) & MRxCR::RDY);
    ASSERT_GT(finish(1, 2, 20 * Cycle), 0);
    EXPECT_EQ(r16(2, Reg::MR0CR), (SA1 << 8) | 0x88);
}

// ---- Errors --------------------------------------------------------------------------

TEST_F(MailTransfer, RefusedWithoutAnArmedBuffer) {
    request(1, 4, SA2);
    ASSERT_GT(finish(1, 2, 10 * Cycle), 0);
    EXPECT_EQ(r16(1, Reg::MESR), MESR::REFUSED);
    EXPECT_EQ(r16(1, Reg::MSCR), ((MSCR::FAIL | SA2) << 8) | 4);
    EXPECT_EQ(r16(1, Reg::MSRR), 2);  // the refusal comes before the next own slot
    EXPECT_EQ(r16(1, Reg::INT2SR), IntLow::MAILEND);
    steps(1);
    EXPECT_TRUE(n.RegL(1, Reg::SSR) & SSR::MAIL_ERR);
    // A new request needs the failure cleared through MESR first.
    arm(2, Reg::MR0CR);
    wh(1, Reg::MSCR, MSCR::SEND | SA2);
    EXPECT_FALSE(sending(1));
    wl(1, Reg::MESR, 0);
    wh(1, Reg::MSCR, MSCR::SEND | SA2);
    EXPECT_TRUE(sending(1));
    ASSERT_GT(finish(1, 2, 12 * Cycle), 0);
    EXPECT_EQ(r16(1, Reg::MESR), 0);
}

TEST_F(MailTransfer, NoAnswerAfterTheFifthOwnSlot) {
    request(1, 1, NoSA);
    ASSERT_GT(stepUntil([&] { return !sending(1); }, 10 * Cycle), 0);
    EXPECT_EQ(r16(1, Reg::MESR), MESR::NOANSWER);
    EXPECT_EQ(r16(1, Reg::MSRR), 6);
    EXPECT_EQ(n.TxType[1], MailSt::End);  // the end frame went out in that slot
    EXPECT_EQ(n.MailState[1], MailSt::Idle);
}

TEST_F(MailTransfer, TimeLimitWithoutAnswer) {
    request(1, 1, NoSA, 3);
    ASSERT_GT(stepUntil([&] { return !sending(1); }, 10 * Cycle), 0);
    EXPECT_EQ(r16(1, Reg::MESR), MESR::TIMELIMIT);
    EXPECT_EQ(r16(1, Reg::MSRR), 4);
}

TEST_F(MailTransfer, TimeLimitDuringTheTransferEndsTheReceiverToo) {
    fillMsb(1, 0);
    arm(2, Reg::MR0CR);
    request(1, 32, SA2, 3);
    Seen seen;
    ASSERT_GT(finishWatching(1, 2, 10 * Cycle, seen), 0);
    EXPECT_EQ(r16(1, Reg::MESR), MESR::TIMELIMIT);
    EXPECT_EQ(r16(1, Reg::MSRR), 4);
    EXPECT_TRUE(seen.type[MailSt::End]);
    // The receiver went idle at the end frame; its buffer stays armed, unfilled.
    EXPECT_EQ(n.MailRxBuffer[2], 0);
    EXPECT_EQ(n.RegL(2, Reg::MR0CR) & (MRxCR::RDY | MRxCR::RCV), MRxCR::RDY);
}

TEST_F(MailTransfer, BadRequestsAreRefusedAtOnce) {
    struct Case { int size; int mslr; int mesr; };
    const Case cases[] = {{0, 0x1FFF, MESR::BADSIZE}, {33, 0x1FFF, MESR::BADSIZE}, {4, 0, MESR::NOLIMIT},
                          {0, 0, MESR::BADSIZE | MESR::NOLIMIT}};
    for (const Case& c : cases) {
        wl(1, Reg::MESR, 0);
        request(1, c.size, SA2, c.mslr);
        EXPECT_FALSE(sending(1));
        EXPECT_EQ(r16(1, Reg::MESR), c.mesr);
        EXPECT_TRUE(n.RegH(1, Reg::MSCR) & MSCR::FAIL);
        n.IntEventLow[1] = 0;
        n.CurStation = 1;
        n.LSI_Interrupt_Update();
        EXPECT_EQ(r16(1, Reg::INT2SR), IntLow::MAILEND);  // reported as a send end
        wl(1, Reg::INT2SR, 0xFF);
        // The next update sees the failure bit fall, so the next one rises again.
        wl(1, Reg::MESR, 0);
        n.LSI_Interrupt_Update();
    }
    steps(2 * Cycle);
    EXPECT_EQ(n.MailState[1], MailSt::Idle);
}

TEST_F(MailTransfer, HostStopAbortsTheSendAndTheReceiverTimesOut) {
    fillMsb(1, 0);
    arm(2, Reg::MR0CR);
    wl(1, Reg::INT0CR, IntLow::RUNSTOP);
    request(1, 16, SA2);
    ASSERT_GT(stepUntil([&] { return n.MailState[1] == MailSt::Sending && n.MailRxCount[2] >= 2; }, 20 * Cycle), 0);
    const int msrr = r16(1, Reg::MSRR);
    wh(1, Reg::SCR, 0x00);
    EXPECT_EQ(r16(1, Reg::MESR), MESR::ABORTED);
    EXPECT_EQ(n.RegH(1, Reg::MSCR), MSCR::FAIL | SA2);
    EXPECT_EQ(r16(1, Reg::MSRR), msrr);
    EXPECT_EQ(n.MailState[1], MailSt::Idle);
    // No end frame: the receiver waits 5 of its own slots, then gives up.
    const int ticks = stepUntil([&] { return n.MailState[2] == MailSt::Idle; }, 8 * Cycle);
    ASSERT_GT(ticks, 4 * Cycle);
    EXPECT_LE(ticks, 6 * Cycle);
    EXPECT_EQ(n.MailRxBuffer[2], 0);
    EXPECT_TRUE(n.RegL(2, Reg::MR0CR) & MRxCR::RDY);  // still armed, nothing received
    EXPECT_FALSE(n.RegL(2, Reg::MR0CR) & MRxCR::RCV);
    // The host's stop raised no RUN-stopped event; the send end was reported.
    EXPECT_EQ(r16(1, Reg::INT0SR), 0);
    EXPECT_EQ(r16(1, Reg::INT2SR), IntLow::MAILEND);
}

TEST_F(MailTransfer, FsChangeStopAbortsTheSend) {
    // Station 1 asks for FS 10, which leaves no room for station 3 (blocks 32-35).
    fillMsb(3, 0);
    arm(2, Reg::MR0CR);
    wl(3, Reg::INT0CR, IntLow::RUNSTOP | IntLow::FSCHANGED);
    request(3, 32, SA2);
    ASSERT_GT(stepUntil([&] { return n.MailState[3] == MailSt::Sending; }, 10 * Cycle), 0);
    wl(1, Reg::NFSR, 10);
    ASSERT_EQ(r16(1, Reg::NFSR), 10);
    ASSERT_GT(stepUntil([&] { return !sending(3); }, 2 * Cycle), 0);
    EXPECT_EQ(n.RegH(3, Reg::SCR) & (SCR::FSSTOP | SCR::START), SCR::FSSTOP);
    EXPECT_EQ(r16(3, Reg::MESR), MESR::ABORTED);
    // Unlike the host's stop, this stop is a RUN-stopped event.
    steps(1);
    EXPECT_EQ(r16(3, Reg::INT0SR), IntLow::RUNSTOP | IntLow::FSCHANGED);
}

TEST_F(MailTransfer, ElapsedCountStopsAt32767) {
    // A send that cannot start (both channels busy) counts its own slots.
    set16(1, Reg::MSCR, ((MSCR::SEND | SA2) << 8) | 1);
    n.MailElapsed[1] = 32766;
    for (int i = 0; i < 3; ++i) {
        n.MailBusy[1] = 3;
        n.CurStation = 1;
        n.RegL(1, Reg::SCR) = SA1;
        n.LSI_Own_Slot_Transmit();
        EXPECT_EQ(n.MailState[1], MailSt::Idle);
        EXPECT_EQ(n.MailElapsed[1], 32767);
    }
}

// ---- Busy detection --------------------------------------------------------------------

TEST_F(MailTransfer, PingForAnotherStationCountsAsChannelZeroTraffic) {
    channelZeroTraffic();
    EXPECT_EQ(n.MailBusy[1], 1);
    EXPECT_EQ(n.BusySrc0[1], SA3);
    EXPECT_EQ(n.BusyDest0[1], NoSA);
    EXPECT_EQ(n.MailBusy[2], 1);
}

TEST_F(MailTransfer, ADestinationBusyWithAnotherMailDelaysTheStart) {
    // Station 3 mails station 2; station 1's mail to station 2 waits.
    fillMsb(3, 0x40);
    fillMsb(1, 0x80);
    arm(2, Reg::MR0CR);
    arm(2, Reg::MR1CR);
    request(3, 6, SA2);
    ASSERT_GT(stepUntil([&] { return n.MailState[3] == MailSt::Sending; }, 4 * Cycle), 0);
    request(1, 1, SA2);
    steps(3 * Cycle);
    EXPECT_EQ(n.MailState[1], MailSt::Idle);
    EXPECT_TRUE(sending(1));
    ASSERT_GT(finish(3, 2, 20 * Cycle), 0);
    ASSERT_GT(finish(1, 2, 10 * Cycle), 0);
    EXPECT_EQ(r16(2, Reg::MR0CR), (SA3 << 8) | 0x86);
    EXPECT_EQ(r16(2, Reg::MR1CR), (SA1 << 8) | 0x81);
    EXPECT_EQ(n.Chip[2].Mail[MailBuf::MRB1], 0x80);
}

TEST_F(MailTransfer, DestinationReplacedDuringASend) {
    fillMsb(1, 0x20);
    arm(2, Reg::MR0CR);
    arm(3, Reg::MR0CR);
    request(1, 6, SA2);
    ASSERT_GT(stepUntil([&] { return n.MailState[1] == MailSt::Sending && n.MailRxCount[2] >= 1; }, 20 * Cycle), 0);
    wh(1, Reg::MSCR, SA3);  // no new request, but the packets now name SA 32
    EXPECT_EQ(n.RegH(1, Reg::MSCR), MSCR::SEND | SA3);
    // Station 2 no longer gets packets; station 1 no longer gets answers.
    ASSERT_GT(stepUntil([&] { return !sending(1); }, 12 * Cycle), 0);
    EXPECT_EQ(r16(1, Reg::MESR), MESR::NOANSWER);
    EXPECT_FALSE(n.RegL(2, Reg::MR0CR) & MRxCR::RCV);
}

}  // namespace

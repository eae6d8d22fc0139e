// A long run of the shipped network with the cable jacks, noise, station
// resets, own-area bytes and host requests changed at random points: every
// counter and index stays in range, and once the disturbances stop the
// network settles and every station in RUN holds the others' own areas.
#include <gtest/gtest.h>

#include <random>

#include "StepHelpers.h"
#include "TestNetwork.h"

using namespace ovr;
using namespace ovr::test;

namespace {

constexpr long SoakTicks = 1'000'000;

const int Sa[5] = {0, 0x00, 0x10, 0x20, 0x30};
const int Own[5] = {0, 4, 4, 4, 1};

std::uint64_t allAreas() {
    std::uint64_t v = 0;
    for (int s = 1; s <= StationCount; ++s) v |= blockRange(Sa[s], Own[s]);
    return v;
}

// The invariants of every tick; the first broken one is reported.
::testing::AssertionResult inRange(const Network& n) {
    auto fail = [](const char* what, int s, int v) {
        return ::testing::AssertionFailure() << what << " of station " << s << " is " << v;
    };
    if (n.ClockPhase < 0 || n.ClockPhase > 3) return fail("ClockPhase", 0, n.ClockPhase);
    if (n.DonaCount < 0 || n.DonaCount > 16) return fail("DonaCount", 4, n.DonaCount);
    const std::uint64_t areas = allAreas();
    for (int s = 1; s <= StationCount; ++s) {
        const int fs = n.RegL(s, Reg::FSR);
        if (fs > 63) return fail("FS", s, fs);
        if (n.RegL(s, Reg::SCR) > fs + 2) return fail("cycle counter", s, n.RegL(s, Reg::SCR));
        if (n.RxFrom[s] < 0 || n.RxFrom[s] > 5) return fail("RxFrom", s, n.RxFrom[s]);
        if (n.TxFlag[s] && n.TxAddr[s] > 63) return fail("sent block", s, n.TxAddr[s]);
        if (n.StartCount[s] < 0 || n.StartCount[s] > 82) return fail("StartCount", s, n.StartCount[s]);
        if (n.CallCount[s] < 0 || (n.CallCount[s] > n.StationSA[s] + 83 && n.CallCount[s] != 255))
            return fail("CallCount", s, n.CallCount[s]);
        if (n.BreakCount[s] < 0 || n.BreakCount[s] > n.StationSA[s] + 83) return fail("BreakCount", s, n.BreakCount[s]);
        if (n.NoFrameCount[s] < 0 || n.NoFrameCount[s] > 33) return fail("NoFrameCount", s, n.NoFrameCount[s]);
        if (n.FsChangeGuard[s] > 64) return fail("FsChangeGuard", s, n.FsChangeGuard[s]);
        // Only blocks that stations send can become members.
        if (slot(n, s, Slot::MFR) & ~areas) return fail("MFR outside the own areas", s, 0);
        const int phase = n.RegH(s, Reg::SCR) & 0x0F;
        if (phase != 0 && phase != 1 && phase != 3 && phase != 5 && phase != 9) return fail("phase", s, phase);
        if (s == IoStation) continue;
        // Mail offsets stay within their buffers.
        const int rx = n.MailRxOffset[s];
        if (n.MailRxBuffer[s] == 1 && (rx < MailBuf::MRB0 || rx > MailBuf::MRB0 + 256)) return fail("MRB0 offset", s, rx);
        if (n.MailRxBuffer[s] == 2 && (rx < MailBuf::MRB1 || rx > MailBuf::MRB1 + 256)) return fail("MRB1 offset", s, rx);
        if (n.MailRxBuffer[s] < 0 || n.MailRxBuffer[s] > 2) return fail("MailRxBuffer", s, n.MailRxBuffer[s]);
        if (n.MailRxCount[s] > 32) return fail("MailRxCount", s, n.MailRxCount[s]);
        const Byte st = n.MailState[s];
        if ((st == MailSt::Sending || st == (MailSt::Sending | MailSt::CH1)) && (n.RegH(s, Reg::MSCR) & MSCR::SEND) &&
            (n.MailTxOffset[s] < 0 || n.MailTxOffset[s] > 248))
            return fail("MailTxOffset", s, n.MailTxOffset[s]);
        if (st > MailSt::Ping || st == MailSt::CH1) return fail("MailState", s, st);
    }
    return ::testing::AssertionSuccess();
}

// The host's start of a memory-mode station that is not started.
void hostStart(Network& n, int s) {
    if (!(n.RegH(s, Reg::SCR) & SCR::START)) n.LSI_Reg16_Write_High(s, Reg::SCR, SCR::START);
}

}  // namespace

TEST(Soak, MillionTicksWithDisturbancesThenSettle) {
    TestNetwork t(shippedSettings(), 4242);
    Network& n = *t;
    std::mt19937 gen(20240611);
    auto chance = [&gen](unsigned oneIn) { return gen() % oneIn == 0; };
    auto pick = [&gen](int lo, int hi) { return lo + static_cast<int>(gen() % static_cast<unsigned>(hi - lo + 1)); };
    long heldUntil[5] = {};
    // What the run went through, so that it stays a test of the whole cycle.
    long sentType[32] = {};
    long mailsReceived = 0, fsStops = 0, timeOuts = 0, runTicks = 0;

    long unpluggedUntil[6] = {};
    long noiseUntil = 0;
    for (long tick = 0; tick < SoakTicks; ++tick) {
        // Disturbances that last a while: a pulled jack, a held noise button,
        // a held RESET.
        if (chance(5000)) {
            const int j = pick(0, 5);
            n.JackPlugged[j] = VbFalse;
            unpluggedUntil[j] = tick + pick(0, 20000);
        }
        for (int j = 0; j < 6; ++j) {
            if (!n.JackPlugged[j] && tick >= unpluggedUntil[j]) n.JackPlugged[j] = VbTrue;
        }
        if (chance(20000)) n.NoiseBurst = VbTrue;
        if (chance(20000)) {
            n.NoiseHeld = VbTrue;
            noiseUntil = tick + pick(0, 5000);
        }
        if (n.NoiseHeld && tick >= noiseUntil) n.NoiseHeld = VbFalse;
        if (chance(25000)) {
            const int s = pick(1, 4);
            n.ResetHeld[s] = VbTrue;
            n.LSI_Station_Reset(s);
            heldUntil[s] = tick + pick(0, 300);
        }
        for (int s = 1; s <= StationCount; ++s) {
            if (n.ResetHeld[s] && tick >= heldUntil[s]) n.ResetHeld[s] = VbFalse;
        }
        // Data: own-area bytes and the IO board's inputs.
        if (chance(300)) {
            const int s = pick(1, 3);
            n.Chip[s].GM[8 * Sa[s] + pick(0, 8 * Own[s] - 1)] = static_cast<Byte>(gen());
        }
        if (chance(2000)) {
            n.PiSwitch[pick(0, 3)] = static_cast<Byte>(gen());
            n.Hard_B4_PIO_CHANGE();
        }
        // Host requests: start, stop, FS change, PING, receive buffers, mail.
        if (chance(3000)) hostStart(n, pick(1, 3));
        if (chance(60000)) n.LSI_Reg16_Write_High(pick(1, 3), Reg::SCR, 0);
        if (chance(8000)) n.LSI_Reg16_Write_Low(pick(1, 3), Reg::NFSR, static_cast<Byte>(pick(0, 63)));
        if (chance(1500)) n.LSI_Reg16_Write_Low(pick(1, 3), Reg::QCR, static_cast<Byte>(QCR::PING | Sa[pick(1, 4)]));
        if (chance(1000)) n.LSI_Reg16_Write_Low(pick(1, 3), pick(0, 1) ? Reg::MR0CR : Reg::MR1CR, MRxCR::RDY);
        if (chance(1000)) {
            const int s = pick(1, 3);
            n.LSI_Reg16_Write_Low(s, Reg::MESR, 0);
            n.LSI_Reg16_Write_Low(s, Reg::MSCR, static_cast<Byte>(pick(1, 32)));
            n.LSI_Reg16_Write_High(s, Reg::MSCR, static_cast<Byte>(MSCR::SEND | Sa[pick(1, 3)]));
        }

        n.LSI_Step();
        ASSERT_TRUE(inRange(n)) << "tick " << tick;
        for (int s = 1; s <= StationCount; ++s) {
            if (n.TxFlag[s]) ++sentType[n.TxType[s] & 31];
            if (s <= 3 && (n.IntEventLow[s] & IntLow::MAILRX)) ++mailsReceived;
            fsStops += (n.RegH(s, Reg::SCR) & SCR::FSSTOP) != 0;
            timeOuts += (n.RegH(s, Reg::SCR) & SCR::TOSTOP) != 0;
            runTicks += (n.RegH(s, Reg::SCR) & SCR::RUN) != 0;
        }
    }
    EXPECT_GT(runTicks, SoakTicks);  // more than one station in RUN on average
    EXPECT_GT(sentType[Frame::Call], 0);
    EXPECT_GT(sentType[Frame::Break], 0);
    EXPECT_GT(sentType[Frame::FsChange], 0);
    EXPECT_GT(sentType[Frame::Ping], 0);
    EXPECT_GT(sentType[Frame::Packet0], 0);
    EXPECT_GT(sentType[Frame::Packet1], 0);
    EXPECT_GT(mailsReceived, 0);
    EXPECT_GT(fsStops, 0);
    EXPECT_GT(timeOuts, 0);

    // The disturbances stop: cable plugged, no noise, no RESET held, FS
    // requests withdrawn and every memory-mode station started afresh.
    for (Flag& j : n.JackPlugged) j = VbTrue;
    n.NoiseHeld = VbFalse;
    n.NoiseBurst = VbFalse;
    for (int s = 1; s <= StationCount; ++s) n.ResetHeld[s] = VbFalse;
    for (int s = 1; s <= 3; ++s) {
        n.LSI_Reg16_Write_High(s, Reg::SCR, 0);
        n.LSI_Reg16_Write_High(s, Reg::SCR, SCR::START);
    }
    for (int i = 0; i < 3000; ++i) {
        n.LSI_Step();
        ASSERT_TRUE(inRange(n)) << "settling tick " << i;
    }

    int inRun = 0;
    for (int s = 1; s <= StationCount; ++s) {
        EXPECT_EQ(n.RegH(s, Reg::SCR) & 0x0F, SCR::PhaseRun) << s;
        inRun += (n.RegH(s, Reg::SCR) & SCR::RUN) != 0;
    }
    EXPECT_EQ(inRun, StationCount);
    for (int s = 1; s <= 3; ++s) {
        if (!(n.RegH(s, Reg::SCR) & SCR::RUN)) continue;
        for (int o = 1; o <= StationCount; ++o) {
            if (o == s || !(n.RegH(o, Reg::SCR) & SCR::RUN)) continue;
            for (int a = 8 * Sa[o]; a < 8 * (Sa[o] + Own[o]); ++a)
                ASSERT_EQ(n.Chip[s].GM[a], n.Chip[o].GM[a]) << "station " << s << " holds " << o << " at " << a;
        }
        EXPECT_EQ(slot(n, s, Slot::MFR), allAreas()) << s;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(n.PioOut[i], n.Chip[1].GM[i]);  // DOSA 00
}

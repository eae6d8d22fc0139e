// The IO-mode station (station 4): its RUN transmit, its reception with the
// output pins, and its cycle work with the automatic start.
#include "Network.h"
#include "Set64.h"

namespace ovr {

namespace {

constexpr Byte LfsBit = 0x80;         // IoInput byte 4: LFS latched at reset
constexpr int LfsByte = 4;
constexpr Byte DohlBit = 0x01;        // IoInput byte 5: outputs from bytes 4-7
constexpr int DohlByte = 5;
constexpr Byte LfsParam = 35;         // LFS, IO sender and network flag
constexpr Byte IoSenderParam = 0x02;  // parameter bit 1: an IO-mode sender
constexpr Byte NetParamBit = 0x20;
constexpr Byte NetFlagValue = 64;
constexpr Byte WasRunValue = 255;
constexpr Integer NoFrameLimit = 32;  // stopped at the 33rd silent boundary
constexpr Integer DonaLimit = 16;     // DONA off at the 17th boundary without DOSA

}  // namespace

void Network::LSI_IO_Run_Transmit() {
    const int s = IoStation;
    if (RegL(s, Reg::SCR) != StationSA[s]) return;
    TxType[s] = Frame::Own;
    TxFs[s] = RegL(s, Reg::FSR);
    TxAddr[s] = StationSA[s];
    TxParam[s] = (IoInput[LfsByte] & LfsBit) ? LfsParam
                                               : static_cast<Byte>((NetFlag[s] / 2) | IoSenderParam);
    LSI_Frame_Send();
}

void Network::LSI_IO_Frame_Receive() {
    const int s = IoStation;

    // 1-3. A frame that reached the station alone, at its own speed.
    if (!latchReceivedFrame(s)) return;
    const int r = RxSrc;
    const int bb = RxBlockByte;
    const Byte bit = RxBitMask;

    // 4.
    NoFrameCount[s] = 0;

    const bool cycleFrame = RxType < Frame::CycleLimit;
    Byte& scrH = RegH(s, Reg::SCR);

    // 5, 6. Received and linked.
    if (cycleFrame) Slot64(s, Slot::RFR)[bb] |= bit;
    if (cycleFrame && (scrH & SCR::RUN)) {
        const std::uint64_t own = Set64Load(OwnBitmap[s]);
        if ((own & Set64Load(TxRecvSet[r])) == own) Slot64(s, Slot::LFR)[bb] |= bit;
    }

    // 7. Network flag.
    if ((RxType == Frame::Own || RxType == Frame::Call) && (RxParam & NetParamBit) == NetParamBit &&
        !(scrH & SCR::NET)) {
        scrH |= SCR::NET;
        NetFlag[s] = NetFlagValue;
    }

    // 8. Re-synchronise in every phase but RUN.
    if (cycleFrame && (scrH & 0x0F) != SCR::PhaseRun) {
        RegL(s, Reg::SCR) = TxAddr[r];
        RegL(s, Reg::FSR) = TxFs[r];
    }

    // 9. Outputs from any frame of the DOSA block.
    if (TxAddr[r] == DoSaSwitch) {
        DonaCount = 0;
        if (!LedDONA) Hard_B4_DONA_ON();
        const int from = 4 * (IoInput[DohlByte] & DohlBit);
        bool changed = false;
        for (int i = 0; i < 4; ++i) {
            const Byte v = TxData[r][i + from];
            if (PioOut[i] != v) changed = true;
            PioOut[i] = v;
        }
        if (changed) Hard_B4_PIO_CHANGE();
    }

    const int lastOwn = OwnAreaEnd[s] - 1;

    // 10. FS change: no guard, no event, no mail.
    if (RxType == Frame::FsChange) {
        RegL(s, Reg::SCR) = TxAddr[r];
        if (RegL(s, Reg::FSR) != TxFs[r]) {
            RegL(s, Reg::FSR) = TxFs[r];
            if (RegL(s, Reg::FSR) < lastOwn) scrH = static_cast<Byte>((scrH & SCR::NET) | SCR::FSSTOP);
        }
    }

    // 11. PING to this station: the lamp only.
    if (RxType == Frame::Ping && (RxParam & QCR::ADDR) == StationSA[s] && !LedPING[s]) Hard_B_PING_ON(s);

    // 12. Phase moves.
    if (cycleFrame) {
        if ((scrH & 0x0F) == SCR::PhaseStart) HeardFrame[s] = VbTrue;
        if ((scrH & 0x0F) == SCR::PhaseCall) scrH = TxFs[r] < lastOwn ? SCR::PhaseBreak : SCR::PhaseRun;
        if ((scrH & 0x0F) == SCR::PhaseBreak && RegL(s, Reg::FSR) >= lastOwn) scrH = SCR::PhaseRun;
    }
}

void Network::LSI_IO_Cycle() {
    const int s = IoStation;
    Byte& scrH = RegH(s, Reg::SCR);

    // 1. Leaving RUN clears the membership.
    if (scrH & SCR::RUN) {
        WasRun[s] = WasRunValue;
    } else {
        const bool wasRun = WasRun[s] == WasRunValue;
        WasRun[s] = 0;
        if (wasRun) {
            Set64Store(LinkHistory1[s], 0);
            Set64Store(LinkHistory2[s], 0);
            Set64Store(Slot64(s, Slot::MFR), 0);
            if (LedMON[s]) Hard_B_MON_OFF(s);
        }
    }

    // 2.
    if (ResetHeld[s]) return;

    // 3. The cycle boundary.
    if (RegL(s, Reg::SCR) == StationSA[s]) {
        Byte* mfrP = Slot64(s, Slot::MFR);
        Byte* rfrP = Slot64(s, Slot::RFR);
        Byte* lfrP = Slot64(s, Slot::LFR);
        const std::uint64_t h1 = Set64Load(LinkHistory1[s]);
        const std::uint64_t h2 = Set64Load(LinkHistory2[s]);
        const std::uint64_t lfr = Set64Load(lfrP);
        const std::uint64_t mfr = (h1 | h2 | lfr) & ((h1 & h2 & lfr) | Set64Load(mfrP));
        Set64Store(mfrP, mfr);
        Set64Store(LinkHistory2[s], h1);
        Set64Store(LinkHistory1[s], lfr);

        if (mfr & Set64Load(OwnBitmapInv[s])) {
            if (!LedMON[s]) Hard_B_MON_ON(s);
        } else if (LedMON[s]) {
            Hard_B_MON_OFF(s);
        }

        const std::uint64_t own = Set64Load(OwnBitmap[s]);
        Set64Store(LastRecvSet[s], Set64Load(rfrP));
        Set64Store(rfrP, own);
        Set64Store(lfrP, (scrH & SCR::START) ? own : 0);

        if (scrH & SCR::RUN) {
            ++NoFrameCount[s];
            if (NoFrameCount[s] > NoFrameLimit) {
                NoFrameCount[s] = 0;
                scrH = static_cast<Byte>((scrH & SCR::NET) | SCR::TOSTOP);
            }
        }

        if (DonaCount < DonaLimit) ++DonaCount;
        else if (LedDONA) Hard_B4_DONA_OFF();
    }

    // 4. The IO station starts itself.
    if (!(scrH & SCR::START)) {
        scrH = SCR::PhaseStart;
        StartCount[s] = 0;
        HeardFrame[s] = VbFalse;
    }
}

}  // namespace ovr

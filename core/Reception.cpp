// Frame reception of the memory-mode stations, and the dispatch of mail
// frames to the mail protocol.
#include <cstring>

#include "Network.h"
#include "Set64.h"

namespace ovr {

namespace {

constexpr Byte NetParamBit = 0x20;     // frame parameter bit 5: the network flag
constexpr Byte NetFlagValue = 64;
constexpr Byte DataChangedValue = 8;
constexpr Byte QcrParamBits = 0x07;   // QCR high: the captured parameter
constexpr Byte RunOrBreak = SCR::RUN | SCR::BREAK;
constexpr Byte StartedOrMonitor = SCR::START | SCR::GMM;

}  // namespace

bool Network::latchReceivedFrame(int s) {
    // Nothing, a collision, or the station's own frame: nothing to take in.
    const int r = RxFrom[s];
    if (r == 0 || r == Frame::Collision || r == s) return false;
    RxSrc = static_cast<Integer>(r);
    RxType = TxType[r];
    RxParam = TxParam[r];
    RxAddr = TxAddr[r];
    RxBlockByte = static_cast<Integer>(RxAddr / 8);
    RxBitMask = LSI_Bit_Mask(RxAddr % 8);
    // Only frames of the station's own speed count.
    return (RegL(r, Reg::BCR) & BCR::BPS) == (RegL(s, Reg::BCR) & BCR::BPS);
}

void Network::LSI_Frame_Receive() {
    const int s = CurStation;

    // 1-3. A frame that reached the station alone, at its own speed.
    if (!latchReceivedFrame(s)) return;
    const int r = RxSrc;
    const int bb = RxBlockByte;
    const Byte bit = RxBitMask;

    // 4.
    NoFrameCount[s] = 0;

    const bool cycleFrame = RxType < Frame::CycleLimit;
    Byte& scrH = RegH(s, Reg::SCR);

    // 5. Received.
    if (cycleFrame) {
        if (RfrLfrUnlocked[s]) Slot64(s, Slot::RFR)[bb] |= bit;
        Slot64(s, Slot::RecvAcc)[bb] |= bit;
    }

    // 6. Linked: the sender received the whole own area in its last cycle.
    if (cycleFrame && (scrH & SCR::RUN)) {
        const std::uint64_t own = Set64Load(OwnBitmap[s]);
        if ((own & Set64Load(TxRecvSet[r])) == own) {
            if (RfrLfrUnlocked[s]) Slot64(s, Slot::LFR)[bb] |= bit;
            Slot64(s, Slot::LinkAcc)[bb] |= bit;
        }
    }

    // 7. Network flag.
    if (!(scrH & SCR::GMM) && (RxType == Frame::Own || RxType == Frame::Call) &&
        (RxParam & NetParamBit) == NetParamBit && !(scrH & SCR::NET)) {
        scrH |= SCR::NET;
        NetFlag[s] = NetFlagValue;
    }

    // 8. Re-synchronise the counter and FS unless in RUN or BREAK.
    if (cycleFrame && (scrH & RunOrBreak) == 0) {
        RegL(s, Reg::SCR) = TxAddr[r];
        RegL(s, Reg::FSR) = TxFs[r];
    }

    // 9. Copy the block into GM, noting a change of a watched block.
    if (cycleFrame && (scrH & StartedOrMonitor) != 0) {
        Byte* block = &Chip[s].GM[8 * TxAddr[r]];
        const bool changed = std::memcmp(block, TxData[r], 8) != 0;
        std::memcpy(block, TxData[r], 8);
        if (changed && (Slot64(s, Slot::DRCR)[bb] & bit)) {
            if (DrfrUnlocked[s]) {
                Slot64(s, Slot::DRFR)[bb] |= bit;
                RegH(s, Reg::SSR) |= SSR::DCHG;
            }
            Slot64(s, Slot::ChangeAcc)[bb] |= bit;
            DataChanged[s] = DataChangedValue;
        }
    }

    const int lastOwn = OwnAreaEnd[s] - 1;

    // 10. FS change, once per sender and cycle, lowest sender first.
    if (RxType == Frame::FsChange && FsChangeGuard[s] < RxAddr + 1) {
        FsChangeGuard[s] = static_cast<Byte>(RxAddr + 1);
        RegL(s, Reg::SCR) = TxAddr[r];
        if (RegL(s, Reg::NFSR) != 0) RegH(s, Reg::SSR) |= SSR::FSCHG;
        if (RegL(s, Reg::FSR) != TxFs[r]) {
            RegL(s, Reg::FSR) = TxFs[r];
            IntEventLow[s] |= IntLow::FSCHANGED;
            if (RegL(s, Reg::FSR) < lastOwn) {
                scrH = static_cast<Byte>((scrH & SCR::NET) | SCR::FSSTOP);
                LSI_Mail_Abort();
            }
        }
    }

    // 11. CALL and BREAK frames seen in RUN.
    if ((scrH & 0x0F) == SCR::PhaseRun) {
        if (RxType == Frame::Call) RegH(s, Reg::SSR) |= SSR::CALLSEEN;
        else if (RxType == Frame::Break) RegH(s, Reg::SSR) |= SSR::BREAKSEEN;
    }

    // 12. PING to this station.
    if (RxType == Frame::Ping && RxParam == StationSA[s]) {
        IntEventHigh[s] |= IntHigh::PING;
        if (!LedPING[s]) Hard_B_PING_ON(s);
    }

    // 13. QCR capture of the named station's own-slot parameter.
    Byte& qcrL = RegL(s, Reg::QCR);
    if ((qcrL & QCR::ARM) && RxType == Frame::Own && RxAddr == (qcrL & QCR::ADDR)) {
        qcrL &= static_cast<Byte>(~QCR::ARM);
        RegH(s, Reg::QCR) = RxParam & QcrParamBits;
    }

    // 14. Phase moves, each on the SCR high byte as the one before left it.
    if (cycleFrame) {
        if ((scrH & 0x0F) == SCR::PhaseStart) HeardFrame[s] = VbTrue;
        if ((scrH & 0x0F) == SCR::PhaseCall) scrH = TxFs[r] < lastOwn ? SCR::PhaseBreak : SCR::PhaseRun;
        if ((scrH & 0x0F) == SCR::PhaseBreak && RegL(s, Reg::FSR) >= lastOwn) scrH = SCR::PhaseRun;
    }

    // 15. Mail.
    LSI_Mail_Dispatch();
}

void Network::LSI_Mail_Dispatch() {
    const int s = CurStation;
    if (!(RegH(s, Reg::SCR) & SCR::RUN)) return;
    if (!(RxType == Frame::Packet0 || RxType == Frame::Packet1 || (RxType & 0x07) != 0)) return;
    if (RxParam != StationSA[s]) {
        LSI_Mail_Traffic_Note();  // another pair's mail
        return;
    }
    switch (RxType) {
    case MailSt::Request: LSI_Mail_Rx_Request0(); break;
    case MailSt::Sending: LSI_Mail_Rx_Sending0(); break;
    case MailSt::End: LSI_Mail_Rx_End0(); break;
    case MailSt::Accept: LSI_Mail_Tx_Accept0(); break;
    case MailSt::Refuse: LSI_Mail_Tx_Refuse0(); break;
    case MailSt::Ack: LSI_Mail_Tx_Ack0(); break;
    case MailSt::Request | MailSt::CH1: LSI_Mail_Rx_Request1(); break;
    case MailSt::Sending | MailSt::CH1: LSI_Mail_Rx_Sending1(); break;
    case MailSt::End | MailSt::CH1: LSI_Mail_Rx_End1(); break;
    case MailSt::Accept | MailSt::CH1: LSI_Mail_Tx_Accept1(); break;
    case MailSt::Refuse | MailSt::CH1: LSI_Mail_Tx_Refuse1(); break;
    case MailSt::Ack | MailSt::CH1: LSI_Mail_Tx_Ack1(); break;
    case Frame::Packet0: LSI_Mail_Rx_Packet0(); break;
    case Frame::Packet1: LSI_Mail_Rx_Packet1(); break;
    default: break;  // 7, 15, PING and BREAK addressed to the station
    }
}

}  // namespace ovr

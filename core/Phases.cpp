// Cycle phases and transmission: what a clocked station does and sends in
// START, CALL, BREAK and RUN.
#include <cstring>

#include "Network.h"

namespace ovr {

namespace {

// START listens this many clocked ticks before it decides.
constexpr Integer StartWait = 82;
// CALL and BREAK send once every SA + CountBase + 2 counting ticks.
constexpr int CountBase = 82;
// CALL begins with this count, so its first frame goes out at once.
constexpr Integer CallFirst = 255;
constexpr Byte CallFs = 63;
constexpr Byte CallParam = 0x1F;
constexpr Byte BreakParam = 31;
constexpr Byte DataParam = 4;      // data frame of a further own block
constexpr Integer ElapsedMax = 32767;

bool isSenderState(Byte st) {
    return st == MailSt::Request || st == MailSt::Sending || st == (MailSt::Request | MailSt::CH1) ||
           st == (MailSt::Sending | MailSt::CH1);
}

bool isReceiverState(Byte st) {
    return (st >= MailSt::Accept && st <= MailSt::Wait) ||
           (st >= (MailSt::Accept | MailSt::CH1) && st <= (MailSt::Wait | MailSt::CH1));
}

}  // namespace

void Network::LSI_Station_Transmit() {
    const int s = CurStation;
    if (s == IoStation) {
        // The IO station's frames carry its current inputs.
        const int sa = RegL(s, Reg::BCR) & BCR::SA;
        std::memcpy(&Chip[s].GM[8 * sa], IoInput, 8);
    }
    switch (RegH(s, Reg::SCR) & 0x0F) {
    case SCR::PhaseStart:
        LSI_Start_Phase();
        break;
    case SCR::PhaseRun:
        if (s == IoStation) LSI_IO_Run_Transmit();
        else LSI_Run_Transmit();
        break;
    case SCR::PhaseCall:
        LSI_Call_Phase();
        break;
    case SCR::PhaseBreak:
        LSI_Break_Phase();
        break;
    default:  // idle or stopped
        StartCount[s] = 0;
        break;
    }
}

void Network::LSI_Start_Phase() {
    const int s = CurStation;
    if (StartCount[s] < StartWait) {
        ++StartCount[s];
        return;
    }
    const int lastOwn = OwnAreaEnd[s] - 1;
    if (HeardFrame[s]) {
        if (RegL(s, Reg::FSR) < lastOwn) {
            RegH(s, Reg::SCR) = SCR::PhaseBreak;
            BreakCount[s] = 0;
        } else {
            RegH(s, Reg::SCR) = SCR::PhaseRun;
        }
    } else {
        RegH(s, Reg::SCR) = SCR::PhaseCall;
        CallCount[s] = CallFirst;
    }
}

void Network::LSI_Call_Phase() {
    const int s = CurStation;
    const int sa = StationSA[s];
    if (CallCount[s] <= sa + CountBase) {
        ++CallCount[s];
        return;
    }
    TxFlag[s] = VbTrue;
    RxFrom[s] = static_cast<Integer>(s);
    TxType[s] = Frame::Call;
    TxAddr[s] = static_cast<Byte>(sa);
    TxFs[s] = CallFs;
    TxParam[s] = StatusParam[s] | CallParam;
    std::memcpy(TxData[s], &Chip[s].GM[8 * sa], 8);
    std::memset(TxRecvSet[s], 0, 8);
    CallCount[s] = 0;
}

void Network::LSI_Break_Phase() {
    const int s = CurStation;
    // Only the two ticks of a cycle after FS count.
    if (RegL(s, Reg::SCR) <= RegL(s, Reg::FSR)) return;
    const int sa = StationSA[s];
    if (BreakCount[s] <= sa + CountBase) {
        ++BreakCount[s];
        return;
    }
    // Data and received set stay as the last frame left them.
    TxFlag[s] = VbTrue;
    RxFrom[s] = static_cast<Integer>(s);
    TxType[s] = Frame::Break;
    TxAddr[s] = static_cast<Byte>(sa);
    TxFs[s] = RegL(s, Reg::FSR);
    TxParam[s] = BreakParam;
    BreakCount[s] = 0;
}

void Network::LSI_Run_Transmit() {
    const int s = CurStation;
    const int c = RegL(s, Reg::SCR);
    const int sa = StationSA[s];
    const int fs = RegL(s, Reg::FSR);
    if (c == sa) {
        LSI_Own_Slot_Transmit();
        return;
    }
    if (c > sa && c < OwnAreaEnd[s]) {
        TxType[s] = Frame::Own;
        TxFs[s] = static_cast<Byte>(fs);
        TxAddr[s] = static_cast<Byte>(c);
        TxParam[s] = DataParam;
        LSI_Frame_Send();
    }
    // The two slots after FS carry the mail packets of channel 0 and 1.
    Byte packetType = 0;
    if (c == fs + 1 && MailState[s] == MailSt::Sending) packetType = Frame::Packet0;
    if (c == fs + 2 && MailState[s] == (MailSt::Sending | MailSt::CH1)) packetType = Frame::Packet1;
    if (packetType == 0) return;
    TxType[s] = packetType;
    TxFs[s] = static_cast<Byte>(fs);
    TxAddr[s] = static_cast<Byte>(sa);
    TxParam[s] = RegH(s, Reg::MSCR) & MSCR::DEST;
    TxSeq[s] = MailTxSeq[s];
    // The packet is taken from MSB; the offset never leaves the send buffer.
    for (int i = 0; i < MailGeom::PacketBytes; ++i)
        TxData[s][i] = Chip[s].Mail[MailBuf::MSB + ((MailTxOffset[s] + i) & 0xFF)];
    TxFlag[s] = VbTrue;
    RxFrom[s] = static_cast<Integer>(s);
}

void Network::LSI_Own_Slot_Transmit() {
    const int s = CurStation;

    // 1. Mail time-outs.
    const Byte st = MailState[s];
    if (isSenderState(st)) LSI_Mail_Send_Timeout();
    else if (isReceiverState(st)) LSI_Mail_Receive_Timeout();

    // 2. New transactions: a mail send before an FS change before a PING.
    if (MailState[s] == MailSt::Idle) {
        LSI_Mail_Send_Start();
        if (MailState[s] == MailSt::Idle) {
            LSI_New_FS_Check();
            if (MailState[s] == MailSt::Idle) LSI_Ping_Check();
        }
    }

    // 3. Own slots of a running send.
    if ((RegH(s, Reg::MSCR) & MSCR::SEND) && MailElapsed[s] < ElapsedMax) ++MailElapsed[s];

    // 4. Start collecting other pairs' mail traffic again.
    BusyDest0[s] = BusySrc0[s] = BusyDest1[s] = BusySrc1[s] = MailGeom::NoStation;
    MailBusy[s] = 0;

    // 5. The own-slot frame; its type is the mail state.
    const Byte state = MailState[s];
    TxType[s] = state;
    TxFs[s] = RegL(s, Reg::FSR);
    TxAddr[s] = StationSA[s];
    if (isSenderState(state) || state == MailSt::End || state == (MailSt::End | MailSt::CH1)) {
        TxParam[s] = RegH(s, Reg::MSCR) & MSCR::DEST;
    } else if (isReceiverState(state)) {
        TxParam[s] = MailPartner[s];
    } else if (state == MailSt::Idle) {
        TxParam[s] = static_cast<Byte>(StatusParam[s] | (NetFlag[s] / 2));
    } else if (state == MailSt::FsChange) {
        TxFs[s] = RegL(s, Reg::NFSR);
        RegL(s, Reg::FSR) = RegL(s, Reg::NFSR);
    } else if (state == MailSt::Ping) {
        TxParam[s] = RegL(s, Reg::QCR) & QCR::ADDR;
    }
    LSI_Frame_Send();

    // 6. States that last one own slot.
    switch (state) {
    case MailSt::End:
    case MailSt::End | MailSt::CH1:
    case MailSt::FsChange:
    case MailSt::Ping:
        MailState[s] = MailSt::Idle;
        break;
    case MailSt::Ack:
        MailState[s] = MailSt::Wait;
        break;
    case MailSt::Ack | MailSt::CH1:
        MailState[s] = MailSt::Wait | MailSt::CH1;
        break;
    default:
        break;
    }
}

void Network::LSI_New_FS_Check() {
    const int s = CurStation;
    if (RegL(s, Reg::NFSR) != 0 && (FsChangeGuard[s] == 0 || StationSA[s] < FsChangeGuard[s]))
        MailState[s] = MailSt::FsChange;
}

void Network::LSI_Ping_Check() {
    const int s = CurStation;
    Byte& q = RegL(s, Reg::QCR);
    if (q & QCR::PING) {
        q &= static_cast<Byte>(~QCR::PING);
        MailState[s] = MailSt::Ping;
    }
}

}  // namespace ovr

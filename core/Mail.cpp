// Mail transfer between the memory-mode stations.
//
// The control messages ride in the type field of the own-slot frames (the
// type is the station's MailState); the packets use the slots FS + 1
// (channel 0) and FS + 2 (channel 1). The handlers below run on CurStation
// and read the frame being received through the receiver latches and the
// sender's frame slot.
#include <cstring>

#include "Network.h"

namespace ovr {

namespace {

// Channel offset of the mail states: 0 for channel 0, CH1 for channel 1.
constexpr Byte chan(int ch) { return ch ? MailSt::CH1 : 0; }

// MSRR := MailElapsed (high byte the elapsed count \ 256).
void storeElapsed(Network& n, int s) {
    // Splits the count across the two register halves: 300 is 0x12C, so the high byte gets 0x01
    // and the low byte 0x2C.
    const int e = n.MailElapsed[s];
    n.RegH(s, Reg::MSRR) = static_cast<Byte>((e >> 8) & 0xFF);
    n.RegL(s, Reg::MSRR) = static_cast<Byte>(e & 0xFF);
}

}  // namespace

// Starts a send only when SEND is set, a channel is free and the destination is not already source
// or destination of a noted transfer. Channel 0 is preferred: MailBusy 0 gives a plain Request,
// MailBusy 1 gives Request + CH1, and 3 means both are taken, so the request stays pending in
// MSCR.
void Network::LSI_Mail_Send_Start() {
    const int s = CurStation;
    const Byte mscrH = RegH(s, Reg::MSCR);
    if (!(mscrH & MSCR::SEND) || MailBusy[s] == 3) return;
    const Byte dest = mscrH & MSCR::DEST;
    if (dest == BusyDest0[s] || dest == BusySrc0[s] || dest == BusyDest1[s] || dest == BusySrc1[s]) return;
    MailState[s] = (MailBusy[s] & 1) ? static_cast<Byte>(MailSt::Request + MailSt::CH1) : MailSt::Request;
    MailElapsed[s] = 1;
    MailLimit[s] = static_cast<Integer>(Reg16Value(s, Reg::MSLR));
    MailReplyWait[s] = 0;
    // Numbering starts at 1 because the receiver presets its last seen number to 0 and would drop
    // a first packet numbered 0 as a repeat.
    MailTxSeq[s] = 1;
}

// Counts calls without an answer; txAccept and txAck set the count back to 0. The fifth call in a
// row aborts the send.
void Network::LSI_Mail_Send_Timeout() {
    const int s = CurStation;
    ++MailReplyWait[s];
    if (MailReplyWait[s] > 4) {
        RegL(s, Reg::MESR) |= MESR::NOANSWER;
        LSI_Mail_Send_Abort();
    }
    // The limit itself is still allowed: with MailLimit 10, an elapsed count of 10 goes on and 11
    // aborts. Both checks run, so MESR can collect both error bits.
    if (MailLimit[s] < MailElapsed[s]) {
        RegL(s, Reg::MESR) |= MESR::TIMELIMIT;
        LSI_Mail_Send_Abort();
    }
}

// ORing in End leaves the channel bit of the state in place. Keeping only DEST in MSCR drops SEND
// as FAIL rises, which LSI_Interrupt_Update turns into the MAILEND event.
void Network::LSI_Mail_Send_Abort() {
    const int s = CurStation;
    MailState[s] |= MailSt::End;
    RegH(s, Reg::MSCR) = static_cast<Byte>((RegH(s, Reg::MSCR) & MSCR::DEST) | MSCR::FAIL);
    storeElapsed(*this, s);
}

// Gives up a reception at the fifth call without progress. Requests, the sending notice and
// accepted packets restart the count. The MR0CR and MR1CR registers are left as they are.
void Network::LSI_Mail_Receive_Timeout() {
    const int s = CurStation;
    ++MailRxWait[s];
    if (MailRxWait[s] == 5) {
        MailState[s] = MailSt::Idle;
        MailRxBuffer[s] = 0;
    }
}

// Records which channel is occupied and by which pair, so that LSI_Mail_Send_Start can pick the
// other channel and avoid busy stations. Packet1 is tested by itself beside the CH1 bit of the
// control messages.
void Network::LSI_Mail_Traffic_Note() {
    const int s = CurStation;
    if (RxType == MailSt::Packet1 || (RxType & MailSt::CH1)) {
        MailBusy[s] |= 2;
        BusySrc1[s] = RxAddr;
        BusyDest1[s] = RxParam;
    } else {
        MailBusy[s] |= 1;
        BusySrc0[s] = RxAddr;
        BusyDest0[s] = RxParam;
    }
}

// ---- Receiver side ----------------------------------------------------------

namespace {

// The wait count restarts even when the station is not idle, so a repeated request keeps a pending
// answer alive without choosing a buffer again. Buffer 0 wins when both are ready; with neither
// ready the answer is Refuse.
void rxRequest(Network& n, int s, int ch) {
    n.MailRxWait[s] = 0;
    if (n.MailState[s] != MailSt::Idle) return;
    n.MailPartner[s] = n.RxAddr;
    const bool rdy0 = n.RegL(s, Reg::MR0CR) & MRxCR::RDY;
    const bool rdy1 = n.RegL(s, Reg::MR1CR) & MRxCR::RDY;
    if (rdy0 || rdy1) {
        n.MailState[s] = static_cast<Byte>(MailSt::Accept + chan(ch));
        if (rdy0) {
            n.MailRxOffset[s] = MailBuf::MRB0;
            n.MailRxBuffer[s] = 1;
        } else {
            n.MailRxOffset[s] = MailBuf::MRB1;
            n.MailRxBuffer[s] = 2;
        }
        n.MailRxCount[s] = 0;
        n.MailRxSeq[s] = 0;
    } else {
        n.MailState[s] = static_cast<Byte>(MailSt::Refuse + chan(ch));
    }
}

// Accept must have been given on the same channel; in other states the notice is ignored.
void rxSending(Network& n, int s, int ch) {
    if (n.MailState[s] != MailSt::Accept + chan(ch)) return;
    n.MailState[s] = static_cast<Byte>(MailSt::Wait + chan(ch));
    n.MailRxWait[s] = 0;
}

// Releases the buffer choice only; a result already written to MR0CR or MR1CR stays readable.
void rxEnd(Network& n, int s) {
    n.MailState[s] = MailSt::Idle;
    n.MailRxBuffer[s] = 0;
}

// The packet is stored before the state becomes Ack. A repeat arriving in the Wait state is
// acknowledged too, although LSI_Mail_Rx_Store skips it, so the sender can move on.
void rxPacket(Network& n, int s, int ch) {
    if (n.MailState[s] != MailSt::Wait + chan(ch)) return;
    n.LSI_Mail_Rx_Store();
    n.MailState[s] = static_cast<Byte>(MailSt::Ack + chan(ch));
    n.MailRxWait[s] = 0;
}

}  // namespace

// Stores the current packet in the chosen buffer and closes the reception on SeqLast. Comparing
// with the previous number is enough to spot a repeat because neighbouring packets carry different
// numbers.
void Network::LSI_Mail_Rx_Store() {
    const int s = CurStation;
    const int src = RxSrc;
    const Byte seq = TxSeq[src];
    if (seq == MailRxSeq[s]) return;  // a repeat of the packet already stored
    // A reception holds at most 32 packets: a further one is acknowledged but
    // not stored, so nothing is written past the buffer in use.
    if (MailRxCount[s] < MailGeom::MaxPackets) {
        std::memcpy(&Chip[s].Mail[MailRxOffset[s]], TxData[src], MailGeom::PacketBytes);
        ++MailRxCount[s];
        MailRxOffset[s] = static_cast<Integer>(MailRxOffset[s] + MailGeom::PacketBytes);
    }
    MailRxSeq[s] = seq;
    if (seq == MailGeom::SeqLast) {
        // Publishes sender, packet count and RCV in the register of the buffer used. The low byte
        // is assigned, not ORed, so RDY goes away and rxRequest will not offer this buffer until
        // RDY is set again.
        const int k = MailRxBuffer[s] == 2 ? Reg::MR1CR : Reg::MR0CR;
        RegH(s, k) = MailPartner[s];
        RegL(s, k) = static_cast<Byte>(MailRxCount[s] | MRxCR::RCV);
        IntEventLow[s] |= IntLow::MAILRX;
        MailRxBuffer[s] = 0;
    }
}

// These entry points bind the shared handlers to CurStation and a channel, so CurStation and the
// receiver latches must be set before the call.
void Network::LSI_Mail_Rx_Request0() { rxRequest(*this, CurStation, 0); }
void Network::LSI_Mail_Rx_Request1() { rxRequest(*this, CurStation, 1); }
void Network::LSI_Mail_Rx_Sending0() { rxSending(*this, CurStation, 0); }
void Network::LSI_Mail_Rx_Sending1() { rxSending(*this, CurStation, 1); }
void Network::LSI_Mail_Rx_End0() { rxEnd(*this, CurStation); }
void Network::LSI_Mail_Rx_End1() { rxEnd(*this, CurStation); }
void Network::LSI_Mail_Rx_Packet0() { rxPacket(*this, CurStation, 0); }
void Network::LSI_Mail_Rx_Packet1() { rxPacket(*this, CurStation, 1); }

// ---- Sender side --------------------------------------------------------------

namespace {

// Resets packet number, offset and sequence to the first packet. When MSCR asks for one packet,
// that first packet already carries SeqLast.
void txAccept(Network& n, int s, int ch) {
    n.MailState[s] = static_cast<Byte>(MailSt::Sending + chan(ch));
    n.MailTxPacket[s] = 1;
    n.MailTxOffset[s] = 0;
    n.MailTxSeq[s] = 1;
    n.MailReplyWait[s] = 0;
    if (n.MailTxPacket[s] == n.RegL(s, Reg::MSCR)) n.MailTxSeq[s] = MailGeom::SeqLast;
}

void txRefuse(Network& n, int s, int ch) {
    n.MailState[s] = static_cast<Byte>(MailSt::End + chan(ch));
    n.RegH(s, Reg::MSCR) = static_cast<Byte>((n.RegH(s, Reg::MSCR) & MSCR::DEST) | MSCR::FAIL);
    // Assignment replaces the earlier error bits in this byte, unlike the timeouts, which add
    // theirs.
    n.RegL(s, Reg::MESR) = MESR::REFUSED;
    storeElapsed(n, s);
}

// An acknowledged SeqLast ends the send: SEND falls without FAIL, which still raises MAILEND.
// Otherwise the next packet is prepared, with numbers running 1, 2, 0, 1 and so on; a four-packet
// mail uses 1, 2, 0, SeqLast.
void txAck(Network& n, int s, int ch) {
    n.MailReplyWait[s] = 0;
    if (n.MailTxSeq[s] == MailGeom::SeqLast) {
        n.MailState[s] = static_cast<Byte>(MailSt::End + chan(ch));
        n.RegH(s, Reg::MSCR) &= MSCR::DEST;
        storeElapsed(n, s);
        return;
    }
    ++n.MailTxPacket[s];
    n.MailTxOffset[s] = static_cast<Integer>(n.MailTxOffset[s] + MailGeom::PacketBytes);
    if (n.MailTxPacket[s] == n.RegL(s, Reg::MSCR))
        n.MailTxSeq[s] = MailGeom::SeqLast;
    else
        n.MailTxSeq[s] = n.MailTxSeq[s] == 2 ? 0 : static_cast<Byte>(n.MailTxSeq[s] + 1);
}

}  // namespace

void Network::LSI_Mail_Tx_Accept0() { txAccept(*this, CurStation, 0); }
void Network::LSI_Mail_Tx_Accept1() { txAccept(*this, CurStation, 1); }
void Network::LSI_Mail_Tx_Refuse0() { txRefuse(*this, CurStation, 0); }
void Network::LSI_Mail_Tx_Refuse1() { txRefuse(*this, CurStation, 1); }
void Network::LSI_Mail_Tx_Ack0() { txAck(*this, CurStation, 0); }
void Network::LSI_Mail_Tx_Ack1() { txAck(*this, CurStation, 1); }

// ---- Abort --------------------------------------------------------------------

void Network::LSI_Mail_Abort() { LSI_Mail_Abort(CurStation); }

// Stops both roles of the station at once. FAIL and ABORTED are set only if a send was pending,
// while the receive side is reset regardless. The masks leave just the COUNT bits in the low
// bytes, and MSRR is not updated here.
void Network::LSI_Mail_Abort(int s) {
    if (RegH(s, Reg::MSCR) & MSCR::SEND) {
        RegH(s, Reg::MSCR) = static_cast<Byte>((RegH(s, Reg::MSCR) & MSCR::DEST) | MSCR::FAIL);
        RegL(s, Reg::MESR) |= MESR::ABORTED;
    }
    MailState[s] = MailSt::Idle;
    RegL(s, Reg::MR0CR) &= MRxCR::COUNT;
    RegL(s, Reg::MR1CR) &= MRxCR::COUNT;
    MailRxBuffer[s] = 0;
}

}  // namespace ovr

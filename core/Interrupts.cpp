// Interrupt lines, read locks and DRFR timing of the memory-mode stations.
//
// Every clocked tick the interrupt update turns the tick's events and the
// status rises since the station's last update into status bits of the three
// lines, drives the lines and decides which registers the pending statuses
// freeze. DRFR runs in periods that end at timing point B.
#include <cstring>

#include "Network.h"

namespace ovr {

namespace {

// Register summary pages the interrupt stop turns to.
constexpr int HintPageInt01 = 4;   // INT0CR / INT1CR
constexpr int HintPageInt2 = 5;    // INT2CR
constexpr int RunModeStop = 1;

}  // namespace

void Network::LSI_Interrupt_Update() {
    const int s = CurStation;
    const Byte ssrL = RegL(s, Reg::SSR);
    const Byte ssrH = RegH(s, Reg::SSR);
    const Byte scrH = RegH(s, Reg::SCR);
    const Byte mscrH = RegH(s, Reg::MSCR);
    Byte& evLow = IntEventLow[s];
    Byte& evHigh = IntEventHigh[s];

    // Rises of the status bits since the last update.
    const Byte lowRise = static_cast<Byte>(ssrL & ~PrevSsrLow[s]);
    const Byte highRise = static_cast<Byte>(ssrH & ~PrevSsrHigh[s]);

    if (lowRise & SSR::MGR_NOMATCH) evLow |= IntLow::MGRNOMATCH;
    if (lowRise & SSR::MGR_INCOMPLETE) evLow |= IntLow::MGRINCOMPLETE;

    if (highRise & (SSR::NEWMEMBER | SSR::MEMBERLOST)) evHigh |= IntHigh::MEMBER;
    if (highRise & SSR::LGR_LINKED) evHigh |= IntHigh::LGRLINKED;
    if (highRise & SSR::LGR_NOTLINKED) evHigh |= IntHigh::LGRNOTLINKED;

    if ((scrH & SCR::RUN) && !(PrevScrHigh[s] & SCR::RUN)) evHigh |= IntHigh::RUNSTART;
    if ((PrevScrHigh[s] & SCR::RUN) && !(scrH & SCR::RUN)) evLow |= IntLow::RUNSTOP;

    if (highRise & SSR::FSCHG) evHigh |= IntHigh::FSNOTICE;
    if (highRise & SSR::CALLSEEN) evHigh |= IntHigh::CALLSEEN;
    if (highRise & SSR::BREAKSEEN) evHigh |= IntHigh::BREAKSEEN;

    // A send ended: SEND fell, or the failure bit rose.
    if ((PrevMscrHigh[s] & MSCR::SEND) && !(mscrH & MSCR::SEND)) evLow |= IntLow::MAILEND;
    if ((mscrH & MSCR::FAIL) && !(PrevMscrHigh[s] & MSCR::FAIL)) evLow |= IntLow::MAILEND;

    const Byte counter = RegL(s, Reg::SCR);
    const bool changed = DataChanged[s] != 0;
    const bool changeOnInt1 = (RegL(s, Reg::INT1CR) & IntLow::DATACHG) != 0;

    // INT0.
    if (counter == RegL(s, Reg::IT0CR) && (RegL(s, Reg::INT0CR) & IntLow::TIMING_A))
        RegL(s, Reg::INT0SR) |= IntLow::TIMING_A;
    if (!changeOnInt1 && counter == RegH(s, Reg::IT0CR) && (RegL(s, Reg::INT0CR) & IntLow::DATACHG) &&
        changed)
        RegL(s, Reg::INT0SR) |= IntLow::DATACHG;
    RegL(s, Reg::INT0SR) |= RegL(s, Reg::INT0CR) & evLow;
    RegH(s, Reg::INT0SR) |= RegH(s, Reg::INT0CR) & evHigh;

    // INT1.
    if (counter == RegL(s, Reg::IT1CR) && (RegL(s, Reg::INT1CR) & IntLow::TIMING_A))
        RegL(s, Reg::INT1SR) |= IntLow::TIMING_A;
    if (changeOnInt1 && counter == RegH(s, Reg::IT1CR) && changed)
        RegL(s, Reg::INT1SR) |= IntLow::DATACHG;
    RegL(s, Reg::INT1SR) |= RegL(s, Reg::INT1CR) & evLow;
    RegH(s, Reg::INT1SR) |= RegH(s, Reg::INT1CR) & evHigh;

    // INT2 has no timing points.
    RegL(s, Reg::INT2SR) |= RegL(s, Reg::INT2CR) & evLow;
    RegH(s, Reg::INT2SR) |= RegH(s, Reg::INT2CR) & evHigh;

    // Lines.
    const Byte old = IntLine[s];
    Byte line = 0;
    if (Reg16Value(s, Reg::INT0SR) != 0) line |= IntLineBit::INT0;
    if (Reg16Value(s, Reg::INT1SR) != 0) line |= IntLineBit::INT1;
    if (Reg16Value(s, Reg::INT2SR) != 0) line |= IntLineBit::INT2;
    IntLine[s] = line;
    if (line != old) Hard_B_INT_SET(s);

    // Read locks.
    const Byte srHigh = RegH(s, Reg::INT0SR) | RegH(s, Reg::INT1SR) | RegH(s, Reg::INT2SR);
    const Byte srLow01 = RegL(s, Reg::INT0SR) | RegL(s, Reg::INT1SR);
    RfrLfrUnlocked[s] = vbFlag(((srHigh & IntHigh::RFRLOCK) | (srLow01 & IntLow::RFRLOCK)) == 0);
    DrfrUnlocked[s] = vbFlag((srLow01 & IntLow::DRFRLOCK) == 0);

    // Interrupt stop: only the step from no active line to an active one.
    if (DefSetBuf().IntStop[s] && old == 0 && line != 0 && frame_) {
        frame_->BaseBoard_TimeScale_Click(RunModeStop);
        frame_->Beep();
        if (frame_->RegHintOpen())
            frame_->RegHint_Set_Tab(line == IntLineBit::INT2 ? HintPageInt2 : HintPageInt01);
    }

    PrevScrHigh[s] = scrH;
    PrevSsrHigh[s] = ssrH;
    PrevSsrLow[s] = ssrL;
    PrevMscrHigh[s] = mscrH;
}

void Network::LSI_DRFR_Timing() {
    const int s = CurStation;
    const Byte counter = RegL(s, Reg::SCR);
    const Byte pointB = (RegL(s, Reg::INT1CR) & IntLow::DATACHG) ? RegH(s, Reg::IT1CR) : RegH(s, Reg::IT0CR);
    if (counter != pointB) return;
    if (!((RegL(s, Reg::INT0SR) | RegL(s, Reg::INT1SR)) & IntLow::DATACHG)) LSI_DRFR_Clear();
    LSI_DRFR_Acc_Clear();
}

void Network::LSI_DRFR_Clear() {
    const int s = CurStation;
    std::memset(Slot64(s, Slot::DRFR), 0, 8);
    RegH(s, Reg::SSR) &= static_cast<Byte>(~SSR::DCHG);
}

void Network::LSI_DRFR_Acc_Clear() {
    const int s = CurStation;
    std::memset(Slot64(s, Slot::ChangeAcc), 0, 8);
    DataChanged[s] = 0;
}

void Network::LSI_DRFR_Latch(int& s) {
    std::memcpy(Slot64(s, Slot::DRFR), Slot64(s, Slot::ChangeAcc), 8);
    RegH(s, Reg::SSR) = static_cast<Byte>((RegH(s, Reg::SSR) & ~SSR::DCHG) | DataChanged[s]);
}

void Network::LSI_Read_Lock_Release(int& s) {
    const Byte srHigh = RegH(s, Reg::INT0SR) | RegH(s, Reg::INT1SR) | RegH(s, Reg::INT2SR);
    const Byte srLow01 = RegL(s, Reg::INT0SR) | RegL(s, Reg::INT1SR);
    if ((srHigh & IntHigh::RFRLOCK) || (srLow01 & IntLow::RFRLOCK)) return;
    RfrLfrUnlocked[s] = VbTrue;
    std::memcpy(Slot64(s, Slot::RFR), Slot64(s, Slot::RecvAcc), 8);
    std::memcpy(Slot64(s, Slot::LFR), Slot64(s, Slot::LinkAcc), 8);
    RegH(s, Reg::SSR) = static_cast<Byte>((RegH(s, Reg::SSR) & ~SSR::LGR_LINKED) | LgrLinked[s]);
}

}  // namespace ovr

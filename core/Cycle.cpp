// Cycle bookkeeping of the memory-mode stations: the LGR group check, the
// membership filter with its lamps and loss counters, the RUN time-out, and
// the per-cycle restart of RFR and LFR.
#include "Network.h"
#include "Set64.h"

namespace ovr {

namespace {

constexpr Byte LgrLinkedValue = SSR::LGR_LINKED;  // what SSR high bit 4 takes
constexpr Byte WasRunValue = 255;
constexpr Integer NoFrameLimit = 33;
constexpr Byte CountMax = 255;

void countUp(Byte& b) {
    if (b != CountMax) ++b;
}

}  // namespace

void Network::LSI_Group_Check(int s) {
    const std::uint64_t lgr = Set64Load(Slot64(s, Slot::LGR));
    const std::uint64_t linked = Set64Load(Slot64(s, Slot::LinkAcc));
    LgrSet[s] = vbFlag(lgr != 0);
    Byte& ssrH = RegH(s, Reg::SSR);
    if (!LgrSet[s]) {
        ssrH &= static_cast<Byte>(~(SSR::LGR_LINKED | SSR::LGR_NOTLINKED));
        return;
    }
    if ((lgr & ~linked) == 0) {
        LgrLinked[s] = LgrLinkedValue;
        if (RfrLfrUnlocked[s]) ssrH |= SSR::LGR_LINKED;
    } else {
        LgrLinked[s] = 0;
        if (RfrLfrUnlocked[s]) ssrH &= static_cast<Byte>(~SSR::LGR_LINKED);
    }
}

void Network::LSI_Station_Cycle() {
    const int s = CurStation;
    Byte& ssrL = RegL(s, Reg::SSR);
    Byte& ssrH = RegH(s, Reg::SSR);
    Byte& scrH = RegH(s, Reg::SCR);
    Byte* mfrP = Slot64(s, Slot::MFR);

    // 1. Mail status into SSR.
    ssrL = static_cast<Byte>((ssrL & ~(SSR::MAIL_ERR | SSR::MAIL_RX)) |
                             (RegL(s, Reg::MESR) != 0 ? SSR::MAIL_ERR : 0) |
                             (((RegL(s, Reg::MR0CR) | RegL(s, Reg::MR1CR)) & MRxCR::RCV) ? SSR::MAIL_RX : 0));

    // 2, 3. Leaving RUN clears the membership.
    const bool inRun = (scrH & SCR::RUN) != 0;
    const std::uint64_t r = inRun ? ~std::uint64_t{0} : 0;
    if (!inRun && WasRun[s] == WasRunValue) {
        Set64Store(LinkHistory1[s], 0);
        Set64Store(LinkHistory2[s], 0);
        Set64Store(mfrP, 0);
        if (LedMON[s]) Hard_B_MON_OFF(s);
    }
    WasRun[s] = inRun ? WasRunValue : 0;
    CycleBoundary = VbFalse;

    // 4, 5. The cycle boundary: counter 0 in monitor mode, else the SA.
    if (ResetHeld[s]) return;
    const int counter = RegL(s, Reg::SCR);
    if ((scrH & SCR::GMM) ? counter != 0 : counter != StationSA[s]) return;

    // 6, 7.
    CycleBoundary = VbTrue;
    if (LgrSet[s]) {
        if (LgrLinked[s] == 0) ssrH |= SSR::LGR_NOTLINKED;
        else ssrH &= static_cast<Byte>(~SSR::LGR_NOTLINKED);
    }

    // 8. Membership: three linked boundaries in, three unlinked out.
    const std::uint64_t l0 = Set64Load(Slot64(s, Slot::LinkAcc));
    const std::uint64_t l1 = Set64Load(LinkHistory1[s]);
    const std::uint64_t l2 = Set64Load(LinkHistory2[s]);
    const std::uint64_t old = Set64Load(mfrP);
    const std::uint64_t mfr = (l0 | l1 | l2) & ((l0 & l1 & l2) | old);
    Set64Store(mfrP, mfr);

    // 9. MFR against the expected group MGR.
    const std::uint64_t mgr = Set64Load(Slot64(s, Slot::MGR));
    const bool mgrSet = mgr != 0;
    const bool same = mfr == mgr;
    const bool covered = (mgr & ~mfr) == 0;
    ssrL = static_cast<Byte>((ssrL & ~(SSR::MGR_NOMATCH | SSR::MGR_INCOMPLETE)) |
                             (!(mgrSet && same) ? SSR::MGR_NOMATCH : 0) |
                             ((!mgrSet || !covered) ? SSR::MGR_INCOMPLETE : 0));

    // 10. Changes among the other stations; the history moves only in RUN.
    const std::uint64_t others = Set64Load(OwnBitmapInv[s]);
    const std::uint64_t otherMembers = mfr & others;
    const std::uint64_t linkLost = ~l0 & l1 & others;
    const std::uint64_t memberLost = ~mfr & old & others;
    const std::uint64_t newMember = ~old & mfr & others;
    Set64Store(LinkHistory2[s], l1 & r);
    Set64Store(LinkHistory1[s], l0 & r);

    // 11. MON lamp.
    if (otherMembers == 0) {
        if (LedMON[s]) Hard_B_MON_OFF(s);
    } else if (!LedMON[s]) {
        Hard_B_MON_ON(s);
    }

    // 12. Link lost.
    if (linkLost != 0) {
        if (!LedLCARE[s]) Hard_B_LCARE_ON(s);
        countUp(RegL(s, Reg::CCTR));
    }

    // 13. Member lost.
    if (memberLost == 0) {
        ssrH &= static_cast<Byte>(~SSR::MEMBERLOST);
    } else {
        IntEventHigh[s] |= IntHigh::MEMBER;
        ssrH |= SSR::MEMBERLOST;
        if (!LedMCARE[s]) Hard_B_MCARE_ON(s);
        countUp(RegH(s, Reg::CCTR));
    }

    // 14. New member.
    if (newMember != 0) {
        IntEventHigh[s] |= IntHigh::MEMBER;
        ssrH |= SSR::NEWMEMBER;
    } else {
        ssrH &= static_cast<Byte>(~SSR::NEWMEMBER);
    }

    // 15. RUN time-out: 33 boundaries without a frame of the own speed.
    if (scrH & SCR::RUN) {
        ++NoFrameCount[s];
        if (NoFrameCount[s] >= NoFrameLimit) {
            NoFrameCount[s] = 0;
            scrH = static_cast<Byte>((scrH & SCR::NET) | SCR::TOSTOP);
            LSI_Mail_Abort();
        }
    }
}

void Network::LSI_Cycle_Latch() {
    const int s = CurStation;
    const std::uint64_t own = Set64Load(OwnBitmap[s]);
    Byte* recvAcc = Slot64(s, Slot::RecvAcc);
    Set64Store(LastRecvSet[s], Set64Load(recvAcc));
    // A monitoring station claims nothing as received.
    const std::uint64_t start = (RegH(s, Reg::SCR) & SCR::GMM) ? 0 : own;
    if (RfrLfrUnlocked[s]) {
        Set64Store(Slot64(s, Slot::RFR), start);
        Set64Store(Slot64(s, Slot::LFR), own);
    }
    Set64Store(recvAcc, start);
    Set64Store(Slot64(s, Slot::LinkAcc), own);
}

}  // namespace ovr

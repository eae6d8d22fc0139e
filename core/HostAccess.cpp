// The host CPU's 16-bit register writes and its GM access through the
// primary and secondary windows, with their read locks and write holds.
#include "Network.h"

namespace ovr {

namespace {

constexpr Byte CountMax = 8;         // read-lock and write-hold counts
constexpr Byte FsMax = 63;
constexpr Byte FsMask = 0x3F;        // NFSR low: an FS 0..63
constexpr Byte MslrHighMask = 0x1F;  // MSLR is 13 bits
constexpr Byte ItMask = 0x7F;        // timing points 0..127
constexpr Byte Int2LowMask = 0xFC;   // INT2 has no timing points
constexpr Byte StatusParamSet = 33;
constexpr Byte W1cSsrHigh = SSR::FSCHG | SSR::CALLSEEN | SSR::BREAKSEEN;
constexpr Byte CctrClear = 0x01;

Byte lineOf(int k) {
    return k == Reg::INT0SR ? IntLineBit::INT0 : k == Reg::INT1SR ? IntLineBit::INT1 : IntLineBit::INT2;
}

int gm(int address) { return address & 0x1FF; }

}  // namespace

// ---- Helpers shared by the byte rules ------------------------------------------

namespace {

// Write 1 to clear on INT0SR, INT1SR or INT2SR; high selects the byte.
void statusClear(Network& n, int s, int k, bool high, Byte v) {
    if (!high && k != Reg::INT2SR) {
        const int other = k == Reg::INT0SR ? Reg::INT1SR : Reg::INT0SR;
        if ((v & IntLow::DATACHG) && (n.RegL(s, k) & IntLow::DATACHG) && !(n.RegL(s, other) & IntLow::DATACHG))
            n.LSI_DRFR_Latch(s);
    }
    if (high)
        n.RegH(s, k) &= static_cast<Byte>(~v);
    else if (k == Reg::INT2SR)
        n.RegL(s, k) &= static_cast<Byte>(Int2LowMask & ~v);
    else
        n.RegL(s, k) &= static_cast<Byte>(~v);
    if (n.Reg16Value(s, k) == 0) {
        n.IntLine[s] &= static_cast<Byte>(~lineOf(k));
        n.Hard_B_INT_SET(s);
    }
    n.LSI_Read_Lock_Release(s);
}

// Receive-buffer rule of MR0CR (buffer 1) and MR1CR (buffer 2).
void rxBufferWrite(Network& n, int s, int k, int buffer, Byte v) {
    Byte& r = n.RegL(s, k);
    if (r & MRxCR::RDY) {
        if (n.MailRxBuffer[s] == buffer || (v & MRxCR::RDY)) return;
        r &= MRxCR::COUNT;
    } else {
        if (!(v & MRxCR::RCV)) r &= static_cast<Byte>(~MRxCR::RCV);
        if (v & MRxCR::RDY) r = static_cast<Byte>((r & MRxCR::COUNT) | MRxCR::RDY);
    }
}

// A read-lock or write-hold count is taken only once the last one ran out.
void countWrite(Byte& r, Byte v) {
    if (r == 0) r = v <= CountMax ? v : CountMax;
}

// MESR write (either byte): clears the errors and the failure bit.
void mesrClear(Network& n, int s) {
    if (n.RegH(s, Reg::MSCR) & MSCR::SEND) return;
    n.RegL(s, Reg::MESR) = 0;
    n.RegH(s, Reg::MSCR) &= static_cast<Byte>(~MSCR::FAIL);
}

void scrHighWrite(Network& n, int s, Byte v) {
    Byte& h = n.RegH(s, Reg::SCR);
    const Byte net = n.NetFlag[s];
    // Monitor mode on; the stop causes stay.
    if ((v & SCR::GMM) && !(h & SCR::START))
        h = static_cast<Byte>((h & (SCR::FSSTOP | SCR::TOSTOP)) | net | SCR::GMM);
    // Monitor mode off.
    if ((h & SCR::GMM) && !(v & SCR::GMM)) h = net;
    // Start.
    if ((v & SCR::START) && !(h & SCR::START)) {
        n.RegL(s, Reg::FSR) = FsMax;
        n.HeardFrame[s] = VbFalse;
        n.RegL(s, Reg::NFSR) = 0;
        h = static_cast<Byte>(net | SCR::START);
    }
    // Stop: no RUN-stopped event for the host's own stop.
    if ((h & SCR::START) && !(v & SCR::START)) {
        h = net;
        n.PrevScrHigh[s] = net;
        n.LSI_Mail_Abort(s);
    }
}

void mscrHighWrite(Network& n, int s, Byte v) {
    Byte& h = n.RegH(s, Reg::MSCR);
    h = static_cast<Byte>((h & (MSCR::SEND | MSCR::FAIL)) | (v & MSCR::DEST));
    if (!(v & MSCR::SEND) || (h & MSCR::SEND) || (h & MSCR::FAIL) || n.RegH(s, Reg::SCR) == 0) return;
    const Byte size = n.RegL(s, Reg::MSCR);
    if (size < 1 || size > MailGeom::MaxPackets) {
        n.RegL(s, Reg::MESR) |= MESR::BADSIZE;
        h |= MSCR::FAIL;
    }
    if (n.Reg16Value(s, Reg::MSLR) == 0) {
        n.RegL(s, Reg::MESR) |= MESR::NOLIMIT;
        h |= MSCR::FAIL;
    }
    if (!(h & MSCR::FAIL)) h |= MSCR::SEND;
}

// BCR high byte without the own-area update.
void bcrHighStore(Network& n, int s, Byte v) {
    const Byte w = v == 0 ? 1 : v;
    n.RegH(s, Reg::BCR) = static_cast<Byte>((n.RegH(s, Reg::BCR) & BCR::STATUS) | w);
    if (w & BCR::STATUS) n.StatusParam[s] = StatusParamSet;
}

}  // namespace

// ---- 16-bit register writes ------------------------------------------------------

void Network::LSI_Reg16_Write_Low(int s, int k, Byte v) {
    if (k < 0 || k >= Reg::Count) return;
    Byte& r = RegL(s, k);
    const bool sending = RegH(s, Reg::MSCR) & MSCR::SEND;
    switch (k) {
    case Reg::BCR:
        r = v;
        LSI_Own_Area_Set(s);
        break;
    case Reg::NFSR: {
        // The range check is made on the value stored, so no write can ask
        // for an FS below the station's own area.
        const Byte w = v & FsMask;
        if ((RegH(s, Reg::SCR) & SCR::RUN) && (w == 0 || w >= OwnAreaEnd[s] - 1)) r = w;
        break;
    }
    case Reg::SSR:
        r = static_cast<Byte>((r & ~SSR::PO) | (v & SSR::PO));
        Hard_B_PO_LED(s);
        break;
    case Reg::INT0CR:
        r = (RegL(s, Reg::INT1CR) & IntLow::DATACHG) ? static_cast<Byte>(v & ~IntLow::DATACHG) : v;
        break;
    case Reg::INT1CR:
        r = (RegL(s, Reg::INT0CR) & IntLow::DATACHG) ? static_cast<Byte>(v & ~IntLow::DATACHG) : v;
        break;
    case Reg::INT2CR:
        r = v & Int2LowMask;
        break;
    case Reg::INT0SR:
    case Reg::INT1SR:
    case Reg::INT2SR:
        statusClear(*this, s, k, false, v);
        break;
    case Reg::IT0CR:
    case Reg::IT1CR:
        r = v & ItMask;
        break;
    case Reg::PWRCR:
    case Reg::PWWCR:
    case Reg::SWRCR:
    case Reg::SWWCR:
        countWrite(r, v);
        break;
    case Reg::MSCR:
        if (!sending) r = v & MSCR::DEST;
        break;
    case Reg::MESR:
        mesrClear(*this, s);
        break;
    case Reg::MSLR:
        if (!sending) r = v;
        break;
    case Reg::MR0CR:
        rxBufferWrite(*this, s, k, 1, v);
        break;
    case Reg::MR1CR:
        rxBufferWrite(*this, s, k, 2, v);
        break;
    case Reg::QCR:
        if ((v & (QCR::ARM | QCR::PING)) == (QCR::ARM | QCR::PING))
            r = static_cast<Byte>((r & ~QCR::ADDR) | (v & QCR::ADDR));
        else
            r = v;
        break;
    case Reg::CCTR:
        if (v & CctrClear) r = 0;
        break;
    default:  // SCR (counter), FSR, MSRR: read-only
        break;
    }
}

void Network::LSI_Reg16_Write_High(int s, int k, Byte v) {
    if (k < 0 || k >= Reg::Count) return;
    Byte& r = RegH(s, k);
    const bool sending = RegH(s, Reg::MSCR) & MSCR::SEND;
    switch (k) {
    case Reg::SCR:
        scrHighWrite(*this, s, v);
        break;
    case Reg::BCR:
        bcrHighStore(*this, s, v);
        LSI_Own_Area_Set(s);
        break;
    case Reg::SSR:
        r &= static_cast<Byte>(~(v & W1cSsrHigh));
        break;
    case Reg::INT0CR:
    case Reg::INT1CR:
    case Reg::INT2CR:
        r = v;
        break;
    case Reg::INT0SR:
    case Reg::INT1SR:
    case Reg::INT2SR:
        statusClear(*this, s, k, true, v);
        break;
    case Reg::IT0CR:
    case Reg::IT1CR:
        r = v & ItMask;
        break;
    case Reg::MSCR:
        mscrHighWrite(*this, s, v);
        break;
    case Reg::MESR:
        mesrClear(*this, s);
        break;
    case Reg::MSLR:
        if (!sending) r = v & MslrHighMask;
        break;
    case Reg::CCTR:
        if (v & CctrClear) r = 0;
        break;
    default:  // FSR, NFSR, the count registers, MSRR, MR0CR, MR1CR, QCR
        break;
    }
}

void Network::LSI_Reg16_Write(int s, int k, Byte high, Byte low) {
    if (k < 0 || k >= Reg::Count) return;
    if (k == Reg::BCR) {
        RegL(s, Reg::BCR) = low;
        bcrHighStore(*this, s, high);
        LSI_Own_Area_Set(s);
        return;
    }
    if (k == Reg::SSR && (high & W1cSsrHigh)) {
        LSI_Reg16_Write_High(s, k, high);
        return;
    }
    LSI_Reg16_Write_Low(s, k, low);
    LSI_Reg16_Write_High(s, k, high);
}

// ---- GM access ------------------------------------------------------------------

namespace {

struct WindowState {
    Byte& holdCount;
    Byte& writeCopy;
    Flag* staged;
    Byte* stagedData;
};

WindowState writeWindow(Network& n, int s, int window) {
    if (window == 0)
        return {n.RegL(s, Reg::PWWCR), n.GmpwWriteCopy[s], n.GmpwStaged[s], n.GmpwStagedData[s]};
    return {n.RegL(s, Reg::SWWCR), n.GmswWriteCopy[s], n.GmswStaged[s], n.GmswStagedData[s]};
}

// One host write access of n bytes (data[j] goes to address + j).
void gmWrite(Network& net, int s, int window, int address, const Byte* data, int n) {
    WindowState w = writeWindow(net, s, window);
    Byte* g = net.Chip[s].GM;
    if (w.holdCount == 0) {
        for (int j = n - 1; j >= 0; --j) g[gm(address + j)] = data[j];
        return;
    }
    if (w.writeCopy == 0) {
        for (int k = 0; k < 8; ++k) w.staged[k] = VbFalse;
    }
    for (int j = 0; j < n; ++j) {
        const int k = (address + j) & 7;
        w.stagedData[k] = data[j];
        w.staged[k] = VbTrue;
    }
    --w.holdCount;
    w.writeCopy = w.holdCount;
    if (w.holdCount == 0) {
        // The staged bytes go into the block of the write that ends the hold.
        const int base = gm(address) & ~7;
        for (int k = 0; k < 8; ++k)
            if (w.staged[k]) g[base + k] = w.stagedData[k];
    }
}

}  // namespace

void Network::LSI_GM_Write_Byte(int s, int window, int address, Byte v) {
    gmWrite(*this, s, window, address, &v, 1);
}

void Network::LSI_GM_Write_Word(int s, int window, int address, Byte byte1, Byte byte0) {
    const Byte d[2] = {byte0, byte1};
    gmWrite(*this, s, window, address, d, 2);
}

void Network::LSI_GM_Write_Long(int s, int window, int address, Byte byte3, Byte byte2, Byte byte1,
                                Byte byte0) {
    const Byte d[4] = {byte0, byte1, byte2, byte3};
    gmWrite(*this, s, window, address, d, 4);
}

std::string Network::LSI_GM_Read_Long(int s, int window, int address) {
    Byte& r = window == 0 ? RegL(s, Reg::PWRCR) : RegL(s, Reg::SWRCR);
    const Byte* g = Chip[s].GM;
    std::string out;
    out.reserve(8);
    if (r == 0) {
        for (int j = 3; j >= 0; --j) out += LSI_Hex2(g[gm(address + j)]);
        return out;
    }
    --r;
    Byte& copy = window == 0 ? GmpwReadCopy[s] : GmswReadCopy[s];
    Byte* snap = window == 0 ? GmpwSnap[s] : GmswSnap[s];
    if (copy == 0) {
        const int base = gm(address) & ~7;
        for (int k = 0; k < 8; ++k) snap[k] = g[base + k];
    }
    const int k = address & 7;
    for (int j = 3; j >= 0; --j) out += LSI_Hex2(snap[(k + j) & 7]);
    copy = r;
    return out;
}

}  // namespace ovr

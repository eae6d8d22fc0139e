#include "SimBoard.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "OvbPci.h"

namespace ovbpci {

using ovr::Byte;
using ovr::Network;
namespace Reg = ovr::Reg;

namespace {

constexpr int Partner2 = 2;
constexpr int Partner3 = 3;
// Ticks a freshly started board may take to reach RUN.
constexpr int RunUpLimit = 20000;
// The mail partner's host sends every 150 host periods of 20 ms (3 s).
constexpr std::int64_t MailPeriods = 150;

constexpr bool isGm(int o) { return o < 0x400; }
constexpr bool isMail(int o) { return o >= 0x500 && o < 0x800; }
constexpr bool isControl(int o) { return o >= ControlOffset; }

// What sits in each 4-byte slot of 400H-4FFH: a 16-bit register k (0..24),
// a 64-bit register's slot (100 + slot), or nothing (-1).
struct RegisterMap {
    int at[64];
    RegisterMap() {
        std::fill(std::begin(at), std::end(at), -1);
        for (int k = 0; k < Reg::Count; ++k) at[(ovr::Reg16Address[k] - 0x400) / 4] = k;
        for (int r = 0; r < 7; ++r) {
            const int base = (ovr::Reg64Address[r] - 0x400) / 4;
            at[base] = at[base + 1] = 100 + r;
        }
    }
};
const RegisterMap& registerMap() {
    static const RegisterMap m;
    return m;
}

// 64-bit registers the host may write (the others are the chip's to set).
constexpr bool writable64(int slot) {
    return slot == ovr::Slot::LGR || slot == ovr::Slot::MGR || slot == ovr::Slot::DRCR;
}

// Slot index of the 64-bit register whose 8 bytes hold offset o.
int slot64(int o) {
    for (int r = 0; r < 7; ++r)
        if (o >= ovr::Reg64Address[r] && o < ovr::Reg64Address[r] + 8) return r;
    return -1;
}

void putText(Byte* dst, int room, const char* text) {
    const int n = std::min<int>(room, static_cast<int>(std::strlen(text)));
    std::memcpy(dst, text, static_cast<std::size_t>(n));
}

}  // namespace

std::int64_t TicksFor(std::int64_t elapsedUs, std::int64_t& remainder, bool capped) {
    constexpr std::int64_t UsPer20Ms = 20000;
    if (elapsedUs <= 0) return 0;
    if (capped && elapsedUs > CatchUpCapUs) {
        elapsedUs = CatchUpCapUs;
        remainder = 0;
    }
    const std::int64_t acc = elapsedUs * TicksPer20Ms + remainder;
    remainder = acc % UsPer20Ms;
    return acc / UsPer20Ms;
}

SimBoard::SimBoard(const BoardSetup& setup, bool busy, int index) : busy_(busy) {
    net_ = std::make_unique<Network>(settings_);
    Network& n = *net_;
    n.rng().setFixedSeed(0x0B0A5D00u + static_cast<unsigned>(index));
    n.LSI_Power_On_Preset();

    n.SaSwitch[Board] = setup.sa;
    n.OwnSwitch[Board] = setup.own;
    n.BpsSwitch[Board] = setup.bps;
    placePartners(setup);
    // The IO station stays off the cable and unclocked.
    n.SaSwitch[ovr::IoStation] = 0;
    n.OwnSwitch[ovr::IoStation] = 1;
    n.BpsSwitch[ovr::IoStation] = 0;
    for (int s = 1; s <= ovr::StationCount; ++s) n.LSI_Station_Reset(s);
    n.ClockPhase = 0;
    for (int s = 1; s <= ovr::StationCount; ++s)
        n.ClockEnable[s] = ovr::vbFlag((n.RegL(s, Reg::BCR) & ovr::BCR::BPS) != 0);
    n.JackPlugged[0] = n.JackPlugged[1] = n.JackPlugged[2] = n.JackPlugged[3] = ovr::VbTrue;
    n.JackPlugged[4] = n.JackPlugged[5] = ovr::VbFalse;

    // Power-up contents of the board's memory: whatever the RAM came up with.
    for (Byte& b : n.Chip[Board].GM) b = static_cast<Byte>(n.rng().next() * 256.0);
    for (Byte& b : n.Chip[Board].Mail) b = static_cast<Byte>(n.rng().next() * 256.0);
    // The partners' own areas carry a name the user can read.
    if (counter_) {
        Byte* area = &n.Chip[counter_].GM[8 * n.StationSA[counter_]];
        putText(area + 4, 4, "CNT.");
        if (n.OwnAreaEnd[counter_] - n.StationSA[counter_] > 1) putText(area + 8, 8, "PARTNER2");
    }
    if (mailer_) putText(&n.Chip[mailer_].GM[8 * n.StationSA[mailer_]], 8, "MAILER-3");
    for (int s : {counter_, mailer_})
        if (s) n.LSI_Reg16_Write_High(s, Reg::SCR, ovr::SCR::START);

    // The board's receive buffers are ready, as its last user left them.
    n.LSI_Reg16_Write_Low(Board, Reg::MR0CR, ovr::MRxCR::RDY);
    n.LSI_Reg16_Write_Low(Board, Reg::MR1CR, ovr::MRxCR::RDY);

    const Byte gmm = setup.gmm ? ovr::SCR::GMM : 0;
    switch (setup.phase) {
    case Phase::Stop:
        if (setup.gmm) n.LSI_Reg16_Write_High(Board, Reg::SCR, ovr::SCR::GMM);
        break;
    case Phase::Start:
        n.LSI_Reg16_Write_High(Board, Reg::SCR, ovr::SCR::START);
        n.RegH(Board, Reg::SCR) |= gmm;
        break;
    case Phase::Run:
        n.LSI_Reg16_Write_High(Board, Reg::SCR, ovr::SCR::START);
        for (int i = 0; i < RunUpLimit && !(n.RegH(Board, Reg::SCR) & ovr::SCR::RUN); ++i) step(1);
        n.RegH(Board, Reg::SCR) |= gmm;
        break;
    case Phase::Call:
        n.RegH(Board, Reg::SCR) = static_cast<Byte>(ovr::SCR::PhaseCall | gmm);
        break;
    case Phase::Break:
        n.RegH(Board, Reg::SCR) = static_cast<Byte>(ovr::SCR::PhaseBreak | gmm);
        break;
    }
}

void SimBoard::placePartners(const BoardSetup& setup) {
    Network& n = *net_;
    bool used[64] = {};
    const int end = std::min(64, setup.sa + std::max<int>(setup.own, 1));
    for (int b = setup.sa; b < end; ++b) used[b] = true;
    // The first free block at or after `from`, going round once.
    auto freeFrom = [&](int from) {
        for (int i = 0; i < 64; ++i) {
            const int b = (from + i) % 64;
            if (!used[b]) return b;
        }
        return -1;
    };
    const Byte bps = setup.bps ? setup.bps : Byte{3};
    const int a = freeFrom(end % 64);
    if (a >= 0) {
        const int own = a + 1 < 64 && !used[a + 1] ? 2 : 1;
        for (int b = a; b < a + own; ++b) used[b] = true;
        counter_ = Partner2;
        n.SaSwitch[Partner2] = static_cast<Byte>(a);
        n.OwnSwitch[Partner2] = static_cast<Byte>(own);
        n.BpsSwitch[Partner2] = bps;
    }
    const int m = a >= 0 ? freeFrom(a) : -1;
    if (m >= 0) {
        mailer_ = Partner3;
        n.SaSwitch[Partner3] = static_cast<Byte>(m);
        n.OwnSwitch[Partner3] = 1;
        n.BpsSwitch[Partner3] = bps;
    }
    // An absent partner is an unclocked, stopped station on the cable.
    for (int s : {Partner2, Partner3}) {
        if ((s == Partner2 && counter_) || (s == Partner3 && mailer_)) continue;
        n.SaSwitch[s] = 0;
        n.OwnSwitch[s] = 1;
        n.BpsSwitch[s] = 0;
    }
}

void SimBoard::step(std::int64_t ticks) {
    Network& n = *net_;
    for (std::int64_t i = 0; i < ticks; ++i) {
        n.LSI_Step();
        if (++ticks_ % TicksPer20Ms == 0) partnerHosts();
    }
}

void SimBoard::partnerHosts() {
    if (!busy_) return;
    Network& n = *net_;
    if (counter_) {
        ++count_;
        n.LSI_GM_Write_Long(counter_, 0, 8 * n.StationSA[counter_], static_cast<Byte>(count_ >> 24),
                            static_cast<Byte>(count_ >> 16), static_cast<Byte>(count_ >> 8),
                            static_cast<Byte>(count_));
    }
    if (mailer_ && (ticks_ / TicksPer20Ms) % MailPeriods == 0) {
        char text[32];
        const int len = std::snprintf(text, sizeof text, "Mail %04u from SA=%02X", (mailsSent_ + 1) % 10000,
                                      static_cast<unsigned>(n.StationSA[mailer_]));
        if (startMail(reinterpret_cast<const std::uint8_t*>(text), len)) ++mailsSent_;
    }
}

bool SimBoard::sendMail(const std::uint8_t* data, int length) {
    if (!data || length < 1 || length > 256) return false;
    return startMail(data, length);
}

bool SimBoard::startMail(const std::uint8_t* data, int length) {
    const int s = mailer_;
    if (!s) return false;
    Network& n = *net_;
    if ((n.RegH(s, Reg::MSCR) & ovr::MSCR::SEND) || n.RegH(s, Reg::SCR) == 0) return false;
    Byte* msb = &n.Chip[s].Mail[ovr::MailBuf::MSB];
    std::memset(msb, 0, 256);
    std::memcpy(msb, data, static_cast<std::size_t>(length));
    // Clear the last failure, give the size in packets, then send to the board.
    n.LSI_Reg16_Write_Low(s, Reg::MESR, 0);
    n.LSI_Reg16_Write_Low(s, Reg::MSCR, static_cast<Byte>((length + 7) / 8));
    n.LSI_Reg16_Write_High(s, Reg::MSCR,
                           static_cast<Byte>(ovr::MSCR::SEND | (n.StationSA[Board] & ovr::MSCR::DEST)));
    return (n.RegH(s, Reg::MSCR) & ovr::MSCR::SEND) != 0;
}

std::uint8_t SimBoard::saSwitch() const { return net_->SaSwitch[Board]; }
void SimBoard::setSaSwitch(std::uint8_t sa) { net_->SaSwitch[Board] = sa & ovr::BCR::SA; }

// ---- Host access ---------------------------------------------------------------

std::uint8_t SimBoard::readByte(int o) const {
    Network& n = *net_;
    if (isGm(o)) return n.Chip[Board].GM[o & 0x1FF];
    if (isMail(o)) return n.Chip[Board].Mail[o - 0x500];
    if (isControl(o)) return static_cast<Byte>(control_ >> (8 * (o - ControlOffset)));
    const int what = registerMap().at[(o - 0x400) / 4];
    if (what >= 100) return n.Slot64(Board, what - 100)[o - ovr::Reg64Address[slot64(o)]];
    if (what >= 0) {
        switch (o & 3) {
        case 0: return n.RegL(Board, what);
        case 1: return n.RegH(Board, what);
        default: return 0;
        }
    }
    return 0;
}

std::int32_t SimBoard::read(std::int32_t offset, int width, std::uint32_t& value) {
    if (offset < 0 || offset >= MapEnd) return OVB_E_OFFSET;
    if (offset % width) return OVB_E_ALIGN;
    Network& n = *net_;
    value = 0;
    if (isGm(offset)) {
        const int window = offset >= 0x200 ? 1 : 0;
        const int address = offset & 0x1FF;
        const Byte lock = n.RegL(Board, window ? Reg::SWRCR : Reg::PWRCR);
        if (lock) {
            // A read under a read lock counts one and comes from the block
            // latched at the lock's first read.
            const std::string hex = n.LSI_GM_Read_Long(Board, window, address);
            const std::uint32_t all = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
            value = width == 4 ? all : all & ((1u << (8 * width)) - 1);
            return OVB_OK;
        }
    }
    for (int j = width - 1; j >= 0; --j) value = (value << 8) | readByte(offset + j);
    return OVB_OK;
}

void SimBoard::controlWrite(int offset, int width, std::uint32_t value) {
    for (int j = 0; j < width; ++j) {
        const int shift = 8 * (offset - ControlOffset + j);
        control_ = (control_ & ~(0xFFu << shift)) | (((value >> (8 * j)) & 0xFFu) << shift);
    }
    if (control_ & ControlReset) {
        net_->LSI_Station_Reset(Board);
        control_ &= ~ControlReset;
    }
}

std::int32_t SimBoard::write(std::int32_t offset, int width, std::uint32_t value) {
    if (offset < 0 || offset >= MapEnd) return OVB_E_OFFSET;
    if (offset % width) return OVB_E_ALIGN;
    Network& n = *net_;
    auto byte = [value](int j) { return static_cast<Byte>(value >> (8 * j)); };
    if (isGm(offset)) {
        const int window = offset >= 0x200 ? 1 : 0;
        const int address = offset & 0x1FF;
        if (width == 1) n.LSI_GM_Write_Byte(Board, window, address, byte(0));
        else if (width == 2) n.LSI_GM_Write_Word(Board, window, address, byte(1), byte(0));
        else n.LSI_GM_Write_Long(Board, window, address, byte(3), byte(2), byte(1), byte(0));
        return OVB_OK;
    }
    if (isMail(offset)) {
        for (int j = 0; j < width; ++j) n.Chip[Board].Mail[offset - 0x500 + j] = byte(j);
        return OVB_OK;
    }
    if (isControl(offset)) {
        controlWrite(offset, width, value);
        return OVB_OK;
    }
    const int what = registerMap().at[(offset - 0x400) / 4];
    if (what >= 100) {
        const int slot = what - 100;
        if (writable64(slot)) {
            Byte* r = n.Slot64(Board, slot);
            const int base = offset - ovr::Reg64Address[slot64(offset)];
            for (int j = 0; j < width; ++j) r[base + j] = byte(j);
        }
    } else if (what >= 0) {
        // The register's two bytes sit at the slot's start; the two above
        // them are nothing.
        const int at = offset & 3;
        if (width == 1 && at == 0) n.LSI_Reg16_Write_Low(Board, what, byte(0));
        else if (width == 1 && at == 1) n.LSI_Reg16_Write_High(Board, what, byte(0));
        else if (width >= 2 && at == 0) n.LSI_Reg16_Write(Board, what, byte(1), byte(0));
    }
    return OVB_OK;
}

// ---- Raw access (tests) ----------------------------------------------------------

int SimBoard::peek(std::int32_t offset) const {
    if (offset < 0 || offset >= MapEnd) return -1;
    return readByte(offset);
}

bool SimBoard::poke(std::int32_t offset, std::uint8_t value) {
    if (offset < 0 || offset >= MapEnd) return false;
    Network& n = *net_;
    if (isGm(offset)) {
        n.Chip[Board].GM[offset & 0x1FF] = value;
    } else if (isMail(offset)) {
        n.Chip[Board].Mail[offset - 0x500] = value;
    } else if (isControl(offset)) {
        const int shift = 8 * (offset - ControlOffset);
        control_ = (control_ & ~(0xFFu << shift)) | (std::uint32_t{value} << shift);
    } else {
        const int what = registerMap().at[(offset - 0x400) / 4];
        if (what >= 100) {
            n.Slot64(Board, what - 100)[offset - ovr::Reg64Address[slot64(offset)]] = value;
        } else if (what >= 0 && (offset & 3) < 2) {
            ((offset & 3) ? n.RegH(Board, what) : n.RegL(Board, what)) = value;
            if (what == Reg::BCR) n.LSI_Own_Area_Set(Board);
        }
    }
    return true;
}

}  // namespace ovbpci

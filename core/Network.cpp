/*
 * Holds the register name and address tables, the random source, small text formatters and the
 * network's basic station and lamp operations. The own-area setup turns BCR into cached limits and
 * bitmaps that the reception and cycle code reads, so it has to run again after BCR changes. Lamp
 * operations update the network's own flags first and then tell the panel, if one is attached, so
 * the simulation also works without it. The timed lamps restart a board timer, whose expiry comes
 * back through B_Timer_Fire.
 */
#include "Network.h"

#include <chrono>

namespace ovr {

// Entries follow the order of the Reg indices and pair with Reg16Address by position, so a new
// register needs an entry at the same place in both.
const char* const Reg16Name[Reg::Count] = {
    "SCR",   "BCR",   "FSR",   "NFSR",  "SSR",   "INT0CR", "INT0SR", "INT1CR", "INT1SR",
    "INT2CR", "INT2SR", "IT0CR", "IT1CR", "PWRCR", "PWWCR", "SWRCR", "SWWCR",  "MSCR",
    "MESR",  "MSLR",  "MSRR",  "MR0CR", "MR1CR", "QCR",   "CCTR"};

const int Reg16Address[Reg::Count] = {
    0x44C, 0x498, 0x494, 0x470, 0x448, 0x450, 0x45C, 0x454, 0x460, 0x458, 0x464, 0x468, 0x46C,
    0x400, 0x404, 0x408, 0x40C, 0x47C, 0x484, 0x480, 0x488, 0x48C, 0x490, 0x474, 0x478};

const char* const Reg64Name[7] = {"RFR", "LFR", "LGR", "MFR", "MGR", "DRFR", "DRCR"};
const int Reg64Address[7] = {0x410, 0x418, 0x438, 0x428, 0x440, 0x420, 0x430};

Random::Random() { reseedFromClock(); }

// The shift drops the low 11 bits and the factor is 2 to the power -53, so 1.0 is not reached.
double Random::next() {
    // 53 random bits give a double in [0, 1).
    return static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0);
}

// With a fixed seed this restarts the same sequence instead of taking a new one from the clock.
void Random::reseedFromClock() {
    if (fixed_) {
        gen_.seed(seed_);
        return;
    }
    gen_.seed(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void Random::setFixedSeed(std::uint64_t seed) {
    fixed_ = true;
    seed_ = seed;
    gen_.seed(seed);
}

// Only the address is kept, so the settings object must outlive the network.
Network::Network(const DefSetBufT& settings) : settings_(&settings) {}

// A bit number outside 0 to 7 gives an empty mask, which changes nothing when ORed in.
Byte LSI_Bit_Mask(int n) { return (n >= 0 && n <= 7) ? static_cast<Byte>(1u << n) : 0; }

std::string LSI_Hex2(int value) {
    static const char digits[] = "0123456789ABCDEF";
    const unsigned v = static_cast<unsigned>(value) & 0xFF;
    return {digits[v >> 4], digits[v & 15]};
}

// The value is cut to a byte before the cap: 150 gives "99", but 300 becomes 44 and gives "44".
std::string LSI_Dec2(int value) {
    const unsigned v = static_cast<unsigned>(value) & 0xFF;
    if (v > 99) return "99";
    return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

std::string LSI_Bin8(int value) {
    std::string s = "0000_0000";
    for (int b = 0; b < 8; ++b) {
        // Index 4 is the underscore, so the low four bits land one place further right: 0x12 gives
        // "0001_0010".
        if (value & (1 << b)) s[b < 4 ? 8 - b : 7 - b] = '1';
    }
    return s;
}

// OWN 0 counts as one slot, and the exclusive end is clipped to 64. SA 62 with OWN 4 owns slots 62
// and 63, so bitmap byte 7 is 0xC0 and its inverse 0x3F.
void Network::LSI_Own_Area_Set(int s) {
    StationSA[s] = RegL(s, Reg::BCR) & BCR::SA;
    StationOWN[s] = RegH(s, Reg::BCR) & BCR::OWN;
    int end = StationSA[s] + (StationOWN[s] == 0 ? 1 : StationOWN[s]);
    if (end > 64) end = 64;
    OwnAreaEnd[s] = static_cast<Byte>(end);
    for (int i = 0; i < 8; ++i) OwnBitmap[s][i] = 0;
    for (int n = StationSA[s]; n < OwnAreaEnd[s]; ++n) OwnBitmap[s][n / 8] |= LSI_Bit_Mask(n % 8);
    for (int i = 0; i < 8; ++i) OwnBitmapInv[s][i] = OwnBitmap[s][i] ^ 0xFF;
}

// ---- Board panel lamp and pin operations ---------------------------------

void Network::Hard_B_PO_LED(int s) {
    if (panel_) panel_->Hard_B_PO_LED(s);
}

void Network::Hard_B_INT_SET(int s) {
    if (panel_) panel_->Hard_B_INT_SET(s);
}

void Network::Hard_B_MON_ON(int s) {
    LedMON[s] = VbTrue;
    if (panel_) panel_->Hard_B_MON_ON(s);
}

void Network::Hard_B_MON_OFF(int s) {
    LedMON[s] = VbFalse;
    if (panel_) panel_->Hard_B_MON_OFF(s);
}

// CAREOFF suppresses the flag, the panel call and the timer restart alike.
void Network::Hard_B_LCARE_ON(int s) {
    if (RegH(s, Reg::BCR) & BCR::CAREOFF) return;
    LedLCARE[s] = VbTrue;
    if (panel_) {
        panel_->Hard_B_LCARE_ON(s);
        panel_->B_Timer_Restart(s);
    }
}

void Network::Hard_B_LCARE_OFF(int s) {
    LedLCARE[s] = VbFalse;
    if (panel_) panel_->Hard_B_LCARE_OFF(s);
}

void Network::Hard_B_MCARE_ON(int s) {
    if (RegH(s, Reg::BCR) & BCR::CAREOFF) return;
    LedMCARE[s] = VbTrue;
    if (panel_) {
        panel_->Hard_B_MCARE_ON(s);
        panel_->B_Timer_Restart(s);
    }
}

void Network::Hard_B_MCARE_OFF(int s) {
    LedMCARE[s] = VbFalse;
    if (panel_) panel_->Hard_B_MCARE_OFF(s);
}

void Network::Hard_B_PING_ON(int s) {
    LedPING[s] = VbTrue;
    if (panel_) {
        panel_->Hard_B_PING_ON(s);
        panel_->B_Timer_Restart(s);
    }
}

void Network::Hard_B_PING_OFF(int s) {
    LedPING[s] = VbFalse;
    if (panel_) panel_->Hard_B_PING_OFF(s);
}

void Network::Hard_B4_DONA_ON() {
    LedDONA = VbTrue;
    if (panel_) panel_->Hard_B4_DONA_ON();
}

// The clear switches act when DONA goes off: one zeroes output bytes 2 and 3, the other 0 and 1.
// The pins are refreshed only if a switch is set.
void Network::Hard_B4_DONA_OFF() {
    LedDONA = VbFalse;
    if (panel_) panel_->Hard_B4_DONA_OFF();
    if (ClrhSwitch) PioOut[2] = PioOut[3] = 0;
    if (ClrlSwitch) PioOut[0] = PioOut[1] = 0;
    if (ClrhSwitch || ClrlSwitch) Hard_B4_PIO_CHANGE();
}

// Input bits are the switches after inversion, with output pins forced to 0: switch 0x05,
// inversion 0xFF and output mask 0xF0 give 0x0A.
void Network::Hard_B4_PIO_CHANGE() {
    for (int k = 0; k < 4; ++k)
        IoInput[k] = static_cast<Byte>((PiSwitch[k] ^ InvMask[k]) & ~PioOutMask[k]);
    if (panel_) panel_->Hard_B4_PIO_CHANGE();
}

// One expiry puts out the board's timed lamps together; the two care lamps are handled only for
// boards up to 3.
void Network::B_Timer_Fire(int board) {
    Hard_B_PING_OFF(board);
    if (board <= 3) {
        Hard_B_LCARE_OFF(board);
        Hard_B_MCARE_OFF(board);
    }
}

}  // namespace ovr

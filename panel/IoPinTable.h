// Which of the IO station's 32 pins are outputs, from the IO board's IOS
// switch (0..7) and its IOSWAP switch. Plain C++: the board panel and the IO
// connection diagram both read this one table.
//
// Pin p is bit p mod 8 of byte p div 8. Outputs fill from pin 31 downwards,
// four pins per IOS step, except that IOS 7 makes all 32 pins outputs (not
// 28). IOSWAP reverses every pin's direction.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ovr {

using PinBytes = std::array<std::uint8_t, 4>;

// PioOutMask bytes 0..3 for IOS 0..7 with IOSWAP off (1 = output).
inline constexpr std::array<PinBytes, 8> IosOutputMask = {{
    {0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0xF0},
    {0x00, 0x00, 0x00, 0xFF},
    {0x00, 0x00, 0xF0, 0xFF},
    {0x00, 0x00, 0xFF, 0xFF},
    {0x00, 0xF0, 0xFF, 0xFF},
    {0x00, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF, 0xFF},
}};

// The direction mask for the IO switch byte as the IO station sends it
// (bits 0-2 IOS, bit 3 IOSWAP; the other bits are ignored).
constexpr PinBytes PioOutMaskFor(std::uint8_t ioSwitches) {
    PinBytes m = IosOutputMask[ioSwitches & 7];
    if (ioSwitches & 0x08)
        for (std::uint8_t& b : m) b = static_cast<std::uint8_t>(~b);
    return m;
}

constexpr PinBytes PioOutMaskFor(int ios, bool ioswap) {
    return PioOutMaskFor(static_cast<std::uint8_t>((ios & 7) | (ioswap ? 0x08 : 0)));
}

constexpr bool PinIsOutput(const PinBytes& mask, int pin) {
    return pin >= 0 && pin < 32 && (mask[static_cast<std::size_t>(pin / 8)] >> (pin % 8)) & 1;
}

// Number of output pins; the inputs are the other 32 - n.
constexpr int OutputPinCount(const PinBytes& mask) {
    int n = 0;
    for (int p = 0; p < 32; ++p) n += PinIsOutput(mask, p) ? 1 : 0;
    return n;
}

static_assert(OutputPinCount(PioOutMaskFor(1, false)) == 4);
static_assert(OutputPinCount(PioOutMaskFor(7, false)) == 32);
static_assert(OutputPinCount(PioOutMaskFor(7, true)) == 0);

}  // namespace ovr

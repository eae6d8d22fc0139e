// The editor's value types and its fixed layout unit: 16-bit Integer, Byte,
// -1/0 flags, and twips (15 to the pixel).
#pragma once

#include <cmath>
#include <cstdint>

namespace ovb {

using Integer = std::int16_t;
using Byte = std::uint8_t;
using Flag = std::int16_t;  // -1 true, 0 false

constexpr Flag VbTrue = -1;
constexpr Flag VbFalse = 0;
constexpr Flag vbFlag(bool b) { return b ? VbTrue : VbFalse; }

constexpr int TwipsPerPx = 15;
// Twips to pixels, to the nearest pixel.
inline int Px(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPx)); }

}  // namespace ovb

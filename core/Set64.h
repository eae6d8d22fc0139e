// 64-bit sets (RFR, LFR, the accumulators, OwnBitmap, a frame's received
// set) are kept as 8 bytes, block n being bit n Mod 8 of byte n \ 8. The
// per-cycle bookkeeping works on whole sets; these load and store them as one
// word, so bitwise operations on them act on the same blocks byte for byte.
#pragma once

#include <cstdint>
#include <cstring>

#include "Zrt57.h"

namespace ovr {

inline std::uint64_t Set64Load(const Byte* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline void Set64Store(Byte* p, std::uint64_t v) { std::memcpy(p, &v, 8); }

}  // namespace ovr

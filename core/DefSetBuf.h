// The simulator's settings record: what the next system reset and the window
// opening take from the settings file, two live options, and the maker block.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ovr {

struct DefSetBufT {
    std::int16_t CableConect = 0;
    std::int16_t Memory00Clear = 0;
    std::int16_t AllStart = 0;
    std::int16_t GmBule[4] = {};        // 1..3
    std::uint8_t SaSel[5] = {};         // 1..4 (4: the IO station)
    std::uint8_t OwnSel[4] = {};        // 1..3
    std::uint8_t DoSaSel = 0;
    std::uint8_t BpsSel = 0;            // 0 12 Mbps, 1 6 Mbps, 2 3 Mbps, 3 external clock
    std::int16_t OpenHard = 0;
    std::int16_t OpenHint = 0;
    std::int16_t OpneKairo = 0;
    std::int16_t KairoCPU = 0;
    std::int16_t OpenGmpw[4] = {};      // 1..3
    std::int16_t OpenReg16[4] = {};     // 1..3
    std::int16_t OpenReg64[4] = {};     // 1..3
    std::int16_t JunctionH = 0;
    std::int16_t IntStop[4] = {};       // 1..3
    // Lines 51..101 of the settings file, kept byte for byte (code page 932).
    std::array<std::string, 51> MakerDefLines{};

    bool operator==(const DefSetBufT&) const = default;
};

// What the system reset makes of a byte field. A hand-edited settings file
// may carry any byte: a switch (SA, OWN, DOSA) takes its low six bits, and a
// speed position above 3 is the external clock. The settings dialog shows
// the same values, so that what it shows is what runs.
constexpr std::uint8_t SwitchSetting(std::uint8_t v) { return static_cast<std::uint8_t>(v & 0x3F); }
constexpr std::uint8_t SpeedSetting(std::uint8_t v) { return v > 3 ? std::uint8_t{3} : v; }

}  // namespace ovr

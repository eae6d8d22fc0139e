#include "GmLayout.h"

namespace ovr {

void GmWin_ORG_Layout_Select(GmLayoutWindow& w) {
    switch (w.gmViewFlags() & 7) {
    case 0:
        w.Size_Byte();
        w.HexLayout_ByteLE();
        w.AscLayout_LE();
        break;
    case 1:
        w.Size_Word();
        w.HexLayout_WordLE();
        w.AscLayout_LE();
        break;
    case 2:
    case 3:
        w.Size_DWord();
        w.HexLayout_DWordLE();
        w.AscLayout_LE();
        break;
    case 4:
        w.Size_Byte();
        w.HexLayout_ByteBE();
        w.AscLayout_BE();
        break;
    case 5:
        w.Size_Word();
        w.HexLayout_WordBE();
        w.AscLayout_BE();
        break;
    default:  // 6, 7
        w.Size_DWord();
        w.HexLayout_DWordBE();
        w.AscLayout_BE();
        break;
    }
}

void GmWin_ORG_Width_Click(GmLayoutWindow& window, std::uint8_t& viewFlags, int width) {
    const int shown = viewFlags & 3;
    if (width == 2 ? (shown & 2) != 0 : shown == width) return;
    viewFlags = static_cast<std::uint8_t>((viewFlags & 4) | width);
    GmWin_ORG_Layout_Select(window);
}

std::int16_t GmWin_ORG_BE_Index(std::int16_t index) {
    // Both operands are whole numbers, so \ is plain truncating division.
    const int i = index;
    return static_cast<std::int16_t>(256 * (i / 256) + ((i & 255) ^ 3));
}

std::uint8_t GmWin_ORG_Asc_Char(std::uint8_t value) {
    return (value >= 32 && value <= 126) ? value : std::uint8_t{46};
}

const int GmHexColumns[3][16] = {
    {6, 9, 12, 15, 18, 21, 24, 27, 31, 34, 37, 40, 43, 46, 49, 52},
    {6, 8, 11, 13, 16, 18, 21, 23, 27, 29, 32, 34, 37, 39, 42, 44},
    {6, 8, 10, 12, 15, 17, 19, 21, 25, 27, 29, 31, 34, 36, 38, 40},
};

}  // namespace ovr

// The GM view's layout selection, big-endian byte index and character
// mapping, shared by every GM window of both programs. Each window draws its
// own layouts; the selection reaches them through GmLayoutWindow.
#pragma once

#include <cstdint>

namespace ovr {

// What a GM window supplies to the layout selection: its view flags and its
// eleven layout procedures.
class GmLayoutWindow {
public:
    virtual ~GmLayoutWindow() = default;

    // Bits 0-1 the width (0 byte, 1 word, 2 or 3 double word), bit 2 the
    // big-endian view.
    virtual std::uint8_t gmViewFlags() const = 0;

    // Window and pane geometry for the width.
    virtual void Size_Byte() = 0;
    virtual void Size_Word() = 0;
    virtual void Size_DWord() = 0;
    // The hex pane: headers, arrows, row labels, the 512 hex cells.
    virtual void HexLayout_ByteLE() = 0;
    virtual void HexLayout_WordLE() = 0;
    virtual void HexLayout_DWordLE() = 0;
    virtual void HexLayout_ByteBE() = 0;
    virtual void HexLayout_WordBE() = 0;
    virtual void HexLayout_DWordBE() = 0;
    // The ASCII pane: headers and the 512 character cells.
    virtual void AscLayout_LE() = 0;
    virtual void AscLayout_BE() = 0;
};

// Sizes the window and draws both panes for its view flags: the size
// procedure, then the hex-pane layout, then the ASCII-pane layout.
void GmWin_ORG_Layout_Select(GmLayoutWindow& window);

// The width buttons (0 Byte, 1 Word, 2 Double): a new width keeps the byte
// order and lays the window out again; the width shown already does
// nothing (a double-word view counts with flag values 2 and 3). The window's
// view flags are passed by reference, the layout selection reads them back.
void GmWin_ORG_Width_Click(GmLayoutWindow& window, std::uint8_t& viewFlags, int width);

// The GM byte shown at a big-endian position: 256 * (index \ 256) +
// ((index And 255) Xor 3).
std::int16_t GmWin_ORG_BE_Index(std::int16_t index);

// The character code shown for a GM byte: the value itself for 32..126,
// else 46 (".").
std::uint8_t GmWin_ORG_Asc_Char(std::uint8_t value);

// The hex cells' character columns within a row, left to right, for the
// byte, word and double-word views (index 0-2): byte p of a row stands in
// column p in the big-endian view and in column 15 - p in the little-endian
// one.
extern const int GmHexColumns[3][16];

}  // namespace ovr

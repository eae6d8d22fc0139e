// The mail editor's keys, cursor moves, pane focus and character mapping,
// shared by the mail windows of both programs.
//
// The procedures work on the calling window's editing state (MailEditState)
// and call back the window's own cell painters, cursor placing and hex
// entry, which differ between the programs (the simulator's read the chip
// image, the editor's the board).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class QKeyEvent;

namespace ovr {

// The part of a mail window's state that the shared procedures read and
// write; each window keeps its own.
struct MailEditState {
    std::int16_t CurPos = 0;     // cursor address offset 0..255 (row = CurPos \ 16)
    bool BigView = false;        // big-endian view: a row reads -0 .. -F left to right
    bool NibblePending = false;  // the first hex digit of a byte has been typed
    bool HexFocus = false;       // the hex pane has the keyboard focus
    bool AsciiFocus = false;     // the ASCII pane has the keyboard focus
};

// What a mail window supplies to the shared procedures.
class MailEditWindow {
public:
    virtual ~MailEditWindow() = default;
    virtual MailEditState& EditState() = 0;
    // A hex digit 0..15 typed while the ASCII pane has no focus.
    virtual void Hex_Input(int digit) = 0;
    // Places the cursor cell for CurPos and reads the byte under it.
    virtual void Cursor_Locate() = 0;
    // Repaint the cell under the cursor (wiping the block and a half-typed
    // value) in the ASCII pane and the hex pane.
    virtual void AsciiCell_Redraw() = 0;
    virtual void HexCell_Redraw() = 0;
    // Wipe the blinking block of one pane.
    virtual void AsciiCursor_Off() = 0;
    virtual void HexCursor_Off() = 0;
};

// Key codes of the key handler (the desktop's virtual-key numbering).
namespace MailKey {
constexpr int Back = 8, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38,
              Right = 39, Down = 40, Delete = 46, Digit0 = 48, LetterA = 65, LetterF = 70,
              Pad0 = 96, Pad9 = 105;
}  // namespace MailKey

// The key-down handler: hex digits to Hex_Input unless the ASCII pane has
// the focus, then the cursor keys whatever the focus. Other keys: nothing.
void Mail_ORG_KeyDown(MailEditWindow& w, int keyCode, int shift);

// The nine cursor moves. Allowed: both cells repainted, CurPos moved,
// Cursor_Locate. At the buffer's edge: a beep, CurPos kept. Either way a
// half-typed byte is dropped.
void Mail_ORG_Cursor_Back(MailEditWindow& w);    // Backspace, Delete
void Mail_ORG_Cursor_Left(MailEditWindow& w);
void Mail_ORG_Cursor_Right(MailEditWindow& w);
void Mail_ORG_Cursor_Up(MailEditWindow& w);
void Mail_ORG_Cursor_Down(MailEditWindow& w);
void Mail_ORG_Cursor_Top(MailEditWindow& w);     // Page Up
void Mail_ORG_Cursor_Bottom(MailEditWindow& w);  // Page Down
void Mail_ORG_Cursor_Home(MailEditWindow& w);
void Mail_ORG_Cursor_End(MailEditWindow& w);

// Focus handlers of the two panes.
void Mail_ORG_HexWin_GotFocus(MailEditWindow& w);
void Mail_ORG_HexWin_LostFocus(MailEditWindow& w);
void Mail_ORG_AsciiWin_GotFocus(MailEditWindow& w);
void Mail_ORG_AsciiWin_LostFocus(MailEditWindow& w);

// The character of a byte in code page 932: 32..126 and the half-width
// katakana 161..223; "." for every other value.
QString Mail_ORG_Ascii_Char(int b);

// The key handler's code for a key event, 0 for keys it has no use for.
// Digits on the keypad count as 96..105; a symbol typed with Shift is not
// a digit.
int MailKeyCode(const QKeyEvent& e);

// The code a key-press handler receives for one typed character (a single
// code point): a single-byte character of code page 932 as its byte, control
// codes included (Enter 13, Escape 27); a double-byte character as its
// two-byte code (above 255); -1 for a character the code page cannot hold.
int MailCharCode(char32_t ch);
// The character codes a key gives the key-press handler, in order: Enter
// (either key) 13, Escape 27, Backspace 8, Ctrl with a letter 1 to 26; the
// cursor, editing and focus keys (Delete, Tab, the arrows, Home, End, Page
// Up, Page Down) none; any other key the codes of the characters it typed,
// as MailCharCode gives them.
std::vector<int> MailKeyAscii(const QKeyEvent& e);
// True for the bytes that stand for printable characters (32..126, 161..223).
bool MailPrintableByte(int b);


}  // namespace ovr

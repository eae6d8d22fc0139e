/*
 * Handles the mail editor's keys, cursor and characters for windows that supply their own
 * painting. A Qt key event is turned into a key code for the key-down handler, which enters hex
 * digits and moves the cursor, or into code page 932 character codes. The moves share one helper
 * that checks, repaints and relocates through MailEditWindow. Apart from a constant character
 * table, the state lives in the window's MailEditState.
 */
#include "MailEdit.h"

#include <QKeyEvent>

#include <array>
#include <string>

#include "Beep.h"
#include "Cp932.h"

namespace ovr {

namespace {

// A move: allowed unless refused; then the old cell is repainted in both
// panes, the cursor goes to next and is placed again. A half-typed byte is
// dropped in either case.
void Move(MailEditWindow& w, bool refused, int next) {
    // A refused next may lie outside 0..255, such as -1 for a step back from 0; it is never
    // stored.
    if (refused) {
        Beep();
    } else {
        // Both repaints act on the cell under the cursor, so they must run before CurPos changes,
        // or the old cell would keep its block.
        w.AsciiCell_Redraw();
        w.HexCell_Redraw();
        w.EditState().CurPos = static_cast<std::int16_t>(next);
        w.Cursor_Locate();
    }
    w.EditState().NibblePending = false;
}

// Encodes one code point as UTF-8; the caller has already turned away surrogates and values above
// 0x10FFFF. U+FF71 takes the three-byte branch and gives EF BD B1.
std::string Utf8Of(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

}  // namespace

void Mail_ORG_KeyDown(MailEditWindow& w, int keyCode, int /*shift*/) {
    using namespace MailKey;
    // The test is for the ASCII pane's focus, so digits are also entered when neither pane has it.
    // The digit and letter codes do not occur in the switch below, so one key never both enters a
    // digit and moves the cursor. Letter D gives 68 - 65 + 10 = 13.
    if (!w.EditState().AsciiFocus) {
        if (keyCode >= Digit0 && keyCode <= Digit0 + 9) w.Hex_Input(keyCode - Digit0);
        else if (keyCode >= Pad0 && keyCode <= Pad9) w.Hex_Input(keyCode - Pad0);
        else if (keyCode >= LetterA && keyCode <= LetterF) w.Hex_Input(keyCode - LetterA + 10);
    }
    switch (keyCode) {
    case Back:
    case Delete: Mail_ORG_Cursor_Back(w); break;
    case PageUp: Mail_ORG_Cursor_Top(w); break;
    case PageDown: Mail_ORG_Cursor_Bottom(w); break;
    case End: Mail_ORG_Cursor_End(w); break;
    case Home: Mail_ORG_Cursor_Home(w); break;
    case Left: Mail_ORG_Cursor_Left(w); break;
    case Up: Mail_ORG_Cursor_Up(w); break;
    case Right: Mail_ORG_Cursor_Right(w); break;
    case Down: Mail_ORG_Cursor_Down(w); break;
    default: break;
    }
}

void Mail_ORG_Cursor_Back(MailEditWindow& w) {
    const int p = w.EditState().CurPos;
    // Goes to the next lower address in both views, unlike Left, which follows the direction of
    // the row on the screen.
    Move(w, p == 0, p - 1);
}

void Mail_ORG_Cursor_Left(MailEditWindow& w) {
    const int p = w.EditState().CurPos;
    // The little view shows a row from -F down to -0.
    if (w.EditState().BigView) Move(w, p == 0, p - 1);
    else Move(w, p == 255, p + 1);
}

void Mail_ORG_Cursor_Right(MailEditWindow& w) {
    const int p = w.EditState().CurPos;
    if (w.EditState().BigView) Move(w, p == 255, p + 1);
    else Move(w, p == 0, p - 1);
}

void Mail_ORG_Cursor_Up(MailEditWindow& w) {
    const int p = w.EditState().CurPos;
    Move(w, p < 16, p - 16);
}

void Mail_ORG_Cursor_Down(MailEditWindow& w) {
    const int p = w.EditState().CurPos;
    Move(w, p >= 240, p + 16);
}

void Mail_ORG_Cursor_Top(MailEditWindow& w) {
    const int p = w.EditState().CurPos;
    // Keeps the column: 0x37 goes to 0x07, and Page Down takes it to 0xF7. A cursor already in the
    // first row is refused.
    Move(w, p < 16, p & 15);
}

void Mail_ORG_Cursor_Bottom(MailEditWindow& w) {
    const int p = w.EditState().CurPos;
    Move(w, p >= 240, (p & 15) | 0xF0);
}

// Home and End go to addresses 0 and 255 in both views, not to the ends of a row.
void Mail_ORG_Cursor_Home(MailEditWindow& w) { Move(w, w.EditState().CurPos == 0, 0); }

void Mail_ORG_Cursor_End(MailEditWindow& w) { Move(w, w.EditState().CurPos == 255, 255); }

void Mail_ORG_HexWin_GotFocus(MailEditWindow& w) { w.EditState().HexFocus = true; }

void Mail_ORG_HexWin_LostFocus(MailEditWindow& w) {
    w.EditState().HexFocus = false;
    // The flag is already false when the window is asked to wipe its block.
    w.HexCursor_Off();
}

void Mail_ORG_AsciiWin_GotFocus(MailEditWindow& w) { w.EditState().AsciiFocus = true; }

void Mail_ORG_AsciiWin_LostFocus(MailEditWindow& w) {
    w.EditState().AsciiFocus = false;
    w.AsciiCursor_Off();
}

// The gaps 128..160 and 224..255 include the code page's double-byte lead bytes, which have no
// character on their own.
bool MailPrintableByte(int b) { return (b >= 32 && b <= 126) || (b >= 161 && b <= 223); }

QString Mail_ORG_Ascii_Char(int b) {
    // Built once from the code page, so the pane shows what the host's
    // text means there.
    static const std::array<QString, 256> table = [] {
        std::array<QString, 256> t;
        for (int i = 0; i < 256; ++i) {
            if (MailPrintableByte(i)) {
                const std::string one(1, static_cast<char>(i));
                t[static_cast<size_t>(i)] = QString::fromStdString(Cp932ToUtf8(one));
            } else {
                t[static_cast<size_t>(i)] = QStringLiteral(".");
            }
        }
        return t;
    }();
    // The mask keeps the index inside the table; 321 shows the character of 65.
    return table[static_cast<size_t>(b & 0xFF)];
}

int MailKeyCode(const QKeyEvent& e) {
    const int k = e.key();
    switch (k) {
    case Qt::Key_Backspace: return MailKey::Back;
    case Qt::Key_Delete: return MailKey::Delete;
    case Qt::Key_PageUp: return MailKey::PageUp;
    case Qt::Key_PageDown: return MailKey::PageDown;
    case Qt::Key_End: return MailKey::End;
    case Qt::Key_Home: return MailKey::Home;
    case Qt::Key_Left: return MailKey::Left;
    case Qt::Key_Up: return MailKey::Up;
    case Qt::Key_Right: return MailKey::Right;
    case Qt::Key_Down: return MailKey::Down;
    default: break;
    }
    // Qt gives a digit the same key value on the keypad and the main row, so the modifier tells
    // them apart: 5 becomes 101 or 53.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        const int d = k - Qt::Key_0;
        return (e.modifiers() & Qt::KeypadModifier) ? MailKey::Pad0 + d : MailKey::Digit0 + d;
    }
    if (k >= Qt::Key_A && k <= Qt::Key_F) return MailKey::LetterA + (k - Qt::Key_A);
    return 0;
}

int MailCharCode(char32_t ch) {
    // Control codes are returned before any conversion.
    if (ch < 0x20 || ch == 0x7F) return static_cast<int>(ch);
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return -1;
    const std::string cp = Utf8ToCp932(Utf8Of(ch));
    if (cp.size() == 1) {
        const int b = static_cast<unsigned char>(cp[0]);
        // Conversion failures come back as '?'.
        if (b == '?' && ch != U'?') return -1;
        return b;
    }
    // The lead byte goes in the high half: U+3042 converts to 82 A0 and returns 0x82A0, or 33440.
    if (cp.size() == 2) return (static_cast<unsigned char>(cp[0]) << 8) | static_cast<unsigned char>(cp[1]);
    return -1;
}

std::vector<int> MailKeyAscii(const QKeyEvent& e) {
    const int k = e.key();
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return {13};
    case Qt::Key_Escape: return {27};
    case Qt::Key_Backspace: return {8};
    // These keys return early so that any text the event carries, such as a tab character, is not
    // passed on.
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return {};
    default: break;
    }
    const Qt::KeyboardModifiers mods = e.modifiers();
    // Ctrl with Alt is left to the typed text, because AltGr can arrive as that pair. Ctrl+C gives
    // 3.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
        return {k - Qt::Key_A + 1};
    std::vector<int> codes;
    // toUcs4 joins surrogate pairs, so each character gives one code; one the code page lacks
    // stays in the list as -1. A key without text gives an empty list.
    for (const char32_t ch : e.text().toUcs4()) codes.push_back(MailCharCode(ch));
    return codes;
}

}  // namespace ovr

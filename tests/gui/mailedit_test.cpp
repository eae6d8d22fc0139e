// The mail editor's shared key handler, cursor moves, focus handlers and
// character mapping, run against a window that records its call-backs.
#include <QKeyEvent>
#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Beep.h"
#include "MailEdit.h"
#include "MailPane.h"

namespace ovr {
namespace {

// Records every call-back in order; Cursor_Locate notes the position it saw.
struct RecordingMailWindow : MailEditWindow {
    // The handlers reach this state through EditState(), while the tests set it up and read it
    // back directly. A fresh window has neither pane's focus flag set, which the test without a
    // focused pane relies on.
    MailEditState st;
    // One entry per call-back, in call order. Tests compare the whole list, so an extra, missing
    // or reordered call fails just as a wrong one does.
    std::vector<std::string> calls;

    // Returned by reference, so what a handler writes lands in st, where the test reads it.
    MailEditState& EditState() override { return st; }
    void Hex_Input(int d) override { calls.push_back("hex" + std::to_string(d)); }
    // The position is read at the moment of the call, so "locate@4" shows that CurPos already held
    // 4 when the handler asked for the cursor to be placed. A handler that called first and moved
    // afterwards would record the old position.
    void Cursor_Locate() override { calls.push_back("locate@" + std::to_string(st.CurPos)); }
    void AsciiCell_Redraw() override { calls.push_back("asciiCell"); }
    void HexCell_Redraw() override { calls.push_back("hexCell"); }
    void AsciiCursor_Off() override { calls.push_back("asciiOff"); }
    void HexCursor_Off() override { calls.push_back("hexOff"); }
};

// The same with the panes' and the key-press handler's call-backs.
struct RecordingPaneOwner : MailPaneOwner {
    MailEditState st;
    std::vector<std::string> calls;

    MailEditState& EditState() override { return st; }
    void Hex_Input(int d) override { calls.push_back("hex" + std::to_string(d)); }
    // Unlike the recorder above, this notes no position; the tests using it check only that the
    // cursor was placed and when.
    void Cursor_Locate() override { calls.push_back("locate"); }
    void AsciiCell_Redraw() override { calls.push_back("asciiCell"); }
    void HexCell_Redraw() override { calls.push_back("hexCell"); }
    void AsciiCursor_Off() override { calls.push_back("asciiOff"); }
    void HexCursor_Off() override { calls.push_back("hexOff"); }
    void Ascii_Input(int v) override { calls.push_back("ascii" + std::to_string(v)); }
    void Pane_MouseDown(bool ascii, int, int, QPointF) override { calls.push_back(ascii ? "pressA" : "pressH"); }
    void InputMethod_Text(const QString&) override { calls.push_back("ime"); }
};

using namespace MailKey;

// One row of the move table: pressing key at cell from, in the big or little view, must leave the
// cursor at to.
struct MoveCase {
    const char* name;
    bool big;
    int key;
    int from;
    int to;  // -1: refused
};

// GoogleTest finds this by argument-dependent lookup, so a failing row is reported by its name
// instead of as a dump of the struct's bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MailMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MailMoveTest, MovesOrBeepsAndAlwaysDropsTheHalfTypedByte) {
    const MoveCase& c = GetParam();
    RecordingMailWindow w;
    w.st.BigView = c.big;
    // The table's positions run from 0 to 255, so the narrowing to 16 bits loses nothing.
    w.st.CurPos = static_cast<std::int16_t>(c.from);
    // Set before the key so that the last check has something to prove: the handler itself must
    // clear it.
    w.st.NibblePending = true;
    // The beep count lives outside the window and outlasts it; without the reset, beeps from an
    // earlier row would be counted here.
    ResetBeepCount();
    Mail_ORG_KeyDown(w, c.key, 0);
    if (c.to < 0) {
        EXPECT_EQ(BeepCount(), 1);
        EXPECT_EQ(w.st.CurPos, c.from);
        // A refused move must not repaint or place the cursor again, not even at its old cell.
        EXPECT_TRUE(w.calls.empty());
    } else {
        EXPECT_EQ(BeepCount(), 0);
        EXPECT_EQ(w.st.CurPos, c.to);
        // The old cell is repainted in both panes before the cursor moves.
        const std::vector<std::string> want = {"asciiCell", "hexCell", "locate@" + std::to_string(c.to)};
        EXPECT_EQ(w.calls, want);
    }
    // Checked after both branches: a refused key drops the half-typed byte as well.
    EXPECT_FALSE(w.st.NibblePending);
}

// The cells form 16 rows of 16, numbered 0 to 255. Up and Down move by 16 (255 to 239) and are
// refused in the first and last row. Page Up and Page Down keep the column: 37 is row 2, column 5,
// so they lead to 5 and to 15 * 16 + 5 = 245; they too are refused when already in the target row.
// Back and Delete both step back by one in either view, while Left and Right change sign with the
// view. The names become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EveryEdge, MailMoveTest,
    ::testing::Values(
        MoveCase{"BackAt0", false, Back, 0, -1}, MoveCase{"BackAt5", false, Back, 5, 4},
        MoveCase{"BackBig", true, Back, 16, 15}, MoveCase{"DeleteAt0", true, Delete, 0, -1},
        MoveCase{"DeleteAt255", false, Delete, 255, 254},
        // Left and Right move one column on the screen: the little view
        // runs from -F on the left to -0 on the right.
        MoveCase{"LeftBigAt0", true, Left, 0, -1}, MoveCase{"LeftBig", true, Left, 17, 16},
        MoveCase{"LeftBigAt255", true, Left, 255, 254}, MoveCase{"LeftLittleAt255", false, Left, 255, -1},
        MoveCase{"LeftLittle", false, Left, 16, 17}, MoveCase{"LeftLittleAt0", false, Left, 0, 1},
        MoveCase{"RightBigAt255", true, Right, 255, -1}, MoveCase{"RightBig", true, Right, 15, 16},
        MoveCase{"RightBigAt0", true, Right, 0, 1}, MoveCase{"RightLittleAt0", false, Right, 0, -1},
        MoveCase{"RightLittle", false, Right, 16, 15}, MoveCase{"RightLittleAt255", false, Right, 255, 254},
        MoveCase{"UpRow0", false, Up, 15, -1}, MoveCase{"UpAt0", true, Up, 0, -1},
        MoveCase{"Up16", true, Up, 16, 0}, MoveCase{"Up255", false, Up, 255, 239},
        MoveCase{"Down239", false, Down, 239, 255}, MoveCase{"Down224", true, Down, 224, 240},
        MoveCase{"DownRow15", false, Down, 240, -1}, MoveCase{"DownAt255", true, Down, 255, -1},
        MoveCase{"PageUpRow0", false, PageUp, 0, -1}, MoveCase{"PageUpAt15", true, PageUp, 15, -1},
        MoveCase{"PageUp37", false, PageUp, 37, 5}, MoveCase{"PageUp255", true, PageUp, 255, 15},
        MoveCase{"PageDown37", false, PageDown, 37, 245}, MoveCase{"PageDown239", true, PageDown, 239, 255},
        MoveCase{"PageDown224", true, PageDown, 224, 240}, MoveCase{"PageDownRow15", false, PageDown, 240, -1},
        MoveCase{"PageDownAt255", true, PageDown, 255, -1}, MoveCase{"HomeAt0", false, Home, 0, -1},
        MoveCase{"Home200", true, Home, 200, 0}, MoveCase{"EndAt255", true, End, 255, -1},
        MoveCase{"End3", false, End, 3, 255}),
    [](const ::testing::TestParamInfo<MoveCase>& i) { return std::string(i.param.name); });

TEST(MailKeyDown, HexDigitsGoToHexInputUnlessTheAsciiPaneHasTheFocus) {
    struct Case {
        int key;
        int digit;  // -1: no hex input
    };
    // Both ends of each digit range with their values (48 to 57, 96 to 105, and 65 to 70 for 10 to
    // 15), then codes just outside those ranges and 13, which must do nothing.
    const Case cases[] = {{48, 0}, {57, 9}, {96, 0}, {105, 9}, {65, 10}, {70, 15},
                          {71, -1}, {47, -1}, {58, -1}, {64, -1}, {106, -1}, {13, -1}};
    for (const Case& c : cases) {
        for (const bool asciiFocus : {false, true}) {
            RecordingMailWindow w;
            w.st.AsciiFocus = asciiFocus;
            w.st.HexFocus = !asciiFocus;
            // Cell 100 is row 6, column 4, away from every edge, so a code mistaken for a cursor
            // key would really move the cursor and be noticed.
            w.st.CurPos = 100;
            Mail_ORG_KeyDown(w, c.key, 0);
            std::vector<std::string> want;
            // With the ASCII pane focused the list stays empty even for a digit: there the key
            // arrives as a character through Mail_ORG_KeyPress instead.
            if (c.digit >= 0 && !asciiFocus) want.push_back("hex" + std::to_string(c.digit));
            EXPECT_EQ(w.calls, want) << "key " << c.key << " ascii focus " << asciiFocus;
            EXPECT_EQ(w.st.CurPos, 100);
        }
    }
}

// Together with the test above this pins down the condition: digits are held back by AsciiFocus
// being set, not let through by HexFocus. Code 52 is 48 + 4, hence "hex4".
TEST(MailKeyDown, DigitsAlsoReachHexInputWhenNoPaneHasTheFocus) {
    RecordingMailWindow w;
    Mail_ORG_KeyDown(w, 52, 0);
    EXPECT_EQ(w.calls, std::vector<std::string>{"hex4"});
}

TEST(MailKeyDown, CursorKeysActWhateverTheFocus) {
    for (const bool asciiFocus : {false, true}) {
        RecordingMailWindow w;
        w.st.AsciiFocus = asciiFocus;
        // Right adds one only in the big view; in the little view the same key would lead from 20
        // to 19.
        w.st.BigView = true;
        w.st.CurPos = 20;
        Mail_ORG_KeyDown(w, Right, 0);
        EXPECT_EQ(w.st.CurPos, 21);
        Mail_ORG_KeyDown(w, Delete, 0);
        EXPECT_EQ(w.st.CurPos, 20);
    }
}

TEST(MailFocus, LosingTheFocusWipesThatPanesBlockOnly) {
    RecordingMailWindow w;
    Mail_ORG_HexWin_GotFocus(w);
    EXPECT_TRUE(w.st.HexFocus);
    // The ASCII pane gains the focus before the hex pane loses it, so both flags are set for a
    // moment. Each handler may therefore touch only its own pane's flag.
    Mail_ORG_AsciiWin_GotFocus(w);
    EXPECT_TRUE(w.st.AsciiFocus);
    Mail_ORG_HexWin_LostFocus(w);
    EXPECT_FALSE(w.st.HexFocus);
    EXPECT_TRUE(w.st.AsciiFocus);
    Mail_ORG_AsciiWin_LostFocus(w);
    EXPECT_FALSE(w.st.AsciiFocus);
    // Gaining the focus records nothing; the two entries come from the two losses, in their order.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"hexOff", "asciiOff"}));
}

TEST(MailKeyPress, CharactersGoToTheAsciiPaneOnlyAndDoubleByteOnesBeep) {
    struct Case {
        int code;
        bool asciiFocus;
        const char* call;  // nullptr: none
        int beeps;
    } const cases[] = {
        {0x41, true, "ascii65", 0},  {13, true, "ascii13", 0},   {0, true, "ascii0", 0},
        {255, true, "ascii255", 0},  {8, true, nullptr, 0},      {0x41, false, nullptr, 0},
        {0x82A0, true, nullptr, 1},  {0x82A0, false, nullptr, 1}, {-1, true, nullptr, 1},
        {256, false, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.asciiFocus ? " in the ASCII pane" : " elsewhere"));
        RecordingPaneOwner w;
        w.st.AsciiFocus = c.asciiFocus;
        w.st.NibblePending = true;
        ResetBeepCount();
        Mail_ORG_KeyPress(w, c.code);
        // A null call has to become an empty list here, since building a std::string from a null
        // pointer is undefined.
        EXPECT_EQ(w.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
        EXPECT_EQ(BeepCount(), c.beeps);
        EXPECT_TRUE(w.st.NibblePending) << "a typed character leaves a half-typed byte alone";
    }
}

TEST(MailKeyEvent, KeyDownFirstThenEveryCharacterCode) {
    RecordingPaneOwner w;
    QWidget window;
    w.st.AsciiFocus = true;
    // Leaves room to step back; at cell 0 Backspace would only beep and record nothing.
    w.st.CurPos = 5;
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    Mail_ORG_KeyEvent(window, w, back);
    // Backspace moves back, and its character code 8 stores nothing.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"asciiCell", "hexCell", "locate"}));
    // Emptied so that the next comparison sees only the second event's calls.
    w.calls.clear();
    // This key moves no cursor, so only its text counts: each of the two characters is passed on
    // separately, as 97 and 98.
    QKeyEvent text(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ab"));
    Mail_ORG_KeyEvent(window, w, text);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"ascii97", "ascii98"}));
    EXPECT_TRUE(text.isAccepted());
}

TEST(MailAsciiChar, PrintableSingleByteCharactersElseADot) {
    struct Case {
        int b;
        const char* text;
    };
    // The values sit on both sides of each limit: 32 to 126 show as themselves and 161 to 223 as
    // half-width katakana. For example 177 is 0xB1 and becomes U+FF71. 92 stays a backslash, not a
    // yen sign.
    const Case cases[] = {{0, "."},   {13, "."},  {31, "."},  {32, " "},  {65, "A"},
                          {92, "\\"}, {126, "~"}, {127, "."}, {128, "."}, {160, "."},
                          {161, "｡"}, {177, "ｱ"}, {223, "ﾟ"}, {224, "."}, {255, "."}};
    for (const Case& c : cases) EXPECT_EQ(Mail_ORG_Ascii_Char(c.b), QString::fromUtf8(c.text)) << c.b;
}

TEST(MailKeyCodes, KeysMapToTheHandlersCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int code;
    };
    // Keypad digits have codes of their own (96 + 7 = 103), but a keypad arrow shares the plain
    // arrow's code. Qt's values for symbols overlap the handler's codes: Key_NumberSign is 35, the
    // code for End, so passing it through unchanged would move the cursor. 0 stands for a key the
    // handler has no use for.
    const Case cases[] = {
        {Qt::Key_Backspace, Qt::NoModifier, 8},   {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_PageUp, Qt::NoModifier, 33},     {Qt::Key_PageDown, Qt::NoModifier, 34},
        {Qt::Key_End, Qt::NoModifier, 35},        {Qt::Key_Home, Qt::NoModifier, 36},
        {Qt::Key_Left, Qt::NoModifier, 37},       {Qt::Key_Up, Qt::NoModifier, 38},
        {Qt::Key_Right, Qt::NoModifier, 39},      {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Left, Qt::KeypadModifier, 37},   {Qt::Key_0, Qt::NoModifier, 48},
        {Qt::Key_9, Qt::NoModifier, 57},          {Qt::Key_0, Qt::KeypadModifier, 96},
        {Qt::Key_7, Qt::KeypadModifier, 103},     {Qt::Key_A, Qt::NoModifier, 65},
        {Qt::Key_F, Qt::ShiftModifier, 70},       {Qt::Key_G, Qt::NoModifier, 0},
        // A shifted symbol is no digit and, above all, no Page Up (33).
        {Qt::Key_Exclam, Qt::ShiftModifier, 0},   {Qt::Key_NumberSign, Qt::ShiftModifier, 0},
        {Qt::Key_Return, Qt::NoModifier, 0},      {Qt::Key_Tab, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(MailKeyCode(e), c.code) << c.key;
    }
}

TEST(MailKeyAscii, CharactersGiveTheirCodePageCodesControlCodesIncluded) {
    struct Case {
        char32_t ch;
        int code;
    };
    // Shift JIS codes: one byte for ASCII, control codes and half-width katakana, two bytes with
    // the lead byte high for other Japanese characters, and -1 for a character without a code.
    // Mail_ORG_KeyPress answers both of the latter with a beep.
    const Case cases[] = {
        {U'a', 0x61},     {U'?', 0x3F},     {U' ', 0x20},      {U'~', 0x7E},    {U'ｱ', 0xB1},
        {U'ﾟ', 0xDF},     {U'\r', 13},      {U'\b', 8},        {0x1B, 27},      {0x00, 0},
        {0x7F, 0x7F},     {U'あ', 0x82A0},  {U'漢', 0x8ABF},   {U'Ａ', 0x8260}, {0x1F600, -1},
        {0x0E01, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(MailCharCode(c.ch), c.code) << std::hex << static_cast<unsigned>(c.ch);

    struct KeyCase {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        std::vector<int> codes;
    };
    // Ctrl with a letter gives its control code even when the text is empty (Z is 90, less 64 is
    // 26), but Ctrl+Alt keeps the typed character. One event can give several codes, and the
    // emoji, two UTF-16 units long, gives a single -1 and so a single beep. Backspace does give 8,
    // which Mail_ORG_KeyPress then ignores.
    const KeyCase keys[] = {
        {Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), {0x61}},
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), {13}},
        // The keypad's Enter and Escape whatever text the toolkit gives them.
        {Qt::Key_Enter, Qt::KeypadModifier, QString(), {13}},
        {Qt::Key_Escape, Qt::NoModifier, QString(), {27}},
        {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), {8}},
        {Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"), {3}},
        {Qt::Key_Z, Qt::ControlModifier, QString(), {26}},
        {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("a"), {0x61}},
        // The cursor, editing and focus keys type nothing, whatever text
        // the toolkit gives them.
        {Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), {}},
        {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), {}},
        {Qt::Key_Left, Qt::NoModifier, QString(), {}},
        {Qt::Key_PageDown, Qt::NoModifier, QString(), {}},
        {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("aあ"), {0x61, 0x82A0}},
        {Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(U"\U0001F600", 1), {-1}},
    };
    for (const KeyCase& k : keys) {
        const QKeyEvent e(QEvent::KeyPress, k.key, k.mods, k.text);
        EXPECT_EQ(MailKeyAscii(e), k.codes) << k.key;
    }
}

}  // namespace
}  // namespace ovr

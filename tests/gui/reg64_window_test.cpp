// The 64-bit register window: drawing and change marks (none in RFR and
// LFR), the double-click's hit rows and byte columns, the summary page, the
// read-only refusals, the stores of each width into the chip image, the
// marks around the dialog, the pointer, the dialog's place and the close.
#include <QGuiApplication>
#include <QScreen>

#include "regwin_fixture.h"

namespace ovr::test {
namespace {

// The helpers turn a slot and byte number into mouse coordinates. Byte 7 is drawn leftmost and
// byte 0 rightmost, and the seven slots occupy display rows 0 to 2 and 4 to 7, so slot numbers and
// display rows must not be mixed.
class Reg64Test : public RegWinTest {
protected:
    static Byte* slot(int n, int r) { return Sim().net.Slot64(n, r); }
    // y inside display row d; x on byte k's hexadecimal or bit label.
    static float rowY(int d) { return 26.0f + 13.0f * d + 1.0f; }
    // The columns are 14 pixels apart except between bytes 4 and 3, where the step from 49 to 70
    // leaves a gap between the two halves. That is why a table is used instead of a formula.
    static float hexX(int k) {
        static const int left[8] = {112, 98, 84, 70, 49, 35, 21, 7};
        return static_cast<float>(left[k] + 3);
    }
    // Columns are 70 pixels wide and the added 35 aims at the middle: byte 7 starts at 175 and
    // gives 210, byte 0 starts at 665 and gives 700.
    static float bitX(int k) { return 7.0f * (95 - 10 * k) + 35.0f; }
    // Skips the blank display row 3: slot 2 stays on row 2, slot 3 goes to row 4, whose y from
    // rowY is 79.
    static int displayRow(int r) { return r < 3 ? r : r + 1; }

    void fillSlot(int n, int r, int base) {
        for (int k = 0; k < 8; ++k) slot(n, r)[k] = static_cast<Byte>(base + k);
    }
};

TEST_F(Reg64Test, SetupDrawsEveryByteUnmarked) {
    // Gives all 56 bytes different values (slot 0 holds 01 to 08, slot 6 holds 61 to 68), so a
    // byte drawn in the wrong place cannot pass unnoticed.
    for (int r = 0; r < 7; ++r) fillSlot(3, r, 0x10 * r + 1);
    Reg64_ORG* w = openReg64(3);
    EXPECT_EQ(Sim().Reg64WinOpen[3], VbTrue);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("MEM-Mode  No.3  64 Bit-Register"));
    EXPECT_EQ(w->backColor(), Sim().WinBackColor[3]);
    EXPECT_EQ(w->outerWidth(), 742);
    EXPECT_EQ(w->outerHeight(), 159);
    EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor);   // its own pointer from the start
    const int tops[7] = {24, 37, 50, 76, 89, 102, 115};
    // The window numbers its bytes as 8 * slot + byte, so b / 8 is the slot and b % 8 the byte
    // within it.
    for (int b = 0; b < 56; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(w->hexText(b).toStdString(), LSI_Hex2(slot(3, b / 8)[b % 8]));
        EXPECT_EQ(w->bitText(b).toStdString(), LSI_Bin8(slot(3, b / 8)[b % 8]));
        EXPECT_EQ(w->hexColor(b), VbWindowText);
        EXPECT_EQ(w->hexRect(b).top(), tops[b / 8]);
    }
    EXPECT_EQ(w->hexRect(7).left(), 7);
    EXPECT_EQ(w->hexRect(4).left(), 49);
    EXPECT_EQ(w->hexRect(3).left(), 70);
    EXPECT_EQ(w->hexRect(0).left(), 112);
    EXPECT_EQ(w->bitRect(7).left(), 175);
    EXPECT_EQ(w->bitRect(0).left(), 665);
    for (int r = 0; r < 7; ++r) EXPECT_EQ(w->nameText(r), QString::fromLatin1(Reg64_ORG::RegNames[r]));
}

TEST_F(Reg64Test, RefreshMarksAllButRfrAndLfr) {
    Reg64_ORG* w = openReg64(1);
    // Slots 0 and 1 are RFR and LFR, whose flipped bytes are window bytes 3 and 15. Their text
    // must follow the change while neither the colour nor the timer reacts.
    slot(1, 0)[3] ^= 0xFF;
    slot(1, 1)[7] ^= 0xFF;
    w->Reg64_Refresh();
    EXPECT_EQ(w->hexText(3).toStdString(), LSI_Hex2(slot(1, 0)[3]));
    EXPECT_EQ(w->hexText(15).toStdString(), LSI_Hex2(slot(1, 1)[7]));
    EXPECT_NE(w->hexColor(3), VbRed);
    EXPECT_NE(w->bitColor(15), VbRed);
    EXPECT_FALSE(w->markTimerActive());

    // One byte from each of slots 2, 3, 5 and 6. Each must differ from what was last drawn, which
    // the XOR ensures.
    for (int b : {16, 24, 40, 55}) {
        SCOPED_TRACE(b);
        slot(1, b / 8)[b % 8] ^= 0x3C;
        w->Reg64_Refresh();
        EXPECT_EQ(w->bitText(b).toStdString(), LSI_Bin8(slot(1, b / 8)[b % 8]));
        EXPECT_EQ(w->hexColor(b), VbRed);
        EXPECT_EQ(w->bitColor(b), VbRed);
        // The neighbour shows that only the changed byte is marked. Byte 55 is the last one, so
        // its left-hand neighbour 54 is used instead of 56.
        EXPECT_EQ(w->hexColor(b + (b == 55 ? -1 : 1)), VbWindowText);
        EXPECT_TRUE(w->markTimerActive());
    }
    // The tick is called directly, so the test need not wait. Marked bytes go to VbButtonText,
    // while byte 3, which was never marked, keeps the VbWindowText of the setup.
    w->Timer1_Timer();
    EXPECT_FALSE(w->markTimerActive());
    for (int b : {16, 24, 40, 55}) EXPECT_EQ(w->hexColor(b), VbButtonText);
    EXPECT_EQ(w->hexColor(3), VbWindowText);
}

// A point in window pixels and what a double-click there must select. For row -1 the byte is not
// looked at.
struct Hit {
    float x, y;
    int row;   // -1: nothing
    int byte;
};

// The table probes both sides of each edge. At the right end of the hexadecimal part x 132.5 still
// selects byte 0 but 133 selects nothing, and a y far below the last row, such as 300, still
// counts as row 6.
TEST_F(Reg64Test, DoubleClickHitTable) {
    std::vector<Hit> hits = {
        {10, 25.4f, -1, 0},                  // header
        {10, 65, -1, 0}, {10, 77, -1, 0},    // blank row
        {10, 78, 3, 7},                      // MFR's hit row starts at 78
        {0, 26, 0, 7},   {20.4f, 26, 0, 7},  {21, 26, 0, 6},  {69.4f, 26, 0, 4},  {70, 26, 0, 3},
        {132.4f, 26, 0, 0}, {132.5f, 26, 0, 0}, {133, 26, -1, 0}, {174.4f, 26, -1, 0},
        {175, 26, 0, 7},  {244.4f, 26, 0, 7}, {245, 26, 0, 6},  {734, 26, 0, 0},   {735, 26, -1, 0},
        {10, 52, 2, 7},  {10, 79, 3, 7},     {10, 26 + 13 * 7, 6, 7}, {10, 300, 6, 7},
    };
    // Every byte of LGR by its hexadecimal and its bit columns.
    for (int k = 0; k < 8; ++k) {
        hits.push_back({hexX(k), rowY(2), 2, k});
        hits.push_back({bitX(k), rowY(2), 2, k});
    }
    Reg64_ORG* w = openReg64(1);
    int shown = 0;
    // The hook runs while the dialog is up and has to close it. Counting its calls tells an opened
    // dialog from a refused one.
    WWinReg64Form().ShowHook = [&] {
        ++shown;
        WWinReg64Form().CancelSw_Click();
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(testing::Message() << "x " << h.x << " y " << h.y);
        // Known starting values for every point: 9 is no byte number, so a miss must leave it and
        // page 3 alone, and a hit must replace it.
        RegHintForm().setTab(3);
        Sim().HintTab = 3;
        w->RegSelX = 9;
        notices.clear();
        const int before = shown;
        dblClick(w, h.x, h.y);
        if (h.row < 0) {
            EXPECT_EQ(Sim().HintTab, 3);
            EXPECT_EQ(w->RegSelX, 9);
            EXPECT_EQ(shown, before);
            continue;
        }
        EXPECT_EQ(w->RegSelY, h.row);
        EXPECT_EQ(w->RegSelX, h.byte);
        EXPECT_EQ(Sim().HintTab, Reg64_ORG::HintPage[h.row]);
        EXPECT_EQ(RegHintForm().tab(), Reg64_ORG::HintPage[h.row]);
        // RFR, LFR, MFR and DRFR give one notice and no dialog; rows 2, 4 and 6 open the dialog
        // without a notice.
        const bool readOnly = h.row == 0 || h.row == 1 || h.row == 3 || h.row == 5;
        EXPECT_EQ(shown, before + (readOnly ? 0 : 1));
        EXPECT_EQ(notices.size(), readOnly ? 1 : 0);
    }
}

TEST_F(Reg64Test, ReadOnlyRowsAreRefusedAfterTheirPage) {
    Reg64_ORG* w = openReg64(2);
    bool shown = false;
    WWinReg64Form().ShowHook = [&] { shown = true; };
    const int pages[4] = {14, 15, 16, 17};
    const int rows[4] = {0, 1, 3, 5};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i]);
        ResetBeepCount();
        notices.clear();
        // A copy of the whole chip image, so the comparison below also catches a stray write
        // outside the clicked register.
        const ChipMemory before = Sim().net.Chip[2];
        dblClick(w, bitX(2), rowY(displayRow(rows[i])));
        EXPECT_EQ(Sim().HintTab, pages[i]);
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0], QString::fromUtf8("リード専用レジスタ"));
        EXPECT_EQ(BeepCount(), 1) << "one bell per refusal";
        EXPECT_EQ(std::memcmp(&before, &Sim().net.Chip[2], sizeof before), 0);
        EXPECT_NE(w->nameColor(rows[i]), VbRed);
    }
    EXPECT_FALSE(shown);
}

// Widths 0 and 1 store one byte or an aligned pair; 2 and 3 both cover the aligned four-byte half.
// The digits read highest byte first: with width 1 on byte 5, "BBCC" puts BB in byte 5 and CC in
// byte 4. Typing fewer digits leaves the rest as they were, as "99" on byte 3 shows.
struct StoreCase {
    int row, byte, width;
    const char* wdata;    // the dialog's starting digits
    const char* typed;    // from the cursor's starting digit
    // The eight bytes of the register afterwards, byte 0 first.
    Byte after[8];
};

TEST_F(Reg64Test, StoresOfEachWidthGoStraightIntoTheImage) {
    // The register starts as 0x10..0x17 (byte 0 first).
    const StoreCase cases[] = {
        {2, 5, 0, "17161514", "AA", {0x10, 0x11, 0x12, 0x13, 0x14, 0xAA, 0x16, 0x17}},
        {2, 5, 1, "17161514", "BBCC", {0x10, 0x11, 0x12, 0x13, 0xCC, 0xBB, 0x16, 0x17}},
        {2, 6, 1, "17161514", "DDEE", {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0xEE, 0xDD}},
        {2, 2, 1, "13121110", "DDEE", {0x10, 0x11, 0xEE, 0xDD, 0x14, 0x15, 0x16, 0x17}},
        {2, 1, 1, "13121110", "DDEE", {0xEE, 0xDD, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}},
        {4, 6, 3, "17161514", "01020304", {0x10, 0x11, 0x12, 0x13, 0x04, 0x03, 0x02, 0x01}},
        {4, 4, 2, "17161514", "A0B0C0D0", {0x10, 0x11, 0x12, 0x13, 0xD0, 0xC0, 0xB0, 0xA0}},
        {6, 0, 0, "13121110", "5F", {0x5F, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}},
        {6, 3, 2, "13121110", "99", {0x10, 0x11, 0x12, 0x99, 0x14, 0x15, 0x16, 0x17}},
    };
    Reg64_ORG* w = openReg64(1);
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " byte " << c.byte << " width " << c.width);
        // Each case starts from the same bytes, since several cases write to the same register.
        fillSlot(1, c.row, 0x10);
        Sim().net.AccessWidth[1] = static_cast<Byte>(c.width);
        QString start;
        WWinReg64Form().ShowHook = [&] {
            WWinReg64& d = WWinReg64Form();
            // Wdata has to be read before the typing changes it. If the dialog never opened, start
            // would stay empty and the comparison after the double-click would fail.
            start = d.Wdata;
            EXPECT_EQ(d.CommentName, QString::fromLatin1(Reg64_ORG::RegNames[c.row]));
            type(d, c.typed);
            d.WriteSW_Click();
        };
        dblClick(w, hexX(c.byte), rowY(displayRow(c.row)));
        EXPECT_EQ(start, QString::fromLatin1(c.wdata));
        for (int k = 0; k < 8; ++k) EXPECT_EQ(slot(1, c.row)[k], c.after[k]) << "byte " << k;
    }
}

TEST_F(Reg64Test, CancelStoresNothing) {
    Reg64_ORG* w = openReg64(1);
    fillSlot(1, 4, 0x20);
    Sim().net.AccessWidth[1] = 3;
    WWinReg64Form().ShowHook = [&] {
        type(WWinReg64Form(), "FFFFFFFF");
        WWinReg64Form().CancelSw_Click();
    };
    // Display row 5 is slot 4. With width 3 on byte 6 a store would have overwritten bytes 4 to 7.
    dblClick(w, bitX(6), rowY(5));
    for (int k = 0; k < 8; ++k) EXPECT_EQ(slot(1, 4)[k], 0x20 + k);
}

TEST_F(Reg64Test, MarksWhileTheDialogIsOpenThenNormal) {
    struct {
        int width, byte;
        std::vector<int> red;   // bytes of the row
    } const cases[] = {{0, 5, {5}}, {1, 5, {4, 5}}, {1, 6, {6, 7}}, {2, 1, {0, 1, 2, 3}}, {3, 6, {4, 5, 6, 7}}};
    Reg64_ORG* w = openReg64(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " byte " << c.byte);
        Sim().net.AccessWidth[1] = static_cast<Byte>(c.width);
        WWinReg64Form().ShowHook = [&] {
            EXPECT_EQ(w->nameColor(6), VbRed);
            for (int k = 0; k < 8; ++k) {
                const bool red = std::find(c.red.begin(), c.red.end(), k) != c.red.end();
                // Compares in both directions, so a missing mark and a surplus one both fail.
                // Window bytes 48 to 55 belong to slot 6, which is display row 7.
                EXPECT_EQ(w->hexColor(48 + k) == VbRed, red) << k;
                EXPECT_EQ(w->bitColor(48 + k) == VbRed, red) << k;
            }
            WWinReg64Form().CancelSw_Click();
        };
        dblClick(w, hexX(c.byte), rowY(7));
        EXPECT_EQ(w->nameColor(6), VbButtonText);
        for (int k = 0; k < 8; ++k) EXPECT_NE(w->hexColor(48 + k), VbRed);
    }
}

TEST_F(Reg64Test, SlowModeShowsTheStoreAtOnce) {
    Sim().RunMode = 2;
    Reg64_ORG* w = openReg64(1);
    // Byte 0 becomes 00 and is drawn before the click, so C3 is a real change. The test calls no
    // refresh afterwards; the window has to redraw by itself.
    fillSlot(1, 2, 0);
    w->Reg64_Refresh();
    Sim().net.AccessWidth[1] = 0;
    WWinReg64Form().ShowHook = [&] {
        type(WWinReg64Form(), "C3");
        WWinReg64Form().WriteSW_Click();
    };
    dblClick(w, hexX(0), rowY(2));
    EXPECT_EQ(w->hexText(16), QStringLiteral("C3"));
    EXPECT_EQ(w->hexColor(16), VbRed);
}

// The pointer's edges are not those of the double-click: it changes at y 79 where the hit row
// starts at 78, and is lost at x 130.5 where a double-click still selects byte 0 up to 132.5.
TEST_F(Reg64Test, PointerShape) {
    struct {
        float x, y;
        bool own;
    } const cases[] = {{10, 25.9f, false}, {10, 26, true},   {10, 65, true},  {10, 65.5f, false},
                       {10, 78.9f, false}, {10, 79, true},   {130, 30, true}, {130.5f, 30, false},
                       {174.9f, 30, false}, {175, 30, true}, {700, 120, true}};
    Reg64_ORG* w = openReg64(1);
    for (const auto& c : cases) {
        w->Form_MouseMove(0, 0, c.x, c.y);
        EXPECT_EQ(w->cursor().shape() == Qt::BitmapCursor, c.own) << c.x << "," << c.y;
    }
}

TEST_F(Reg64Test, DialogMovesOneRowLowerPerRowBelowDrcr) {
    Reg64_ORG* w = openReg64(1);
    w->setTopLeft(20, 30);
    QPoint at;
    WWinReg64Form().ShowHook = [&] {
        at = WWinReg64Form().pos();
        WWinReg64Form().CancelSw_Click();
    };
    // Rows 8 and 12 lie below the last register and still select row 6, but the dialog's height
    // follows the unclamped row: with the window at top 20, rows 7, 8 and 12 give y 278, 291 and
    // 343.
    for (int d : {7, 8, 12}) {
        dblClick(w, hexX(3), rowY(d));
        EXPECT_EQ(w->RegSelY, 6);
        EXPECT_EQ(at, QPoint(30 + 13, d * 13 + 167 + 20)) << d;
    }
    const int screenH = QGuiApplication::primaryScreen()->geometry().height();
    // Close to the bottom edge the usual place, top + 193, would be below the screen, so the
    // dialog goes higher. The sum is in fifteenths of a pixel and the division drops the
    // remainder: a screen height of 800 gives top 650 and y 9950 / 15 = 663.
    const int top = screenH - 150;
    w->setTopLeft(top, 30);
    dblClick(w, hexX(3), rowY(2));
    EXPECT_EQ(at.y(), ((2 * 13 + 167 + top) * 15 - 163 * 15 - 250) / 15);
}

TEST_F(Reg64Test, UnloadClearsTheFlagAndRestoresTheSwitch) {
    Reg64_ORG* w = openReg64(2);
    SetWinSwOpen(2, 4, true);
    w->showForm();
    // Starts at 1 so that the 0 checked below must have been written by Form_Unload.
    Integer cancel = 1;
    w->Form_Unload(cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(Sim().Reg64WinOpen[2], VbFalse);
    EXPECT_EQ(Sim().WinSWColor[WinSwIndex(2, 4)], Sim().WinBackColor[2]);
    EXPECT_FALSE(w->isFormShown());
}

}  // namespace
}  // namespace ovr::test

// Writing the board's GM through a GM window: the double-click reads the
// aligned dword, the dialog's width decides what is written (a byte, the
// aligned word or the aligned dword), in both CPU windows and whatever the
// view; Cancel writes nothing; the target is red only while the dialog is
// open; the dialog opens below the row, or above it near the screen's bottom.
#include <QGuiApplication>
#include <QScreen>

#include <QRadioButton>

#include "gm_fixture.h"

namespace ovb::test {
namespace {

using GmWriteTest = GmTest;

// The poked dword 44332211 is little-endian, so byte 5 is the 22 in the dword at 4. Width 1 rounds
// the target down to 4: the dialog edits 2211, and typing BBCC leaves 4433BBCC.
TEST_F(GmWriteTest, WidthAndTargetDecideWhatIsWritten) {
    struct Case {
        // The byte is counted from the start of the window's own 512 bytes. The width code acc is
        // 0 for a byte, 1 for a word and 2 for a dword.
        int winNo, byte, acc;
        Byte view;  // DispStyle: plays no part in what is written
        // Fewer digits than the width holds replace the leading ones, so 9 typed over 44332211
        // writes 94332211.
        const char* typed;
        const char* wdata;      // what the dialog was given
        const char* label;      // its address label
        const char* editText;   // the digits it edits
        const char* write;      // the library call, without handle and result
        std::uint32_t after;    // the aligned dword afterwards
    } cases[] = {
        {0, 5, 0, 2, "AA", "44332211", "0005H", "22", "OvbWriteByte 0x005 0xAA", 0x4433AA11},
        {0, 5, 1, 2, "BBCC", "44332211", "0004H", "2211", "OvbWriteWord 0x004 0xBBCC", 0x4433BBCC},
        {0, 5, 2, 2, "01020304", "44332211", "0004H", "44332211", "OvbWriteDWord 0x004 0x01020304", 0x01020304},
        {0, 4, 0, 4, "0F", "44332211", "0004H", "11", "OvbWriteByte 0x004 0x0F", 0x4433220F},
        {0, 7, 0, 5, "E7", "44332211", "0007H", "44", "OvbWriteByte 0x007 0xE7", 0xE7332211},
        {0, 7, 1, 0, "ABCD", "44332211", "0006H", "4433", "OvbWriteWord 0x006 0xABCD", 0xABCD2211},
        {0, 6, 2, 7, "9", "44332211", "0004H", "44332211", "OvbWriteDWord 0x004 0x94332211", 0x94332211},
        {1, 1, 0, 2, "5A", "44332211", "201H", "22", "OvbWriteByte 0x201 0x5A", 0x44335A11},
        {1, 1, 1, 6, "1234", "44332211", "200H", "2211", "OvbWriteWord 0x200 0x1234", 0x44331234},
        {1, 1, 2, 1, "CAFEF00D", "44332211", "200H", "44332211", "OvbWriteDWord 0x200 0xCAFEF00D", 0xCAFEF00D},
        {1, 3, 1, 4, "00FF", "44332211", "202H", "4433", "OvbWriteWord 0x202 0x00FF", 0x00FF2211},
        {1, 0x1FF, 0, 0, "80", "44332211", "3FFH", "44", "OvbWriteByte 0x3FF 0x80", 0x80332211},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        // Integer division rounds the byte down to its dword: window 1 with byte 1FFH gives 512 +
        // 508, which is 3FCH.
        const int base = 512 * c.winNo + c.byte / 4 * 4;
        pokeDword(base, 0x44332211);
        OvbGmWin_ORG& w = open(c.winNo);
        // The view only moves the cells.
        if ((c.view & 3) == 0) w.ByteSw_Click();
        // Low bits 2 and 3 click neither switch and keep the view the window opened with.
        if ((c.view & 3) == 1) w.WordSw_Click();
        if (c.view & 4) w.StyleSw_DblClick();
        // With no switch clicked the low bits read back as 2, so row value 7 is expected as 6: bit
        // 4 from the style switch plus the untouched 2.
        ASSERT_EQ(w.DispStyle() & 7, c.view == 3 ? 2 : c.view == 7 ? 6 : c.view);
        pointAtCell(w, c.byte);
        ASSERT_EQ(w.GMPA, c.byte);
        OvbWWinGMForm().WriteAcc = static_cast<Byte>(c.acc);
        // The log length before the double-click, so that calls logged by the setup above are not
        // counted.
        const std::size_t mark = CallLines().size();
        bool redWhileOpen = false;
        // Runs while the dialog is open, inside doubleClick. It must be set before the click, and
        // it reads the cell colour here because the mark is gone once the dialog closes.
        onWrite = [&](OvbWWinGM& dlg) {
            EXPECT_EQ(dlg.Wdata, QString::fromLatin1(c.wdata));
            // Waddress keeps the exact byte under the pointer, while the label shows the address
            // rounded down to the width: byte 1 of window 1 as a word gives 201H here and 200H in
            // the label.
            EXPECT_EQ(dlg.Waddress, 512 * c.winNo + c.byte);
            EXPECT_EQ(dlg.PSsel, c.winNo);
            EXPECT_EQ(dlg.addressText(), QString::fromLatin1(c.label));
            EXPECT_EQ(dlg.edit().EditText, QString::fromLatin1(c.editText));
            redWhileOpen = w.hexPane()->cellColor(c.byte) == ovr::VbColor(ovr::VbRed).rgb();
            for (const char* p = c.typed; *p; ++p) {
                // Handles digits and capital letters; a lower-case letter in the table would map
                // to a wrong key code.
                const int k = *p >= 'A' ? Qt::Key_A + (*p - 'A') : Qt::Key_0 + (*p - '0');
                KeyPress(dlg.picture1(), k);
            }
            dlg.WriteSW_Click();
        };
        doubleClick(w);
        EXPECT_EQ(modals, 1);
        modals = 0;
        EXPECT_TRUE(redWhileOpen);
        EXPECT_NE(w.hexPane()->cellColor(c.byte), ovr::VbColor(ovr::VbRed).rgb());
        // One aligned dword read, then exactly the one write.
        const auto lines = CallLines();
        // Must stop the test on failure, since the next lines index the log at mark and mark + 1.
        ASSERT_EQ(lines.size(), mark + 2);
        EXPECT_EQ(lines[mark].rfind("OvbReadDWord", 0), 0u) << lines[mark];
        EXPECT_NE(lines[mark].find(Hex3(base) + " -> 0 0x44332211"), std::string::npos) << lines[mark];
        std::string write = lines[mark + 1];
        // "OvbWriteByte <handle> 0x005 0xAA -> 0": drop the handle and result.
        const std::size_t h1 = write.find(' '), h2 = write.find(' ', h1 + 1);
        // Joins the call name to the text from the second blank up to the arrow, which leaves the
        // handle out: it differs between runs and cannot stand in the table.
        EXPECT_EQ(write.substr(0, h1) + write.substr(h2, write.rfind(" -> ") - h2), c.write);
        EXPECT_EQ(write.substr(write.rfind(" -> ")), " -> 0");
        EXPECT_EQ(peekDword(base), c.after);
        // The next row must start from a new window, because a view left over from this one would
        // upset the view check above.
        delete Ovb().GmWin[c.winNo].data();
    }
}

TEST_F(GmWriteTest, CancelEscapeAndMissesWriteNothing) {
    pokeDword(0x010, 0x01020304);
    OvbGmWin_ORG& w = open(0);
    struct Case {
        const char* name;
        std::function<void(OvbWWinGM&)> act;
    } cases[] = {
        {"Cancel", [](OvbWWinGM& d) { d.CancelSw_Click(); }},
        {"Escape", [](OvbWWinGM& d) { KeyPress(d.picture1(), Qt::Key_Escape); }},
        {"typed, then Cancel",
         [](OvbWWinGM& d) {
             KeyPress(d.picture1(), Qt::Key_F);
             d.CancelSw_Click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int acc = 0; acc < 3; ++acc) {
            OvbWWinGMForm().WriteAcc = static_cast<Byte>(acc);
            // Byte 12H lies inside the dword at 10H, so the three widths aim at 12H, 12H to 13H,
            // and 10H to 13H.
            pointAtCell(w, 0x12);
            const std::size_t mark = CallLines().size();
            onWrite = [&](OvbWWinGM& d) { c.act(d); };
            doubleClick(w);
            const auto lines = CallLines();
            ASSERT_EQ(lines.size(), mark + 1);  // the read only
            EXPECT_EQ(lines[mark].rfind("OvbReadDWord", 0), 0u);
            EXPECT_EQ(peekDword(0x010), 0x01020304u);
            // Checks the whole dword whatever the width, so a red mark left by the widest target
            // would be noticed.
            for (int i = 0x10; i < 0x14; ++i) EXPECT_EQ(w.hexPane()->cellColor(i), w.normalColor(i));
        }
    }
    // The pointer on no byte: a double-click reads nothing and opens nothing.
    const int before = modals;
    // The cells start at text row 7 and there are 32 rows, so rows 6 and 39 lie just above and
    // just below them; the other points miss by column.
    for (auto [col, row] : {std::pair{6, 10}, {10, 6}, {7 + 18, 10}, {7 + 28, 10}, {7 + 39, 10}, {10, 39}, {200, 10}}) {
        pointAt(w, col, row);
        const std::size_t mark = CallLines().size();
        doubleClick(w);
        EXPECT_EQ(CallLines().size(), mark) << col << "," << row;
    }
    EXPECT_EQ(modals, before);
}

// With the pointer on 26H, a byte marks 26H, a word 26H and 27H, and a dword rounds down to 24H
// and marks up to 27H.
TEST_F(GmWriteTest, TargetIsRedForTheDialogsWidth) {
    OvbGmWin_ORG& w = open(0);
    const QRgb red = ovr::VbColor(ovr::VbRed).rgb();
    struct Case {
        int acc;
        std::vector<int> red;
    } cases[] = {{0, {0x26}}, {1, {0x26, 0x27}}, {2, {0x24, 0x25, 0x26, 0x27}}};
    pointAtCell(w, 0x26);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.acc);
        OvbWWinGMForm().WriteAcc = static_cast<Byte>(c.acc);
        // Colours the target directly, without opening the dialog, from the pointer's cell and the
        // WriteAcc just set.
        w.Color_set();
        // The range takes in the dwords on both sides, so a mark that spills over is caught as
        // well as one that is too short.
        for (int i = 0x20; i < 0x2C; ++i) {
            const bool isRed = std::find(c.red.begin(), c.red.end(), i) != c.red.end();
            EXPECT_EQ(w.hexPane()->cellColor(i) == red, isRed) << i;
            EXPECT_EQ(w.ascPane()->cellColor(i) == red, isRed) << i;
        }
    }
    // A width change in the open dialog moves the red mark with it.
    OvbWWinGMForm().WriteAcc = 0;
    onWrite = [&](OvbWWinGM& dlg) {
        EXPECT_EQ(w.hexPane()->cellColor(0x24), w.normalColor(0x24));
        // Clicking an option must recolour the window at once: 24H turns red for the dword and
        // returns to normal for the word.
        dlg.option(2)->click();
        EXPECT_EQ(w.hexPane()->cellColor(0x24), red);
        dlg.option(1)->click();
        EXPECT_EQ(w.hexPane()->cellColor(0x24), w.normalColor(0x24));
        EXPECT_EQ(w.hexPane()->cellColor(0x27), red);
        dlg.CancelSw_Click();
    };
    doubleClick(w);
    EXPECT_EQ(modals, 1);
    for (int i = 0x20; i < 0x2C; ++i) EXPECT_NE(w.hexPane()->cellColor(i), red);
    // The width stays for the next opening.
    EXPECT_EQ(OvbWWinGMForm().WriteAcc, 1);
}

TEST_F(GmWriteTest, DialogOpensBelowTheRowOrAboveItNearTheScreensBottom) {
    OvbGmWin_ORG& w = open(0);
    const int screenTw = QGuiApplication::primaryScreen()->geometry().height() * TwipsPerPx;
    OvbWWinGM& dlg = OvbWWinGMForm();
    struct Case {
        int windowTopPx, row;
        bool above;
    } cases[] = {{0, 0, false}, {screenTw / TwipsPerPx / 2 - 200, 0, false},
                 {screenTw / TwipsPerPx - 150, 0, true}, {screenTw / TwipsPerPx - 150, 31, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowTopPx) + " row " + std::to_string(c.row));
        w.setTopLeft(c.windowTopPx, 30);
        pointAt(w, 7 + 20, 7 + c.row);
        ASSERT_EQ(w.MouseRow(), c.row);
        double top = c.windowTopPx * TwipsPerPx + (c.row + 15.2) * 195 + 270;
        // Checks the table against the real screen: for row 0 the dialog would start 2964 + 270 =
        // 3234 twips below the window's top, and it flips above once that passes the screen height
        // less 2700.
        EXPECT_EQ(top > screenTw - 2700, c.above);
        // Above the row, the dialog moves up by its own outer height plus a gap of 200 twips.
        if (c.above) top -= dlg.outerHeightTwips() + 200;
        QPoint at;
        onWrite = [&](OvbWWinGM& d) {
            at = d.pos();
            d.CancelSw_Click();
        };
        doubleClick(w);
        EXPECT_EQ(at.y(), Px(std::lround(top)));
        // The horizontal place does not depend on the flip: the window's left edge plus 23 columns
        // of 105 twips, three more than the pointer's column 20.
        EXPECT_EQ(at.x(), Px(30 * TwipsPerPx + 105 * (20 + 3)));
    }
}

}  // namespace
}  // namespace ovb::test

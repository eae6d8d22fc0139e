// The editor's 64-bit register window over a simulated board: the first
// refresh and the 14 dword reads of a poll, the bytes under the columns,
// the write dialog's labels, marks and writes for each width, Cancel, the
// places where a double-click does nothing (rows below the table among
// them), the pointer and the close.
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>

#include "BoardWindowFixture.h"
#include "OvbReg64_ORG.h"
#include "OvbWWinReg64.h"
#include "RegHint.h"
#include "VbColor.h"

namespace ovb::test {
namespace {

// Fixture for the 64-bit window: seven registers of eight bytes. Labels are numbered 8 x row +
// byte, so byte 5 of row 4 is label 37 and the last of the 56 is label 55.
class OvbReg64Test : public BoardWindowTest {
protected:
    void SetUp() override {
        BoardWindowTest::SetUp();
        FillRegisters();
    }
    void TearDown() override {
        // The dialog is shared between tests, so its width and its Opener must not carry over into
        // the next one.
        OvbWWinReg64& d = OvbWWinReg64Form();
        d.hide();
        d.WriteAcc = 0;
        d.Opener = nullptr;
        BoardWindowTest::TearDown();
    }
    // Byte b of the register in row r holds 16 x r + b + 10H.
    static void FillRegisters() {
        // Row 4, byte 5 holds 64 + 5 + 16 = 85, or 55H. No byte is zero and no two are equal, so a
        // misplaced one shows at once.
        for (int r = 0; r < 7; ++r)
            for (int b = 0; b < 8; ++b) Poke(OvbReg64_ORG::Table[r].address + b, 16 * r + b + 0x10);
        ClearLog();
    }

    OvbReg64_ORG* Open() {
        Ovb().Reg64WinOpen = VbTrue;
        auto* w = Keep(new OvbReg64_ORG);
        Ovb().Reg64Win = w;
        w->Form_Setup();
        return w;
    }
    static void DblClick(OvbReg64_ORG* w, float X, float Y) {
        // The release supplies the place that Form_DblClick, which has no coordinates, works on;
        // it must come first.
        w->Form_MouseUp(1, 0, X, Y);
        w->Form_DblClick();
    }
    // Display rows count the gap row after LGR.
    static float RowY(int row) { return 400 + 195 * (row > 2 ? row + 1 : row) + 97; }
    // The columns of this window run from 0 to 104. RowY skips the gap: row 2 gives 887, row 3
    // gives 1277.
    static float ColX(int col) { return 105 * col + 52; }
    // Expected digits come from the program's own helper, so comparisons with it check which byte
    // stands where. The fixed strings further on check the format itself.
    static QString Hex(int b) { return OvbPciBoard_Hex2(static_cast<Byte>(b)); }
};

TEST_F(OvbReg64Test, TheFirstRefreshShowsEveryByteAndEachPollReads14Dwords) {
    OvbReg64_ORG* w = Open();
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(w->nameText(r), QString::fromLatin1(OvbReg64_ORG::Table[r].name));
        for (int b = 0; b < 8; ++b) {
            const int v = 16 * r + b + 0x10;
            EXPECT_EQ(w->hexText(8 * r + b), Hex(v)) << r << "," << b;
            EXPECT_EQ(w->bitText(8 * r + b), OvbPciBoard_Bit_Text(static_cast<Byte>(v)));
            EXPECT_EQ(w->hexColor(8 * r + b), ovr::VbWindowText);
        }
    }
    // Byte 7 on the left, byte 0 on the right; MFR below the gap row.
    EXPECT_EQ(w->hexRect(7).topLeft(), QPoint(Px(105), Px(360)));
    // Digit pairs are 225 twips apart: 105 + 7 x 225 = 1680.
    EXPECT_EQ(w->hexRect(0).topLeft(), QPoint(Px(1680), Px(360)));
    // Bit groups are 1050 twips, ten columns, apart, from 2625 for byte 7 to 9975 for byte 0. Row
    // 3 stands at 360 + 4 x 195 = 1140 because of the gap.
    EXPECT_EQ(w->bitRect(8 * 3 + 7).topLeft(), QPoint(Px(2625), Px(1140)));
    EXPECT_EQ(w->bitRect(8 * 6).topLeft(), QPoint(Px(9975), Px(1725)));
    // Zeros are drawn too at the first refresh of a new window.
    for (int r = 0; r < 7; ++r)
        for (int b = 0; b < 8; ++b) Poke(OvbReg64_ORG::Table[r].address + b, 0);
    // A second window is needed: the first has already drawn its values, so zeros would reach it
    // as ordinary changes.
    w->dispose();
    w = Open();
    EXPECT_EQ(w->hexText(55), QStringLiteral("00"));
    EXPECT_EQ(w->bitText(0), QStringLiteral("0000_0000"));
    // A poll: the lower then the upper dword of each register, in table order.
    Poke(0x445, 0xA5);
    ClearLog();
    w->Reg64_Refresh();
    // Written out instead of built from Table, so a wrong address in the table fails as well. The
    // order is not ascending: 438H comes before 428H.
    const std::vector<std::string> expected = {
        "OvbReadDWord 0x410", "OvbReadDWord 0x414", "OvbReadDWord 0x418", "OvbReadDWord 0x41C",
        "OvbReadDWord 0x438", "OvbReadDWord 0x43C", "OvbReadDWord 0x428", "OvbReadDWord 0x42C",
        "OvbReadDWord 0x440", "OvbReadDWord 0x444", "OvbReadDWord 0x420", "OvbReadDWord 0x424",
        "OvbReadDWord 0x430", "OvbReadDWord 0x434"};
    EXPECT_EQ(Calls("OvbRead"), expected);
    EXPECT_EQ(w->hexText(8 * 4 + 5), QStringLiteral("A5"));
    EXPECT_EQ(w->bitText(8 * 4 + 5), QStringLiteral("1010_0101"));
    EXPECT_TRUE(Writes().empty());
}

TEST_F(OvbReg64Test, ColumnsChooseTheByteAndOthersNothing) {
    struct Case {
        int column, byte;  // -1: nothing
    } cases[] = {
        {0, 7},  {2, 7},   {3, 6},   {4, 6},   {5, 5},   {6, 5},   {7, 4},   {9, 4},    {10, 3},
        {16, 0}, {18, 0},  {19, -1}, {24, -1}, {25, 7},  {34, 7},  {35, 6},  {54, 5},   {55, 4},
        {94, 1}, {95, 0},  {104, 0}, {105, -1}, {-1, -1},
    };
    OvbReg64_ORG* w = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        modals = 0;
        // No byte has the number 99, so a leftover 99 proves that the double-click chose nothing.
        w->RegSelX = 99;
        onModal = [&](QDialog& d) { static_cast<OvbWWin&>(d).CancelSw_Click(); };
        // ColX(-1) would be -53, which truncating division turns into column 0; -106 is safely
        // past that.
        DblClick(w, c.column < 0 ? -106.0f : ColX(c.column), RowY(1));
        EXPECT_EQ(modals, c.byte < 0 ? 0 : 1);
        EXPECT_EQ(w->RegSelX, c.byte < 0 ? 99 : c.byte);
        if (c.byte >= 0) {
            // RegSel holds the label number here, 8 x row + byte, and not the row alone as in the
            // 16-bit window.
            EXPECT_EQ(w->RegSel, 8 + c.byte);
        }
    }
    EXPECT_TRUE(Writes().empty());
}

TEST_F(OvbReg64Test, WriteLabelsMarksAndWritesForEachWidth) {
    struct Case {
        const char* what;
        int row, column, acc;
        // The dialog reads the whole dword around the byte, lowest address last: 54H to 57H at
        // 444H read as "57565554". At 8 bits, typing "C" over byte 5 turns 55H into C5H.
        const char* wdata;  // the dword read for the dialog
        const char* label;
        // The marks cover what would be written: byte 5 of row 4 gives label 37 at 8 bits, 36 and
        // 37 at 16 bits, and 36 to 39 at 32 bits.
        std::vector<int> red;  // labels marked while the dialog is open
        const char* typed;
        const char* write;
    } cases[] = {
        {"MGR byte 5, 8 bit", 4, 5, 0, "57565554", "445H MGR   47-40", {37}, "C", "OvbWriteByte 0x445 0xC5"},
        {"MGR byte 5 bits, 16 bit", 4, 50, 1, "57565554", "444H MGR   47-32", {36, 37}, "",
         "OvbWriteWord 0x444 0x5554"},
        {"MGR byte 5, 32 bit", 4, 6, 2, "57565554", "444H MGR   63-32", {36, 37, 38, 39}, "9",
         "OvbWriteDWord 0x444 0x97565554"},
        {"LGR byte 2, 16 bit: the upper word", 2, 12, 1, "33323130", "43AH LGR   31-16", {18, 19}, "",
         "OvbWriteWord 0x43A 0x3332"},
        {"RFR byte 0 (leading blank of the name), 8 bit", 0, 18, 0, "13121110", "410H RFR    7- 0", {0}, "FF",
         "OvbWriteByte 0x410 0xFF"},
        {"DRFR byte 7, 8 bit: read-only in the chip, written anyway", 5, 25, 0, "67666564", "427H DRFR  63-56",
         {47}, "", "OvbWriteByte 0x427 0x67"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves C5H at 445H; without refilling, the second would read 5756C554
        // instead of 57565554.
        FillRegisters();
        OvbReg64_ORG* w = Open();
        OvbWWinReg64& d = OvbWWinReg64Form();
        d.WriteAcc = static_cast<Byte>(c.acc);
        ClearLog();
        onModal = [&](QDialog&) {
            EXPECT_EQ(d.Wdata, QString::fromLatin1(c.wdata));
            EXPECT_EQ(d.addressText(), QString::fromLatin1(c.label));
            EXPECT_EQ(w->nameColor(c.row), ovr::VbRed);
            // Goes through all 56 labels, so a mark on a wrong byte or in another row fails too.
            for (int l = 0; l < 56; ++l) {
                const bool red = std::find(c.red.begin(), c.red.end(), l) != c.red.end();
                EXPECT_EQ(w->hexColor(l) == ovr::VbRed, red) << l;
                EXPECT_EQ(w->bitColor(l) == ovr::VbRed, red) << l;
            }
            for (const char* p = c.typed; *p; ++p) {
                // Hexadecimal letters must be capitals here: 'C' becomes Key_A + 2, and '9'
                // becomes Key_0 + 9.
                const int key = *p >= 'A' ? Qt::Key_A + (*p - 'A') : Qt::Key_0 + (*p - '0');
                QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(&d, &e);
            }
            d.WriteSW_Click();
        };
        DblClick(w, ColX(c.column), RowY(c.row));
        EXPECT_EQ(modals, 1);
        EXPECT_EQ(Ovb().HintTab, OvbReg64_ORG::Table[c.row].hintPage);
        EXPECT_EQ(RegHintForm().tab(), OvbReg64_ORG::Table[c.row].hintPage);
        EXPECT_EQ(Writes(), std::vector<std::string>{c.write});
        EXPECT_EQ(w->nameColor(c.row), ovr::VbButtonText);
        for (int l : c.red) EXPECT_EQ(w->hexColor(l), ovr::VbButtonText);
        modals = 0;
        w->dispose();
    }
}

TEST_F(OvbReg64Test, AWidthChangeInTheDialogMovesTheMarks) {
    OvbReg64_ORG* w = Open();
    OvbWWinReg64& d = OvbWWinReg64Form();
    std::vector<std::vector<int>> seen;
    // Collects the labels that are red at the moment of the call, in rising order, so that the
    // lists can be compared directly.
    auto red = [&] {
        std::vector<int> r;
        for (int l = 0; l < 56; ++l)
            if (w->hexColor(l) == ovr::VbRed) r.push_back(l);
        return r;
    };
    onModal = [&](QDialog&) {
        seen.push_back(red());
        // The widths go 8, 32, 16, 8 bits. Growing adds marks; shrinking again shows that marks no
        // longer covered are taken away.
        d.AccSW_Click(2);
        seen.push_back(red());
        d.AccSW_Click(1);
        seen.push_back(red());
        d.AccSW_Click(0);
        seen.push_back(red());
        d.CancelSw_Click();
    };
    DblClick(w, ColX(14), RowY(6));  // DRCR byte 1
    // Row 6, byte 1 is label 49. Its dword is labels 48 to 51 and its word 48 and 49, so the marks
    // start below the byte that was clicked.
    const std::vector<std::vector<int>> expected = {{49}, {48, 49, 50, 51}, {48, 49}, {49}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(red().empty());
    EXPECT_TRUE(Writes().empty());
}

TEST_F(OvbReg64Test, ADoubleClickOffTheBytesDoesNothing) {
    struct Case {
        const char* what;
        // The table has eight display rows with the gap and ends at 400 + 8 x 195 = 1960 twips.
        // The gap row's middle is given directly, since RowY steps over it.
        float x, y;
    } cases[] = {
        {"header", ColX(1), 399},
        {"gap row", ColX(1), 400 + 3 * 195 + 97},
        {"name", ColX(20), RowY(0)},
        {"right of the bits", ColX(105), RowY(6)},
        {"first row below the table", ColX(1), 400 + 8 * 195},
        {"bottom of the window", ColX(60), 2009},
        {"released far below the window", ColX(1), 30000},
    };
    OvbReg64_ORG* w = Open();
    Ovb().HintTab = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DblClick(w, c.x, c.y);
        EXPECT_EQ(modals, 0);
        EXPECT_EQ(Ovb().HintTab, 3);
        // 0 is what a new window holds; none of these places may select anything.
        EXPECT_EQ(w->RegSel, 0);
        EXPECT_EQ(ovr::BeepCount(), 0);
    }
    EXPECT_TRUE(Writes().empty());
}

TEST_F(OvbReg64Test, ThePointerShowsWhereADoubleClickActs) {
    struct Case {
        // The edges are 19 x 105 = 1995 for the name, 25 x 105 = 2625 for the bits and 105 x 105 =
        // 11025 on the right. Between the rows, 986 to 1179 does nothing.
        float x, y;
        bool dbl;
    } cases[] = {
        {ColX(1), 399, false},  {ColX(1), 400, true},   {ColX(1), 985, true},  {ColX(1), 986, false},
        {ColX(1), 1179, false}, {ColX(1), 1180, true},  {1994, RowY(0), true}, {1995, RowY(0), false},
        {2624, RowY(0), false}, {2625, RowY(0), true},  {11024, RowY(6), true}, {11025, RowY(6), false},
        {ColX(1), 1959, true},  {ColX(1), 1960, false},
    };
    OvbReg64_ORG* w = Open();
    for (const auto& c : cases) EXPECT_EQ(w->dblClickPointerAt(c.x, c.y), c.dbl) << c.x << "," << c.y;
}

TEST_F(OvbReg64Test, ClosingHandsBackTheSwitch) {
    // A different colour beforehand makes the return to WinBackColor visible; index 4 belongs to
    // this window's switch.
    Ovb().WinSWColor[4] = 0xBFBFA8;
    QPointer<OvbReg64_ORG> w = Open();
    w->subWindow()->close();
    EXPECT_EQ(Ovb().Reg64WinOpen, VbFalse);
    EXPECT_EQ(Ovb().WinSWColor[4], Ovb().WinBackColor);
    // Delivers the deferred deletion, which would otherwise wait for an event loop, so that
    // QPointer can report the window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

}  // namespace
}  // namespace ovb::test

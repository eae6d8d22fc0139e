// GM window: binding, layouts and view switches, refresh with change marks,
// own-area and monitor-mode colouring, the read-lock display, pointing.
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "gm_fixture.h"

namespace ovr::test {
namespace {

using GmWindow = GmFixture;

// GM bytes of row r from the left, by the hex cells' places.
std::vector<int> rowFromLeft(GmPane& pane, int r) {
    // The order comes from the cell positions on the pane, not from an index formula, so tests
    // that use it check what a reader of the window would see.
    std::vector<int> idx;
    for (int i = 16 * r; i < 16 * r + 16; ++i) idx.push_back(i);
    // Sorting by x alone is enough because the cells of one row stand side by side; equal x values
    // would leave their order undefined.
    std::sort(idx.begin(), idx.end(), [&](int a, int b) { return pane.cellPos(a).x() < pane.cellPos(b).x(); });
    return idx;
}

QString asciiRowFromLeft(GmPane& pane, int r) {
    QString s;
    for (int i : rowFromLeft(pane, r)) s += pane.cellText(i);
    return s;
}

// ---- Binding ------------------------------------------------------------------

TEST_F(GmWindow, SetupBindsToTheTagAndShowsTheBytesInTheBusWidthView) {
    // The station data and the bytes are set before the window is opened, so the checks below see
    // what setup itself displays, without a refresh.
    stationArea(2, 5, 0);
    net().Chip[2].GM[0] = 0x41;
    net().Chip[2].GM[1] = 0xC8;
    net().Chip[2].GM[511] = 0x7E;
    GmWin_ORG* w = open(2, 1);

    EXPECT_TRUE(Sim().GmWinOpen[2][1]);
    EXPECT_FALSE(Sim().GmWinOpen[2][0]);
    EXPECT_EQ(w->windowTitle(), "MEM-Mode  No.2  GM ( Secandary Window )");
    // Value 3 has the byte-order bit clear, which agrees with the little-endian label checked
    // further down.
    EXPECT_EQ(w->ViewFlags(), 3) << "a reset host has bus width code 3";
    EXPECT_EQ(w->outerWidth(), 476);
    EXPECT_EQ(w->outerHeight(), 572);
    EXPECT_EQ(hexPane(w).cellText(0), "41");
    EXPECT_EQ(ascPane(w).cellText(0), "A");
    EXPECT_EQ(hexPane(w).cellText(1), "C8");
    // C8 is outside the printable range and so appears as a dot, while 7E, the last printable
    // code, still appears as itself.
    EXPECT_EQ(ascPane(w).cellText(1), ".");
    EXPECT_EQ(hexPane(w).cellText(511), "7E");
    EXPECT_EQ(ascPane(w).cellText(511), "~");
    EXPECT_EQ(child<QLabel>(w, "LSA")->text(), "MySA =05H (05)");
    EXPECT_EQ(child<QLabel>(w, "LOWN")->text(), "MyOWN=00H (00)");
    EXPECT_EQ(child<QLabel>(w, "LCPU")->text(), "Little Endian CPU");
    EXPECT_EQ(child<QLabel>(w, "Label1")->text(), " Pointing SA. area = --- ---");
    EXPECT_EQ(child<QLabel>(w, "Label2")->text(), " Pointing Address = ---- (----)");
    EXPECT_EQ(hexPane(w).backColor(), VbColor(Sim().WinBackColor[2]));
    // Bytes that were already set when the window opened are its starting point and not changes,
    // so no cell may carry a mark.
    for (int i = 0; i < 512; ++i) ASSERT_EQ(hexPane(w).cellColor(i), normal()) << i;
}

// The first row is printed at y 39 and rows are 13 pixels apart, so row 31 is at 39 + 403 = 442.
// The secondary window starts 512 bytes higher, which makes its first label 20x and its last 3Fx.
TEST_F(GmWindow, PrimaryCaptionAndRowLabels) {
    GmWin_ORG* w = open(1, 0);
    EXPECT_EQ(w->windowTitle(), "MEM-Mode  No.1  GM ( Primary Window )  ");
    EXPECT_TRUE(hexPane(w).printedLine(39).startsWith(" 00x  "));
    EXPECT_TRUE(hexPane(w).printedLine(39 + 13 * 31).startsWith(" 1Fx  "));
    GmWin_ORG* s = open(1, 1);
    EXPECT_TRUE(hexPane(s).printedLine(39).startsWith(" 20x  "));
    EXPECT_TRUE(hexPane(s).printedLine(39 + 13 * 31).startsWith(" 3Fx  "));
}

TEST_F(GmWindow, CpuTypeChangeRerunsSetupWithTheNewWidthAndByteOrder) {
    GmWin_ORG* w = open(1, 0);
    // Choosing the byte view first makes the window differ from the bus width, so the test also
    // proves that a new setup discards the width picked by button. The expected flags 5 are 4 for
    // big-endian plus width code 1.
    child<QPushButton>(w, "ByteSw")->click();
    net().CpuBusWidth[1] = 1;
    net().CpuBigEndian[1] = VbTrue;
    w->Form_Setup();
    EXPECT_EQ(w->ViewFlags(), 5);
    EXPECT_EQ(w->outerWidth(), 504);
    EXPECT_EQ(child<QLabel>(w, "LCPU")->text(), "Big Endian CPU");
    EXPECT_EQ(hexPane(w).printedLine(22), " adr. -0,1 -2,3 -4,5 -6,7  -8,9 -A,B -C,D -E,F");
}

// ---- Layouts and view switches -------------------------------------------------

TEST_F(GmWindow, WidthButtonsSwitchTheViewAndKeepTheByteOrder) {
    struct Step {
        const char* button;
        int flags, width;
    };
    // The order of the steps matters. The first click finds flags 3, already a double-word view,
    // and must leave them at 3; the same button after the byte view gives 2. The repeated WordSw
    // and ByteSw clicks check that choosing the current width changes nothing.
    const Step steps[] = {{"DWordSw", 3, 476}, {"ByteSw", 0, 560}, {"DWordSw", 2, 476}, {"WordSw", 1, 504},
                          {"WordSw", 1, 504},  {"ByteSw", 0, 560}, {"ByteSw", 0, 560}};
    for (bool be : {false, true}) {
        net().CpuBigEndian[1] = vbFlag(be);
        // Opening again inside the loop brings in the new byte order and returns the width code to
        // 3, which the first step relies on.
        GmWin_ORG* w = open(1, 0);
        for (const Step& s : steps) {
            child<QPushButton>(w, s.button)->click();
            EXPECT_EQ(w->ViewFlags(), s.flags + (be ? 4 : 0)) << s.button;
            EXPECT_EQ(w->outerWidth(), s.width) << s.button;
            EXPECT_EQ(w->outerHeight(), 572) << s.button;
        }
    }
}

TEST_F(GmWindow, RowsReadInTheHostsByteOrder) {
    struct Case {
        bool be;
        const char* button;
        std::vector<int> row0;
        const char* header;
    };
    // From the left, little-endian rows count down from 15, while big-endian rows count down
    // inside each group of four: 3, 2, 1, 0, then 7, 6, 5, 4. The order is the same in the three
    // widths, because a width changes the spacing and not the sequence.
    const std::vector<int> le = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    const std::vector<int> be = {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12};
    const Case cases[] = {
        {false, "ByteSw", le, " adr. -F -E -D -C -B -A -9 -8  -7 -6 -5 -4 -3 -2 -1 -0"},
        {false, "WordSw", le, " adr. -F,E -D,C -B,A -9,8  -7,6 -5,4 -3,2 -1,0"},
        {false, "DWordSw", le, " adr. -F,E,D,C -B,A,9,8  -7,6,5,4 -3,2,1,0"},
        {true, "ByteSw", be, " adr. -0 -1 -2 -3 -4 -5 -6 -7  -8 -9 -A -B -C -D -E -F"},
        {true, "WordSw", be, " adr. -0,1 -2,3 -4,5 -6,7  -8,9 -A,B -C,D -E,F"},
        {true, "DWordSw", be, " adr. -0,1,2,3 -4,5,6,7  -8,9,A,B -C,D,E,F"},
    };
    for (const Case& c : cases) {
        net().CpuBigEndian[1] = vbFlag(c.be);
        net().CpuBusWidth[1] = 0;
        GmWin_ORG* w = open(1, 0);
        child<QPushButton>(w, c.button)->click();
        GmPane& hex = hexPane(w);
        EXPECT_EQ(hex.printedLine(22), c.header) << c.header;
        // First, middle and last row: for row 17 the expected indexes start from 272 and the cells
        // stand at y 39 + 221 = 260.
        for (int r : {0, 17, 31}) {
            std::vector<int> expected;
            for (int b : c.row0) expected.push_back(16 * r + b);
            EXPECT_EQ(rowFromLeft(hex, r), expected) << c.header << " row " << r;
            EXPECT_EQ(hex.cellPos(16 * r).y(), 39 + 13 * r);
        }
        // Each header entry starts above the first label of its byte, pair or
        // group; in the byte views its digit is the host offset.
        const QString header = hex.printedLine(22);
        const int group = std::string(c.button) == "ByteSw" ? 1 : std::string(c.button) == "WordSw" ? 2 : 4;
        for (int p = 0; p < 16; p += group) {
            // Characters are 7 pixels wide, so x / 7 is the character column in the printed
            // header. In the little-endian byte view the leftmost cell is at x 42, column 6,
            // exactly where the first dash of the header stands.
            const int col = hex.cellPos(rowFromLeft(hex, 0)[p]).x() / 7;
            EXPECT_EQ(header.at(col), QLatin1Char('-')) << c.header << " position " << p;
            if (group == 1) {
                // The digit is the offset as the host counts it: position 2 shows 2 in big-endian
                // but D, that is 15 - 2, in little-endian.
                EXPECT_EQ(header.at(col + 1), QString::number(c.be ? p : 15 - p, 16).toUpper().at(0)) << p;
            }
        }
    }
}

TEST_F(GmWindow, ByteViewColumnsAndTheLettersAToPInBothAsciiViews) {
    // Byte 0 holds A and byte 15 holds P, so the text of a row spells out its byte order: P to A
    // in little-endian, and DCBA, HGFE and so on in big-endian.
    for (int i = 0; i < 16; ++i) net().Chip[1].GM[i] = static_cast<Byte>('A' + i);
    net().CpuBusWidth[1] = 0;
    GmWin_ORG* le = open(1, 0);
    EXPECT_EQ(hexPane(le).cellPos(15).x(), 42);
    EXPECT_EQ(hexPane(le).cellPos(0).x(), 364);
    EXPECT_EQ(asciiRowFromLeft(ascPane(le), 0), "PONMLKJIHGFEDCBA");
    EXPECT_EQ(ascPane(le).printedLine(4), "   GM Ascii Dump");
    EXPECT_EQ(ascPane(le).printedLine(22), " -F......-7.....-0");
    EXPECT_EQ(ascPane(le).cellPos(15), QPoint(14, 39));
    // ASCII cells are 7 pixels apart without a gap in the middle, so byte 0 ends up at 14 + 15 * 7
    // = 119.
    EXPECT_EQ(ascPane(le).cellPos(0), QPoint(119, 39));

    net().CpuBigEndian[1] = VbTrue;
    GmWin_ORG* be = open(1, 1);
    EXPECT_EQ(asciiRowFromLeft(ascPane(be), 0), "DCBAHGFELKJIPONM");
    EXPECT_EQ(ascPane(be).printedLine(22), " -0......-8.....-F");
}

TEST_F(GmWindow, AddressArrowsPointToTheHigherAddresses) {
    net().CpuBusWidth[1] = 0;
    GmWin_ORG* le = open(1, 0);
    net().CpuBigEndian[1] = VbTrue;
    // The byte order is switched between the two openings, so that one pane holds the
    // little-endian arrows and the other the big-endian ones for comparison.
    GmWin_ORG* be = open(1, 1);
    const QRgb fg = normal();
    const QImage& l = hexPane(le).picture();
    const QImage& b = hexPane(be).picture();
    const QRgb bg = l.pixel(0, 0);
    // If the text colour equalled the background, the pixel checks below could not tell a drawn
    // line from an empty place.
    ASSERT_NE(fg, bg);
    // Each shaft is two pixels thick and spans eight bytes: one runs from x 42 to 203 and the
    // other from 217 to 378, with the gap between the halves left free.
    for (int y : {13, 14}) {
        EXPECT_EQ(l.pixel(42, y), fg);
        EXPECT_EQ(l.pixel(203, y), fg);
        EXPECT_EQ(l.pixel(41, y), bg);
        EXPECT_EQ(l.pixel(217, y), fg);
        EXPECT_EQ(l.pixel(378, y), fg);
    }
    // Left-pointing heads: line i at y 13 - i from L + 3i to L + 20.
    EXPECT_EQ(l.pixel(45, 12), fg);
    EXPECT_EQ(l.pixel(44, 12), bg);
    // Here i is 6, so the line runs from 42 + 18 = 60 to 62: pixel 62 is drawn and 59 is not. At y
    // 10 the line also ends at 62, which is why 63 must be background.
    EXPECT_EQ(l.pixel(62, 7), fg);
    EXPECT_EQ(l.pixel(59, 7), bg);
    EXPECT_EQ(l.pixel(63, 10), bg);
    EXPECT_EQ(l.pixel(200, 10), bg) << "no head at the right end";
    // Right-pointing heads: from R - 20 to R - 3i.
    EXPECT_EQ(b.pixel(200, 12), fg);
    EXPECT_EQ(b.pixel(201, 12), bg);
    // The mirror image with R = 203: for i = 6 the line runs from 183 to 185, so 182 is already
    // outside the head.
    EXPECT_EQ(b.pixel(183, 7), fg);
    EXPECT_EQ(b.pixel(182, 7), bg);
    EXPECT_EQ(b.pixel(45, 10), bg) << "no head at the left end";
}

TEST_F(GmWindow, ViewSwitchesMoveCellsOnlyKeepingTextsAndMarks) {
    net().CpuBusWidth[1] = 0;
    GmWin_ORG* w = open(1, 0);
    std::vector<QPoint> before;
    for (int i = 0; i < 512; ++i) before.push_back(hexPane(w).cellPos(i));
    net().Chip[1].GM[77] = 0x5A;
    // The mark must exist before the view is switched; the layout then moves the marked cell
    // without rewriting its text or colour.
    w->GM_Refresh();
    child<QPushButton>(w, "DWordSw")->click();
    EXPECT_EQ(hexPane(w).cellText(77), "5A");
    EXPECT_EQ(hexPane(w).cellColor(77), red()) << "a running change mark stays red";
    EXPECT_EQ(ascPane(w).cellColor(77), red());
    child<QPushButton>(w, "ByteSw")->click();
    // Going to double word and back must restore the exact starting positions, which shows that a
    // layout sets positions afresh instead of shifting them from where they were.
    for (int i = 0; i < 512; ++i) ASSERT_EQ(hexPane(w).cellPos(i), before[i]) << i;
    EXPECT_EQ(w->outerWidth(), 560);
}

// ---- Refresh and change marks ------------------------------------------------------

TEST_F(GmWindow, ChangedBytesTurnRedUntilTheThreeSecondTimerEndsThem) {
    GmWin_ORG* w = open(1, 0);
    net().Chip[1].GM[10] = 0x31;
    net().Chip[1].GM[300] = 0xFF;
    w->GM_Refresh();
    EXPECT_EQ(hexPane(w).cellText(10), "31");
    EXPECT_EQ(ascPane(w).cellText(10), "1");
    EXPECT_EQ(hexPane(w).cellColor(10), red());
    EXPECT_EQ(ascPane(w).cellColor(10), red());
    EXPECT_EQ(hexPane(w).cellColor(300), red());
    // A neighbour of a changed byte stays normal, so marks are set per byte and not per row or
    // group.
    EXPECT_EQ(hexPane(w).cellColor(11), normal());
    ASSERT_TRUE(w->changeTimer().isActive());
    EXPECT_EQ(w->changeTimer().interval(), 3000);

    w->GM_Refresh();  // nothing new: the marks stay, the timer runs on
    EXPECT_EQ(hexPane(w).cellColor(10), red());

    // Calling the handler directly spares the test the three seconds. One call stops the timer and
    // clears the marks of both panes together, while the new texts stay.
    w->Timer1_Timer();
    EXPECT_FALSE(w->changeTimer().isActive());
    EXPECT_EQ(hexPane(w).cellColor(10), normal());
    EXPECT_EQ(ascPane(w).cellColor(300), normal());
    EXPECT_EQ(hexPane(w).cellText(10), "31");
}

TEST_F(GmWindow, TheTimerEndsTheMarksByItselfAfterThreeSeconds) {
    GmWin_ORG* w = open(1, 0);
    net().Chip[1].GM[3] = 9;
    w->GM_Refresh();
    ASSERT_EQ(hexPane(w).cellColor(3), red());
    ASSERT_TRUE(w->changeTimer().isActive());
    EXPECT_EQ(w->changeTimer().interval(), 3000);
    // Wait for the timer itself (a loaded machine may deliver it late).
    QElapsedTimer waited;
    waited.start();
    // The loop has to run events, because the timer fires only through the event loop. The
    // 30-second bound turns a timer that never ends into a failed check instead of an endless
    // wait.
    while (w->changeTimer().isActive() && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_FALSE(w->changeTimer().isActive());
    EXPECT_EQ(hexPane(w).cellColor(3), normal());
}

TEST_F(GmWindow, AByteThatChangesAndChangesBackIsNotMarked) {
    GmWin_ORG* w = open(1, 0);
    net().Chip[1].GM[20] = 1;
    // The refresh compares the memory with what the window showed last, so a value that has
    // returned to 0 in between leaves no trace: no mark and no timer.
    net().Chip[1].GM[20] = 0;
    w->GM_Refresh();
    EXPECT_EQ(hexPane(w).cellColor(20), normal());
    EXPECT_FALSE(w->changeTimer().isActive());
}

TEST_F(GmWindow, PaintingChangesNothing) {
    GmWin_ORG* w = open(1, 0);
    net().Chip[1].GM[8] = 0xAB;
    (void)w->grab();
    // Both ways of painting, grab and repaint, must draw from the contents the pane already has.
    // If painting read the memory itself, the refresh below would find nothing new and set no
    // mark.
    hexPane(w).repaint();
    EXPECT_EQ(hexPane(w).cellText(8), "00") << "only the refresh shows a change";
    EXPECT_FALSE(w->changeTimer().isActive());
    w->GM_Refresh();
    EXPECT_EQ(hexPane(w).cellText(8), "AB");
    EXPECT_EQ(hexPane(w).cellColor(8), red()) << "the paint did not use up the change";
}

TEST_F(GmWindow, RefreshDrawsOnlyWhatChanged) {
    GmWin_ORG* w = open(1, 0);
    // The deep copy keeps the old pixels apart from the picture that the refresh is about to
    // change.
    const QImage before = hexPane(w).picture().copy();
    net().Chip[1].GM[0] = 0x10;
    w->GM_Refresh();
    const QImage after = hexPane(w).picture();
    // A hex cell is two characters of 7 pixels wide and one row of 13 pixels high.
    const QRect cell(hexPane(w).cellPos(0), QSize(14, 13));
    int outside = 0, inside = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) ++(cell.contains(x, y) ? inside : outside);
    // Without this check the test would also pass if the refresh had drawn nothing at all.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

// ---- Own area and monitor mode --------------------------------------------------------

TEST_F(GmWindow, OwnAreaIsBlueWhileTheBoxIsOn) {
    struct Case {
        int sa, own, first, last;
    };
    // An area has eight bytes, and the range starts at 8 * sa. An own value of 0 still gives one
    // area, 40 to 47 for sa 5; a value of 3 gives three areas, 0 to 23. With sa 63 and own 5 the
    // range would reach 543, but it is cut at 511 and does not wrap round to byte 0.
    const Case cases[] = {{5, 0, 40, 47}, {62, 2, 496, 511}, {0, 3, 0, 23}, {63, 5, 504, 511}};
    for (const Case& c : cases) {
        stationArea(1, c.sa, c.own);
        net().GmOwnColorOn[1][0] = VbTrue;
        GmWin_ORG* w = open(1, 0);
        EXPECT_TRUE(child<QCheckBox>(w, "MyArea")->isChecked());
        for (int i = 0; i < 512; ++i) {
            const bool own = i >= c.first && i <= c.last;
            ASSERT_EQ(hexPane(w).cellColor(i), own ? blue() : normal()) << c.sa << "/" << c.own << " byte " << i;
            ASSERT_EQ(ascPane(w).cellColor(i), own ? blue() : normal());
        }
    }
}

TEST_F(GmWindow, TheBoxIsKeptPerWindowAndAcrossReopening) {
    stationArea(1, 5, 0);
    net().GmOwnColorOn[1][0] = net().GmOwnColorOn[1][1] = VbTrue;
    GmWin_ORG* p = open(1, 0);
    GmWin_ORG* s = open(1, 1);
    // The click goes to the primary window alone, so the stored switch and the colours of the
    // secondary window must stay as they were.
    child<QCheckBox>(p, "MyArea")->click();
    EXPECT_EQ(net().GmOwnColorOn[1][0], VbFalse);
    EXPECT_EQ(net().GmOwnColorOn[1][1], VbTrue);
    EXPECT_EQ(hexPane(p).cellColor(40), normal());
    EXPECT_EQ(hexPane(s).cellColor(40), blue());

    // Leaving in the byte view makes the last check meaningful: the box state survives reopening,
    // the chosen width does not.
    child<QPushButton>(p, "ByteSw")->click();
    Integer cancel = 0;
    p->Form_Unload(cancel);
    EXPECT_FALSE(Sim().GmWinOpen[1][0]);
    EXPECT_EQ(Sim().WinSWColor[WinSwIndex(1, 1)], Sim().WinBackColor[1]);
    EXPECT_FALSE(p->isFormShown());
    GmWin_ORG* again = open(1, 0);
    EXPECT_FALSE(child<QCheckBox>(again, "MyArea")->isChecked());
    EXPECT_EQ(again->ViewFlags(), 3) << "the width returns to the bus width";
}

TEST_F(GmWindow, MonitorModeShowsNowGmmAndNoOwnArea) {
    stationArea(1, 5, 0);
    net().GmOwnColorOn[1][0] = VbTrue;
    GmWin_ORG* w = open(1, 0);
    auto* lgmm = child<QLabel>(w, "LGMM");
    auto* lsa = child<QLabel>(w, "LSA");
    auto* box = child<QCheckBox>(w, "MyArea");
    // isVisibleTo asks whether the label would appear if the window did, so the result does not
    // depend on the window being shown.
    EXPECT_FALSE(lgmm->isVisibleTo(w));
    ASSERT_EQ(hexPane(w).cellColor(40), blue());

    scrHigh(1) |= SCR::GMM;
    // This byte changes in the same refresh that first sees the mode bit. The rebuild takes the
    // new value over as the starting point, so byte 100 stays unmarked.
    net().Chip[1].GM[100] = 7;
    w->GM_Refresh();  // rebuilt: no marks
    EXPECT_TRUE(lgmm->isVisibleTo(w));
    EXPECT_EQ(lgmm->text(), "Now GMM");
    EXPECT_FALSE(lsa->isVisibleTo(w));
    EXPECT_FALSE(child<QLabel>(w, "LOWN")->isVisibleTo(w));
    EXPECT_FALSE(box->isEnabled());
    // The box is disabled but keeps its check mark, so the own-area colour can return when the
    // mode ends.
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(hexPane(w).cellColor(40), normal());
    EXPECT_EQ(hexPane(w).cellColor(100), normal());

    // Byte 44 lies in the own area 40 to 47. It turns red as a change while the mode is on;
    // leaving the mode rebuilds the window, which drops the mark and shows the byte in blue.
    net().Chip[1].GM[44] = 7;
    w->GM_Refresh();
    EXPECT_EQ(hexPane(w).cellColor(44), red()) << "changes are still marked";

    scrHigh(1) &= static_cast<Byte>(~SCR::GMM);
    w->GM_Refresh();
    EXPECT_FALSE(lgmm->isVisibleTo(w));
    EXPECT_TRUE(lsa->isVisibleTo(w));
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(hexPane(w).cellColor(44), blue());
}

TEST_F(GmWindow, AWindowOpenedInMonitorModeIsRebuiltAtItsFirstRefresh) {
    scrHigh(1) |= SCR::GMM;
    GmWin_ORG* w = open(1, 0);
    net().Chip[1].GM[5] = 0x99;
    // The first refresh after such an opening is a rebuild, so byte 5 gets its value without a
    // mark; from the second refresh on, changes are marked as usual.
    w->GM_Refresh();
    EXPECT_EQ(hexPane(w).cellText(5), "99");
    EXPECT_EQ(hexPane(w).cellColor(5), normal()) << "a rebuild draws without marks";
    net().Chip[1].GM[6] = 0x99;
    w->GM_Refresh();
    EXPECT_EQ(hexPane(w).cellColor(6), red());
}

TEST_F(GmWindow, AnSaChangeRebuildsTheLabelsAndTheOwnArea) {
    stationArea(1, 5, 0);
    net().GmOwnColorOn[1][0] = VbTrue;
    GmWin_ORG* w = open(1, 0);
    // The mask keeps the BPS bits of the low register byte and replaces the rest with 9, so the
    // own area moves to 9 * 8 = 72.
    net().RegL(1, Reg::BCR) = static_cast<Byte>((net().RegL(1, Reg::BCR) & BCR::BPS) | 9);
    net().LSI_Own_Area_Set(1);
    net().Chip[1].GM[200] = 1;
    w->GM_Refresh();
    EXPECT_EQ(child<QLabel>(w, "LSA")->text(), "MySA =09H (09)");
    EXPECT_EQ(hexPane(w).cellColor(40), normal());
    EXPECT_EQ(hexPane(w).cellColor(72), blue());
    EXPECT_EQ(hexPane(w).cellColor(200), normal());
    EXPECT_EQ(hexPane(w).cellText(200), "01");
}

// ---- Read lock --------------------------------------------------------------------------

TEST_F(GmWindow, ALockShowsQuestionMarksAndTheNoticeOnceThenTheValuesWithoutMarks) {
    GmWin_ORG* p = open(1, 0);
    GmWin_ORG* s = open(1, 1);
    net().Chip[1].GM[1] = 0x11;
    p->GM_Refresh();
    // This mark is made before the lock begins and is needed at the end of the test, where it must
    // still be red while changes made during the lock are not.
    ASSERT_EQ(hexPane(p).cellColor(1), red());

    lock(1, 0) = 2;
    // Both windows are refreshed, but one notice and one beep are expected, because the lock
    // concerns the primary window alone.
    p->GM_Refresh();
    s->GM_Refresh();
    deliver();
    EXPECT_EQ(lockNotices, 1);
    EXPECT_EQ(BeepCount(), 1);
    for (int i = 0; i < 512; ++i) {
        ASSERT_EQ(hexPane(p).cellText(i), "??") << i;
        ASSERT_EQ(ascPane(p).cellText(i), "?") << i;
    }
    EXPECT_EQ(hexPane(s).cellText(1), "11") << "the other CPU window has its own lock";

    net().Chip[1].GM[2] = 0x22;
    lock(1, 0) = 1;  // counted down, still locked
    p->GM_Refresh();
    deliver();
    EXPECT_EQ(lockNotices, 1);
    EXPECT_EQ(hexPane(p).cellText(2), "??");

    // When the lock ends, the values come back without a second notice, and byte 2, changed in the
    // meantime, is taken over unmarked.
    lock(1, 0) = 0;
    p->GM_Refresh();
    deliver();
    EXPECT_EQ(lockNotices, 1);
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(hexPane(p).cellText(2), "22");
    EXPECT_EQ(hexPane(p).cellColor(2), normal()) << "changes during the lock are not marked";
    EXPECT_EQ(hexPane(p).cellText(1), "11");
    EXPECT_EQ(hexPane(p).cellColor(1), red()) << "marks from before the lock stay until the timer";

    lock(1, 0) = 3;  // a new lock: a new notice
    p->GM_Refresh();
    deliver();
    EXPECT_EQ(lockNotices, 2);
}

// The refresh runs inside the main timer's event: it beeps and leaves the
// notice for after that event, without waiting; refreshes while the notice
// is open show it no second time.
TEST_F(GmWindow, TheNoticeComesAfterTheRefreshOnceWhileRefreshesGoOn) {
    GmWin_ORG* w = open(1, 0);
    lock(1, 0) = 4;
    int nested = 0;
    // The hook runs while the notice counts as open, and its refreshes stand for timer events
    // arriving in that time. They still see the lock, so they must neither beep nor queue another
    // notice.
    duringLockNotice = [&] {
        for (int k = 0; k < 3; ++k) {
            ++nested;
            w->GM_Refresh();
        }
    };
    w->GM_Refresh();
    EXPECT_EQ(lockNotices, 0) << "not from inside the refresh";
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(hexPane(w).cellText(0), "??");
    deliver();
    EXPECT_EQ(nested, 3);
    EXPECT_EQ(lockNotices, 1);
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(hexPane(w).cellText(0), "??");
}

TEST_F(GmWindow, ALockEndingWhileTheNoticeIsOpenLeavesTheValuesShown) {
    GmWin_ORG* w = open(1, 0);
    net().Chip[1].GM[9] = 0x99;
    lock(1, 0) = 1;
    duringLockNotice = [&] {
        // The lock ends while the notice is open, and the nested refresh already puts the values
        // back. Nothing that runs after the notice closes may write question marks over them
        // again.
        lock(1, 0) = 0;
        w->GM_Refresh();
    };
    w->GM_Refresh();
    deliver();
    EXPECT_EQ(lockNotices, 1);
    EXPECT_EQ(hexPane(w).cellText(9), "99");
    EXPECT_EQ(hexPane(w).cellColor(9), normal());
    // The hook is removed so that a further notice, if one appeared, would only be counted and not
    // change the lock.
    duringLockNotice = nullptr;
    w->GM_Refresh();
    deliver();
    EXPECT_EQ(hexPane(w).cellText(9), "99");
    EXPECT_EQ(lockNotices, 1);
}

TEST_F(GmWindow, AWindowOpenedDuringALockShowsItSilently) {
    lock(1, 1) = 2;
    net().Chip[1].GM[0] = 0x42;
    // The window takes the lock over at opening, so the following refresh sees a lock that is
    // already shown and not one that begins; the notice and the beep belong to the beginning.
    GmWin_ORG* w = open(1, 1);
    EXPECT_EQ(hexPane(w).cellText(0), "??");
    w->GM_Refresh();
    deliver();
    EXPECT_EQ(lockNotices, 0);
    EXPECT_EQ(BeepCount(), 0);
    lock(1, 1) = 0;
    w->GM_Refresh();
    EXPECT_EQ(hexPane(w).cellText(0), "42");
    EXPECT_EQ(hexPane(w).cellColor(0), normal());
}

TEST_F(GmWindow, ALockBeginningWithAnOwnChangeIsShownSilently) {
    GmWin_ORG* w = open(1, 0);
    // The own value changes in the same refresh that first sees the lock. The window is then
    // rebuilt, and a rebuild shows the question marks without a beep or a notice, as at opening.
    net().RegH(1, Reg::BCR) = 4;
    net().LSI_Own_Area_Set(1);
    lock(1, 0) = 1;
    w->GM_Refresh();
    deliver();
    EXPECT_EQ(hexPane(w).cellText(0), "??");
    EXPECT_EQ(lockNotices, 0);
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_EQ(child<QLabel>(w, "LOWN")->text(), "MyOWN=04H (04)");
}

TEST_F(GmWindow, TheLockNoticeOpensAtTheWindowsLeftAnd267PixelsBelowItsTop) {
    // The real notice, closed by its OK button from inside its modal loop.
    RlockCommentTestHook = nullptr;
    struct Case {
        int top, left;
    };
    for (const Case c : {Case{133, 0}, Case{326, 476}, Case{0, 952}}) {
        GmWin_ORG* w = open(2, 0);
        w->setTopLeft(c.top, c.left);
        // Clearing the lock and refreshing first gives each round a fresh beginning of a lock,
        // since a lock that simply continued would bring no notice.
        lock(2, 0) = 0;
        w->GM_Refresh();
        QPoint shownAt(-1, -1);
        bool wasShown = false;
        // The timer is started before the notice opens, because its modal loop keeps control until
        // OK is clicked. The callback writes to locals of this round by reference, so it has to
        // run before the round ends.
        QTimer::singleShot(20, [&] {
            RlockComment& notice = RlockCommentForm();
            // Visibility and position are read before the click, since the click closes the
            // notice.
            wasShown = notice.isVisible();
            shownAt = notice.pos();
            notice.OKSW->click();
        });
        lock(2, 0) = 1;
        w->GM_Refresh();
        deliver();
        EXPECT_TRUE(wasShown) << c.top;
        EXPECT_FALSE(RlockCommentForm().isVisible());
        // The arguments are x and then y, while the case holds top first: top 133 and left 0 put
        // the notice at (0, 400).
        EXPECT_EQ(shownAt, QPoint(c.left, c.top + 267)) << c.top << "," << c.left;
        EXPECT_EQ(hexPane(w).cellText(0), "??");
    }
}

// ---- Pointing ------------------------------------------------------------------------------

TEST_F(GmWindow, PointingAtEveryCellOfEveryViewFindsItsByte) {
    for (bool be : {false, true}) {
        net().CpuBigEndian[1] = vbFlag(be);
        GmWin_ORG* w = open(1, 0);
        for (const char* button : {"ByteSw", "WordSw", "DWordSw"}) {
            child<QPushButton>(w, button)->click();
            for (bool ascii : {false, true}) {
                // The 512 bytes are tried in each combination of two byte orders, three widths and
                // two panes, 6144 positions in total, so the hit columns must agree with the
                // places where the cells are drawn.
                for (int i = 0; i < 512; ++i) {
                    pointAt(w, i, ascii);
                    ASSERT_EQ(w->GMPA, i) << button << (be ? " BE" : " LE") << (ascii ? " ascii" : " hex");
                }
            }
        }
    }
}

TEST_F(GmWindow, PointingLabelsAndPointer) {
    struct Case {
        bool be;
        int ps;
        const char* button;
        int x, y;
        int gmpa;
        const char* label1;
        const char* label2;
    };
    // Character column c begins at x 44 + 7c and row r at y 94 + 13r. Double-word column 9 is
    // position 3, so in row 6 the byte is 96 + 12 = 108 and its area 108 / 8 = 13. In big-endian
    // the pointer finds byte 3 but the label shows the host address 3 ^ 3 = 0. Below the last row,
    // row 32 gives 512 + 15 = 527, which counts as a miss like 512 itself.
    const Case cases[] = {
        {false, 0, "ByteSw", 43, 200, 512, "--- ----", "---- -----"},
        {false, 0, "ByteSw", 44, 94, 15, "01H ( 1)", "00FH ( 15)"},
        {true, 0, "ByteSw", 44, 94, 3, "00H ( 0)", "000H (  0)"},
        {false, 0, "ByteSw", 44 + 7 * 25, 94, 512, "--- ----", "---- -----"},
        {false, 0, "ByteSw", 44 + 7 * 54, 94, 15, "01H ( 1)", "00FH ( 15)"},
        {false, 0, "DWordSw", 44 + 7 * 28, 94, 512, "--- ----", "---- -----"},
        {false, 0, "DWordSw", 44 + 7 * 9, 94 + 13 * 6, 108, "0DH (13)", "06CH (108)"},
        {false, 0, "ByteSw", 44, 94 + 13 * 32, 527, "--- ----", "---- -----"},
        {false, 0, "ByteSw", 44 + 7 * 25, 94 + 13 * 32, 512, "--- ----", "---- -----"},
        {false, 1, "ByteSw", 44 + 7 * 50 - 1, 94, 0, "00H ( 0)", "200H (512)"},
        {true, 1, "ByteSw", 44, 94, 3, "00H ( 0)", "200H (512)"},
        {false, 0, "WordSw", 44 + 7 * 8, 94 + 13 * 31, 508, "3FH (63)", "1FCH (508)"},
    };
    for (const Case& c : cases) {
        net().CpuBigEndian[1] = vbFlag(c.be);
        GmWin_ORG* w = open(1, c.ps);
        child<QPushButton>(w, c.button)->click();
        mouseMove(w, c.x, c.y);
        const std::string where = std::to_string(c.x) + "," + std::to_string(c.y);
        EXPECT_EQ(w->GMPA, c.gmpa) << where;
        EXPECT_EQ(child<QLabel>(w, "Label1")->text(), QString(" Pointing SA. area = ") + c.label1) << where;
        EXPECT_EQ(child<QLabel>(w, "Label2")->text(), QString(" Pointing Address = ") + c.label2) << where;
        // The window has a cursor of its own only while it points at a byte; any index from 512 up
        // must remove it again.
        EXPECT_EQ(w->testAttribute(Qt::WA_SetCursor), c.gmpa < 512) << where;
    }
}

TEST_F(GmWindow, AWidthChangeKeepsTheLabelsUntilThePointerMoves) {
    net().CpuBusWidth[1] = 2;
    GmWin_ORG* w = open(1, 0);
    mouseMove(w, 44 + 7 * 16, 94);  // dword view position 7: byte 8
    ASSERT_EQ(w->GMPA, 8);
    const QString l2 = child<QLabel>(w, "Label2")->text();
    child<QPushButton>(w, "ByteSw")->click();
    // The click relays the cells but does not work out the pointed byte anew, so the index and the
    // label still belong to the old view although another byte now lies at that place.
    EXPECT_EQ(w->GMPA, 8);
    EXPECT_EQ(child<QLabel>(w, "Label2")->text(), l2);
    mouseMove(w, 44 + 7 * 16, 94);  // byte view position 5: byte 10
    EXPECT_EQ(w->GMPA, 10);
}

TEST_F(GmWindow, PointerEventsOverTheOtherControlsDoNotReachTheWindow) {
    GmWin_ORG* w = open(1, 0);
    mouseMove(w, 44, 94);
    ASSERT_EQ(w->GMPA, 15);
    QLabel* label = child<QLabel>(w, "Label2");
    // The event goes to the label itself. If it were passed on to the window, its small
    // coordinates would count as a miss and replace index 15.
    mouseMove(label, 3, 3);
    EXPECT_EQ(w->GMPA, 15);
    EXPECT_EQ(label->text(), " Pointing Address = 00FH ( 15)");
}

}  // namespace
}  // namespace ovr::test

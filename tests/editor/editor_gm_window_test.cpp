// The GM window over the board: what a refresh reads and redraws, the read
// lock (notice once per lock, the other window updating on, a full redraw
// when it ends), the own-area colours, the six views and pointing.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <set>

#include "gm_fixture.h"

namespace ovb::test {
namespace {

using GmWindowTest = GmTest;

// Switches a window to a view with its own switches.
void SelectView(OvbGmWin_ORG& w, Byte flags) {
    // The low two bits of the flags give the width (0 byte, 1 word, 2 dword) and bit 4 gives big
    // endian.
    switch (flags & 3) {
    case 0: w.ByteSw_Click(); break;
    case 1: w.WordSw_Click(); break;
    default: w.DWordSw_Click(); break;
    }
    // The style switch toggles, so it is used only when the byte order differs. The width switches
    // leave bit 4 alone: from view 5 to view 2, the dword switch gives 6 and the toggle then gives
    // 2.
    if ((w.DispStyle() & 4) != (flags & 4)) w.StyleSw_DblClick();
}

TEST_F(GmWindowTest, SetupShowsTheBoardInTheDwordLittleEndianView) {
    // Values are poked before the windows open, because setup itself must read them. The lowest
    // byte goes to the lowest address, so 7E413020 fills cells 0 to 3 with 20, 30, 41, 7E. The
    // bytes lie on both sides of the printable range: 20 and 7E show as characters, while 1F, 7F
    // and those from 80 up show as a dot.
    pokeDword(0x000, 0x7E413020);  // " 0A~"
    pokeDword(0x004, 0xFF7F1F00);
    pokeDword(0x208, 0x80A1DF5A);  // bytes 8-11, through the secondary window
    OvbGmWin_ORG& p = open(0);
    OvbGmWin_ORG& s = open(1);
    EXPECT_EQ(p.windowTitle(), QString::fromUtf8("  ＧＭＰＷ ( Global Memory Primary Window )  "));
    EXPECT_EQ(s.windowTitle(), QString::fromUtf8("  ＧＭＳＷ ( Global Memory Secondary Window )"));
    EXPECT_EQ(p.DispStyle(), 2);
    EXPECT_EQ(p.styleSw()->text(), QStringLiteral("Little Endian View"));
    // These are the texts before any pointing; they differ from the ones shown when the pointer is
    // outside the data.
    EXPECT_EQ(p.label1()->text(), QStringLiteral(" Pointing SA. area = --- ---"));
    EXPECT_EQ(p.label2()->text(), QStringLiteral(" Pointing Address = ---- (----)"));
    struct Cell {
        OvbGmWin_ORG* w;
        int i;
        const char* hex;
        const char* asc;
    } cells[] = {
        {&p, 0, "20", " "}, {&p, 1, "30", "0"}, {&p, 2, "41", "A"}, {&p, 3, "7E", "~"},
        {&p, 4, "00", "."}, {&p, 5, "1F", "."}, {&p, 6, "7F", "."}, {&p, 7, "FF", "."},
        {&s, 8, "5A", "Z"}, {&s, 9, "DF", "."}, {&s, 10, "A1", "."}, {&s, 11, "80", "."},
        {&p, 8, "5A", "Z"}, {&s, 7, "FF", "."},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.hex);
        // Cells are numbered by offset in the window's 512 bytes and not by place on screen, so
        // the same index holds in every view.
        EXPECT_EQ(c.w->hexPane()->cellText(c.i), QString::fromLatin1(c.hex));
        EXPECT_EQ(c.w->ascPane()->cellText(c.i), QString::fromLatin1(c.asc));
    }
    // Both windows reach the same GM.
    EXPECT_EQ(s.hexPane()->cellText(0), QStringLiteral("20"));
}

TEST_F(GmWindowTest, RefreshReadsTheLockByteAnd128DwordsAndRedrawsOnlyChanges) {
    OvbGmWin_ORG& p = open(0);
    OvbGmWin_ORG& s = open(1);
    // Each window has its own base and its own lock byte: 000H with 400H for the primary, 200H
    // with 408H for the secondary.
    for (auto [w, base, lockAt] : {std::tuple{&p, 0x000, 0x400}, std::tuple{&s, 0x200, 0x408}}) {
        SCOPED_TRACE(base);
        const std::size_t mark = CallLines().size();
        w->GM_Refresh();
        const auto lines = CallLines();
        // One lock byte and 512 / 4 = 128 dwords.
        ASSERT_EQ(lines.size(), mark + 129);
        EXPECT_EQ(lines[mark].rfind("OvbReadByte", 0), 0u);
        EXPECT_NE(lines[mark].find(Hex3(lockAt) + " -> 0"), std::string::npos);
        // The dwords are read in ascending order without gaps, the last at base + 4 * 127, which
        // is 1FCH or 3FCH.
        for (int d = 0; d < 128; ++d) {
            EXPECT_EQ(lines[mark + 1 + d].rfind("OvbReadDWord", 0), 0u);
            EXPECT_NE(lines[mark + 1 + d].find(Hex3(base + 4 * d) + " -> 0"), std::string::npos);
        }
    }
    // A changed byte is redrawn, keeping its colour; an unchanged cell is not
    // touched (a text put there by hand stays).
    p.hexPane()->setCellColor(0x41, 0xFF123456);
    // No byte can print as zz, so the text survives only if the refresh skips cells whose byte has
    // not changed.
    p.hexPane()->setCellText(0x50, QStringLiteral("zz"));
    poke(0x41, 0x4B);
    p.GM_Refresh();
    EXPECT_EQ(p.hexPane()->cellText(0x41), QStringLiteral("4B"));
    EXPECT_EQ(p.ascPane()->cellText(0x41), QStringLiteral("K"));
    EXPECT_EQ(p.hexPane()->cellColor(0x41), 0xFF123456u);
    EXPECT_EQ(p.hexPane()->cellText(0x50), QStringLiteral("zz"));
    // The secondary needs a refresh of its own, since each window redraws only its own panes even
    // though both show the same memory.
    s.GM_Refresh();
    EXPECT_EQ(s.hexPane()->cellText(0x41), QStringLiteral("4B"));
}

TEST_F(GmWindowTest, ReadLockSequence) {
    pokeDword(0x020, 0x11223344);
    OvbGmWin_ORG& p = open(0);
    OvbGmWin_ORG& s = open(1);
    // The arguments are top, then left: the notice is later expected at x 40 and at a y worked out
    // from 30.
    p.setTopLeft(30, 40);
    EXPECT_TRUE(notices.empty());

    // The primary window's lock: two reads.
    poke(0x400, 2);
    poke(0x021, 0x99);
    ovr::ResetBeepCount();
    std::size_t mark = CallLines().size();
    p.GM_Refresh();
    // A lock byte other than zero ends the refresh before a dword is read; a dword read would
    // count the lock down.
    EXPECT_EQ(CallLines().size(), mark + 1);  // the lock byte only
    for (int i : {0, 0x21, 511}) {
        EXPECT_EQ(p.hexPane()->cellText(i), QStringLiteral("??"));
        EXPECT_EQ(p.ascPane()->cellText(i), QStringLiteral("?"));
    }
    EXPECT_EQ(ovr::BeepCount(), 1);
    ASSERT_EQ(notices.size(), 1u);
    // Left with the window, 4000 twips below its top.
    EXPECT_EQ(notices[0], QPoint(40, Px(30 * TwipsPerPx + 4000)));
    // The window keeps the lock count that it read last.
    EXPECT_EQ(p.RlockNow(), 2);

    // The secondary window updates on.
    s.GM_Refresh();
    // Its own lock byte at 408H is still 0, so the primary's lock does not stop it.
    EXPECT_EQ(s.hexPane()->cellText(0x21), QStringLiteral("99"));

    // The lock stays: no GM read, no beep, no notice.
    p.GM_Refresh();
    // The beep and the notice belong to the change from unlocked to locked, not to each refresh
    // that finds a lock.
    EXPECT_EQ(ovr::BeepCount(), 1);
    EXPECT_EQ(notices.size(), 1u);

    // Each double-click reads the dword once, counting the lock down.
    for (int remaining : {1, 0}) {
        SCOPED_TRACE(remaining);
        pointAtCell(p, 0x21);
        // Cancelled, so that the double-click makes its read but writes nothing that would alter
        // the cells checked below.
        onWrite = [](OvbWWinGM& d) { d.CancelSw_Click(); };
        p.Form_DblClick();
        EXPECT_EQ(peek(0x400), remaining);
        p.GM_Refresh();
        if (remaining) {
            EXPECT_EQ(p.hexPane()->cellText(0x21), QStringLiteral("??"));
            EXPECT_EQ(p.RlockNow(), 1);
        }
    }
    // The lock has ended: every cell is drawn again.
    EXPECT_EQ(p.RlockNow(), 0);
    // The dword 11223344 lies as 44, 33, 22, 11 from 20H, with 33 replaced by 99. Cells 20H and
    // 23H never changed on the board, so they come back only through a full redraw.
    EXPECT_EQ(p.hexPane()->cellText(0x20), QStringLiteral("44"));
    EXPECT_EQ(p.hexPane()->cellText(0x21), QStringLiteral("99"));
    EXPECT_EQ(p.hexPane()->cellText(0x23), QStringLiteral("11"));
    EXPECT_EQ(p.ascPane()->cellText(0x21), QStringLiteral("."));
    EXPECT_EQ(ovr::BeepCount(), 1);
    EXPECT_EQ(notices.size(), 1u);

    // The next lock shows the notice again, once, also when the poll runs
    // while it is open.
    poke(0x400, 3);
    // Runs inside the refresh that raised the notice. The window must have recorded the lock
    // before it shows the notice, or these nested refreshes would raise another.
    duringNotice = [&] {
        p.GM_Refresh();
        poke(0x400, 2);
        p.GM_Refresh();
    };
    p.GM_Refresh();
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(ovr::BeepCount(), 2);
    // The nested refresh read 2 after the outer one had read 3, so the outer one must not put its
    // older count back when the notice closes.
    EXPECT_EQ(p.RlockNow(), 2);

    // The secondary window's lock is its own (408H).
    duringNotice = nullptr;
    // This lock adds the third notice. The primary is still locked at 2 and has had its notice, so
    // its refresh adds none.
    poke(0x408, 1);
    s.GM_Refresh();
    p.GM_Refresh();
    EXPECT_EQ(notices.size(), 3u);
    EXPECT_EQ(s.hexPane()->cellText(0), QStringLiteral("??"));
}

TEST_F(GmWindowTest, LockEndingWhileTheNoticeIsOpenRedrawsEverything) {
    pokeDword(0x000, 0xA1B2C3D4);
    OvbGmWin_ORG& p = open(0);
    poke(0x400, 1);
    // The lock ends inside the notice, and a nested refresh sees it end before the outer refresh
    // returns.
    duringNotice = [&] {
        poke(0x400, 0);
        p.GM_Refresh();
    };
    p.GM_Refresh();
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(p.RlockNow(), 0);
    EXPECT_EQ(p.hexPane()->cellText(0), QStringLiteral("D4"));
}

TEST_F(GmWindowTest, WindowOpenedUnderALockShowsItDuringSetup) {
    poke(0x408, 4);
    OvbGmWin_ORG& s = open(1);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(ovr::BeepCount(), 1);
    EXPECT_EQ(s.hexPane()->cellText(100), QStringLiteral("??"));
    EXPECT_EQ(s.ascPane()->cellText(100), QStringLiteral("?"));
    poke(0x408, 0);
    poke(100, 0x41);
    // Going from 4 straight to 0 is enough for a full redraw; the count need not pass through the
    // values between.
    s.GM_Refresh();
    EXPECT_EQ(s.hexPane()->cellText(100), QStringLiteral("41"));
    EXPECT_EQ(s.ascPane()->cellText(100), QStringLiteral("A"));
}

TEST_F(GmWindowTest, OwnAreaColours) {
    // The area starts at sa * 8 and holds own blocks of 8 bytes. SA 5 with 3 blocks covers 40 to
    // 63. An own count of 0 still colours one block, 40 to 47. SA 3FH with 2 blocks would run to
    // 520 and is cut at 512 without wrapping to the start. An unticked box or monitor mode leaves
    // no cell blue.
    struct Case {
        int sa, own;
        bool ticked, gmm;
        int firstBlue, endBlue;  // [first, end)
    } cases[] = {
        {0x3F, 2, true, false, 504, 512},
        {0x05, 0, true, false, 40, 48},
        {0x05, 3, true, false, 40, 64},
        {0x00, 63, true, false, 0, 504},
        {0x05, 3, false, false, 0, 0},
        {0x05, 3, true, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sa) + "/" + std::to_string(c.own));
        Ovb().StationSA = static_cast<Byte>(c.sa);
        Ovb().StationOWN = static_cast<Byte>(c.own);
        Ovb().GmmMode = vbFlag(c.gmm);
        Ovb().GmOwnColorOn[0] = vbFlag(c.ticked);
        // Opened after the status is set, because the colours are applied during setup.
        OvbGmWin_ORG& w = open(0);
        EXPECT_EQ(w.myArea()->isChecked(), c.ticked);
        // Monitor mode only disables the box; the tick stays as it was.
        EXPECT_EQ(w.myArea()->isEnabled(), !c.gmm);
        const QRgb blue = ovr::VbColor(ovr::VbBlue).rgb();
        const QRgb normal = ovr::VbColor(ovr::VbButtonText).rgb();
        for (int i = 0; i < 512; ++i) {
            const QRgb want = (i >= c.firstBlue && i < c.endBlue) ? blue : normal;
            ASSERT_EQ(w.hexPane()->cellColor(i), want) << i;
            ASSERT_EQ(w.ascPane()->cellColor(i), want) << i;
        }
        // Destroyed at once, so that the next case gets a new window set up from its own status.
        delete Ovb().GmWin[0].data();
    }
}

TEST_F(GmWindowTest, CheckBoxStateSurvivesReopeningAndFollowsMonitorMode) {
    Ovb().StationSA = 2;
    Ovb().StationOWN = 1;
    // A pointer rather than a reference, as the window is deleted halfway and a second one takes
    // its place.
    OvbGmWin_ORG* w = &open(0);
    const QRgb blue = ovr::VbColor(ovr::VbBlue).rgb();
    EXPECT_FALSE(w->myArea()->isChecked());
    // The click stores the choice for this window only and recolours without waiting for a
    // refresh. SA 2 starts at cell 16.
    w->myArea()->click();
    EXPECT_EQ(Ovb().GmOwnColorOn[0], VbTrue);
    EXPECT_EQ(Ovb().GmOwnColorOn[1], VbFalse);
    EXPECT_EQ(w->hexPane()->cellColor(16), blue);
    // Leaves the default dword view, so that the reopened window shows whether the view was kept.
    w->ByteSw_Click();
    Integer cancel = 0;
    w->Form_Unload(cancel);
    EXPECT_EQ(Ovb().GmWinOpen[0], VbFalse);
    // The frame's switches are numbered from 1, so window 0 gives back switch 1.
    EXPECT_EQ(Ovb().WinSWColor[1], Ovb().WinBackColor);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Ovb().GmWin[0].isNull());

    w = &open(0);
    // The tick outlives the window because it is held in GmOwnColorOn; the view belongs to the
    // window and is lost with it.
    EXPECT_TRUE(w->myArea()->isChecked());
    EXPECT_EQ(w->DispStyle(), 2);  // the view starts afresh
    EXPECT_EQ(w->hexPane()->cellColor(16), blue);

    // Monitor mode: the poll disables the box; the frame's recolouring
    // takes the blue away; writes still go to the board.
    Ovb().GmmMode = VbTrue;
    w->GM_Refresh();
    EXPECT_FALSE(w->myArea()->isEnabled());
    // Recolouring is a step of its own: a refresh keeps the colour of the cells it redraws, so
    // refreshing alone is no substitute for this call.
    w->GmWinReColor();
    EXPECT_NE(w->hexPane()->cellColor(16), blue);
    pointAtCell(*w, 16);
    onWrite = [](OvbWWinGM& d) { d.WriteSW_Click(); };
    const std::size_t mark = CallLines().size();
    w->Form_DblClick();
    EXPECT_EQ(CallsOf("OvbWriteByte").size(), 1u);
    // Two calls for the whole double-click: its read of the dword pointed at, then the single byte
    // write.
    EXPECT_EQ(CallLines().size(), mark + 2);
    Ovb().GmmMode = VbFalse;
    w->GM_Refresh();
    EXPECT_TRUE(w->myArea()->isEnabled());
}

// Views: every width and byte order, the cells' places and what the headers
// and row labels say.
struct View {
    const char* name;
    // Applied to a newly opened window, which stands in dword little endian, so the entry for that
    // view clicks a switch that is already in force.
    std::function<void(OvbGmWin_ORG&)> select;
    Byte flags;
    // In twips. The widths change with the view, but the ASCII pane always has the same 2310 twips
    // from its left edge to the window's outer width, for example 8400 - 6090.
    int widthTw, ascLeftTw;
    const char* header;  // at y 312
    const char* big;     // at y 58.5, BE only
    const char* ascHeader;
    // Little endian runs from byte 15 down to 0. Big endian reverses the bytes within each dword
    // only, so the row begins with byte 3 and ends with byte 12.
    int firstRowLeftmost, firstRowRightmost;  // GM bytes at the ends of row 0
};

const View Views[] = {
    {"byte LE", [](OvbGmWin_ORG& w) { w.ByteSw_Click(); }, 0, 8400, 6090,
     " adr. -F -E -D -C -B -A -9 -8  -7 -6 -5 -4 -3 -2 -1 -0", nullptr, " -F......-7.....-0", 15, 0},
    {"word LE", [](OvbGmWin_ORG& w) { w.WordSw_Click(); }, 1, 7560, 5250,
     " adr. -F,E -D,C -B,A -9,8  -7,6 -5,4 -3,2 -1,0", nullptr, " -F......-7.....-0", 15, 0},
    {"dword LE", [](OvbGmWin_ORG& w) { w.DWordSw_Click(); }, 2, 7140, 4830,
     " adr. -F,E,D,C -B,A,9,8  -7,6,5,4 -3,2,1,0", nullptr, " -F......-7.....-0", 15, 0},
    {"byte BE",
     [](OvbGmWin_ORG& w) {
         w.ByteSw_Click();
         w.StyleSw_DblClick();
     },
     4, 8400, 6090, " Lit.(-3 -2 -1 -0 -7 -6 -5 -4  -B -A -9 -8 -F -E -D -C)",
     " Big  -0 -1 -2 -3 -4 -5 -6 -7  -8 -9 -A -B -C -D -E -F ", " -32107654BA98FEDC", 3, 12},
    {"word BE",
     [](OvbGmWin_ORG& w) {
         // The byte order is chosen before the width here, and after it in the byte view, so both
         // orders of clicking are covered.
         w.StyleSw_DblClick();
         w.WordSw_Click();
     },
     5, 7560, 5250, " Lit.(-3,2 -1,0 -7,6 -5,4  -B,A -9,8 -F,E -D,C)", " Big. -0,1 -2,3 -4,5 -6,7  -8,9 -A,B -C,D -E,F ",
     " -32107654BA98FEDC", 3, 12},
    {"dword BE", [](OvbGmWin_ORG& w) { w.StyleSw_DblClick(); }, 6, 7140, 4830,
     " Lit.(-3,2,1,0 -7,6,5,4  -B,A,9,8 -F,E,D,C)", " Big. -0,1,2,3 -4,5,6,7  -8,9,A,B -C,D,E,F ",
     " -32107654BA98FEDC", 3, 12},
};

TEST_F(GmWindowTest, SixViewsPlaceEveryCellOnceWithTextAndColourUnchanged) {
    for (int winNo : {0, 1}) {
        for (const View& v : Views) {
            SCOPED_TRACE(std::string(v.name) + " window " + std::to_string(winNo));
            OvbGmWin_ORG& w = open(winNo);
            Ovb().GmOwnColorOn[winNo] = VbFalse;
            // Cell 77 gets a colour that the window does not use itself. A change of view may move
            // the cell but must carry its colour and text along.
            w.hexPane()->setCellColor(77, 0xFF00FF00);
            const QString text77 = w.hexPane()->cellText(77);
            v.select(w);
            EXPECT_EQ(w.DispStyle(), v.flags);
            EXPECT_EQ(w.outerWidth(), Px(v.widthTw));
            EXPECT_EQ(w.ascPane()->geometry().left(), Px(v.ascLeftTw));
            EXPECT_EQ(w.hexPane()->geometry().top(), Px(780));
            EXPECT_EQ(w.label2()->geometry(), QRect(Px(105), Px(7800), Px(3360), Px(273)));
            EXPECT_EQ(w.label1()->geometry(), QRect(Px(3615), Px(7800), Px(3255), Px(273)));
            const bool be = v.flags & 4;
            EXPECT_EQ(w.styleSw()->text(), be ? QStringLiteral("  Big Endian View") : QStringLiteral("Little Endian View"));
            EXPECT_EQ(w.styleSw()->backColour(), be ? 0x8080FFu : 0xFFFFC0u);
            EXPECT_EQ(w.hexPane()->printedLine(Px(312)).trimmed(), QString::fromLatin1(v.header).trimmed());
            // Little endian has no second header line, and an empty QString compares equal to a
            // null one.
            EXPECT_EQ(w.hexPane()->printedLine(Px(58.5)).trimmed(),
                      v.big ? QString::fromLatin1(v.big).trimmed() : QString());
            EXPECT_EQ(w.ascPane()->printedLine(Px(58.5)), QStringLiteral("   GM Ascii Dump"));
            EXPECT_EQ(w.ascPane()->printedLine(Px(312)), QString::fromLatin1(v.ascHeader));
            // Checks the first and last row labels. The label is the address without its last
            // digit, so row 31 of the secondary is 31 + 32 = 63, printed as 3Fx. The upper-casing
            // also catches the x, which is therefore put back.
            for (int r : {0, 31})
                EXPECT_EQ(w.hexPane()->printedLine(Px(195 * (r + 3))),
                          QStringLiteral(" %1x  ").arg(r + 32 * winNo, 2, 16, QLatin1Char('0')).toUpper().replace("X", "x"));
            // Every cell on its own grid place inside the pane, in its row.
            for (ovr::GmPane* pane : {w.hexPane(), w.ascPane()}) {
                // Holds the places already taken; an insert that fails means two cells lie on top
                // of each other.
                std::set<std::pair<int, int>> seen;
                for (int i = 0; i < 512; ++i) {
                    const QPoint at = pane->cellPos(i);
                    EXPECT_EQ(at.x() % 7, 0);
                    // A row is 13 pixels high, and three rows of headers come before the data.
                    EXPECT_EQ(at.y(), 13 * (i / 16 + 3)) << i;
                    EXPECT_TRUE(seen.insert({at.x(), at.y()}).second) << i;
                    // A hex cell is two columns of 7 pixels wide and an ASCII cell one, so the
                    // right edge is checked and not just the start.
                    EXPECT_LE(at.x() + 7 * (pane == w.hexPane() ? 2 : 1), pane->contentsRect().width()) << i;
                }
            }
            // Row 0's ends.
            auto leftmost = [&](ovr::GmPane* pane) {
                // Yields the index of the byte that stands there, not its x position.
                int best = 0;
                for (int i = 1; i < 16; ++i)
                    if (pane->cellPos(i).x() < pane->cellPos(best).x()) best = i;
                return best;
            };
            auto rightmost = [&](ovr::GmPane* pane) {
                int best = 0;
                for (int i = 1; i < 16; ++i)
                    if (pane->cellPos(i).x() > pane->cellPos(best).x()) best = i;
                return best;
            };
            EXPECT_EQ(leftmost(w.hexPane()), v.firstRowLeftmost);
            EXPECT_EQ(rightmost(w.hexPane()), v.firstRowRightmost);
            EXPECT_EQ(leftmost(w.ascPane()), v.firstRowLeftmost);
            EXPECT_EQ(rightmost(w.ascPane()), v.firstRowRightmost);
            EXPECT_EQ(w.hexPane()->cellColor(77), 0xFF00FF00u);
            EXPECT_EQ(w.hexPane()->cellText(77), text77);
            delete Ovb().GmWin[winNo].data();
        }
    }
}

TEST_F(GmWindowTest, WidthSwitchesOnTheirOwnWidthOnlyMoveTheFocus) {
    OvbGmWin_ORG& w = open(0);
    w.show();
    // The steps run on one window, so each expected view builds on the one before: a width switch
    // keeps the byte order (5 to 4), and the style switch keeps the width (1 to 5).
    struct Step {
        std::function<void()> act;
        Byte flags;
    } steps[] = {
        {[&] { w.dwordSw()->click(); }, 2}, {[&] { w.wordSw()->click(); }, 1}, {[&] { w.wordSw()->click(); }, 1},
        {[&] { w.StyleSw_DblClick(); }, 5}, {[&] { w.byteSw()->click(); }, 4}, {[&] { w.byteSw()->click(); }, 4},
        {[&] { w.StyleSw_DblClick(); }, 0}, {[&] { w.dwordSw()->click(); }, 2},
    };
    for (const auto& s : steps) {
        const QRect before = w.hexPane()->geometry();
        const Byte was = w.DispStyle();
        s.act();
        EXPECT_EQ(w.DispStyle(), s.flags);
        // True also for the style switch: changing the byte order rearranges the cells within the
        // pane but must leave the pane's geometry alone.
        if ((was & 3) == (s.flags & 3)) {
            EXPECT_EQ(w.hexPane()->geometry(), before);
        }
    }
    // The last click was on the dword switch, yet the focus ends on the style switch.
    EXPECT_EQ(w.focusWidget(), w.styleSw());
}

// Pointing: boundary columns of each view, the rows, and the labels.
TEST_F(GmWindowTest, PointingAtBoundaryColumnsPerView) {
    // The hex part comes first, with a gap between its two halves, then a gap and 16 ASCII columns
    // of one character each: 54 to 69 in the byte view, 46 to 61 in word, 42 to 57 in dword. In
    // the byte view, column 24 is position 7, column 25 the gap and column 26 position 8.
    struct Case {
        Byte view;
        int col;  // after the window takes off its 7 columns
        int p;    // cell position from the left, -1 none
    } cases[] = {
        {0, 0, 0},   {0, 3, 0},   {0, 4, 1},   {0, 24, 7},  {0, 25, -1}, {0, 26, 8},  {0, 49, 15},
        {0, 50, -1}, {0, 53, -1}, {0, 54, 0},  {0, 69, 15}, {0, 70, -1},
        {1, 0, 0},   {1, 2, 0},   {1, 3, 1},   {1, 20, 7},  {1, 21, -1}, {1, 22, 8},  {1, 41, 15},
        {1, 42, -1}, {1, 45, -1}, {1, 46, 0},  {1, 61, 15}, {1, 62, -1},
        {2, 0, 0},   {2, 2, 0},   {2, 3, 1},   {2, 17, 7},  {2, 18, -1}, {2, 19, -1}, {2, 20, 8},
        {2, 28, -1}, {2, 29, 12}, {2, 37, 15}, {2, 38, -1}, {2, 41, -1}, {2, 42, 0},  {2, 57, 15}, {2, 58, -1},
    };
    OvbGmWin_ORG& p = open(0);
    OvbGmWin_ORG& s = open(1);
    for (bool be : {false, true}) {
        for (const auto& c : cases) {
            // The same columns serve both byte orders, since the order changes which byte stands
            // at a position but not where the positions are.
            const Byte view = static_cast<Byte>(c.view | (be ? 4 : 0));
            for (OvbGmWin_ORG* w : {&p, &s}) {
                SelectView(*w, view);
                SCOPED_TRACE(std::to_string(view) + " col " + std::to_string(c.col) + " win " +
                             std::to_string(w->WinNo()));
                for (int row : {0, 5, 31}) {
                    pointAt(*w, 7 + c.col, 7 + row);
                    if (c.p < 0) {
                        // Off the data, both values lie beyond their valid ranges of 0 to 511 and
                        // 0 to 63. Code that uses GMPA as an index must check this first.
                        EXPECT_GE(w->GMPA, 512);
                        EXPECT_GE(w->SaArea(), 64);
                        EXPECT_EQ(w->label2()->text(), QStringLiteral(" Pointing Address = ---- -----"));
                        EXPECT_EQ(w->label1()->text(), QStringLiteral(" Pointing SA. area = --- ----"));
                        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
                        continue;
                    }
                    // Row 5, position 1: little endian gives 80 + 14 = 94, in area 11; big endian
                    // gives 80 + (1 ^ 3) = 82, in area 10. The exclusive or with 3 mirrors a
                    // position within its group of four.
                    const int byte = 16 * row + (be ? (c.p ^ 3) : 15 - c.p);
                    EXPECT_EQ(w->GMPA, byte);
                    EXPECT_EQ(w->SaArea(), byte / 8);
                    EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor);
                }
            }
        }
    }
}

TEST_F(GmWindowTest, PointingOutsideTheDataAndTheLabels) {
    OvbGmWin_ORG& p = open(0);
    OvbGmWin_ORG& s = open(1);
    // The address label adds the window's base, but the area label counts from the window's own
    // start: the last cell of the secondary reads 3FFH, yet its area is 511 / 8 = 63, as in the
    // primary. Data rows are 7 to 38, so 6 and 39 are the first ones outside.
    struct Case {
        OvbGmWin_ORG* w;
        int col, row;
        const char* address;
        const char* area;
    } cases[] = {
        {&p, 7 + 1, 7, " Pointing Address = 00FH ( 15)", " Pointing SA. area = 01H ( 1)"},
        {&p, 7 + 36, 7, " Pointing Address = 000H (  0)", " Pointing SA. area = 00H ( 0)"},
        {&p, 7 + 36, 7 + 6, " Pointing Address = 060H ( 96)", " Pointing SA. area = 0CH (12)"},
        {&p, 7 + 36, 7 + 31, " Pointing Address = 1F0H (496)", " Pointing SA. area = 3EH (62)"},
        {&p, 7 + 1, 7 + 31, " Pointing Address = 1FFH (511)", " Pointing SA. area = 3FH (63)"},
        {&s, 7 + 1, 7 + 31, " Pointing Address = 3FFH (1023)", " Pointing SA. area = 3FH (63)"},
        {&s, 7 + 36, 7, " Pointing Address = 200H (512)", " Pointing SA. area = 00H ( 0)"},
        // Below the last row, above the first, left of the first cell.
        {&p, 7 + 36, 7 + 32, " Pointing Address = ---- -----", " Pointing SA. area = --- ----"},
        {&p, 7 + 36, 6, " Pointing Address = ---- -----", " Pointing SA. area = --- ----"},
        {&p, 6, 10, " Pointing Address = ---- -----", " Pointing SA. area = --- ----"},
        {&p, 0, 0, " Pointing Address = ---- -----", " Pointing SA. area = --- ----"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        pointAt(*c.w, c.col, c.row);
        EXPECT_EQ(c.w->label2()->text(), QString::fromLatin1(c.address));
        EXPECT_EQ(c.w->label1()->text(), QString::fromLatin1(c.area));
    }
}

TEST_F(GmWindowTest, TheMiddleOfEveryCellPointsAtItsByteInEveryView) {
    OvbGmWin_ORG& w = open(0);
    for (const View& v : Views) {
        SCOPED_TRACE(v.name);
        // One window goes through all the views, so each is reached from the one before it and not
        // from a fresh setup.
        SelectView(w, v.flags);
        // Stops the test if the view is wrong, as every position checked after it depends on the
        // view.
        ASSERT_EQ(w.DispStyle(), v.flags);
        for (int i = 0; i < 512; ++i) {
            pointAtCell(w, i);
            ASSERT_EQ(w.GMPA, i) << "hex " << i;
            // The last argument aims at the cell in the ASCII pane, which must lead to the same
            // byte as its hex cell.
            pointAtCell(w, i, true);
            ASSERT_EQ(w.GMPA, i) << "ascii " << i;
        }
    }
}

}  // namespace
}  // namespace ovb::test

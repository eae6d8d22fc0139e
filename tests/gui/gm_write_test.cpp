// GM write path: the double-click, the dialog protocol, the writes of each
// width for either host byte order, the protections and the read lock.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>

#include "gm_fixture.h"

namespace ovr::test {
namespace {

// Drives the GM window the way a user does: point at a byte, double-click, answer the dialog, then
// compare GM, messages, beeps and the lock count. The dialog lives entirely inside doubleClick, so
// the answer has to be placed in duringDialog beforehand, and the seen... values are checked
// afterwards. GM, registers, access width and lock belong to the shared net() state, which both
// the windows and the tests read and change.
const QString AreaMsg = QString::fromUtf8("自己エリア外　ライトプロテクト");
const QString GmmMsg = QString::fromUtf8("ＧＭＭ中　ライトプロテクト");

class GmWrite : public GmFixture {
protected:
    // The user writes `value` through the dialog (or cancels with null).
    void answer(const char* value) {
        // Captures the pointer by value, so the answer stays installed and also serves later
        // double-clicks in the same test.
        duringDialog = [value](WWinGM& d) { close(d, value); };
    }
    // Closes the dialog with Write after putting value into it, or with
    // Cancel when value is null.
    static void close(WWinGM& d, const char* value) {
        if (!value) {
            d.CancelSw_Click();
            return;
        }
        d.Wdata = QString::fromLatin1(value);
        d.Form_Rebuild();  // the edit box takes its digits from Wdata
        d.WriteSW_Click();
    }
    void writeAt(GmWin_ORG* w, int i, const char* value) {
        pointAt(w, i);
        // Stops before the double-click if the pointer missed byte i. The assertion leaves only
        // this helper; the calling test runs on.
        ASSERT_EQ(w->GMPA, i);
        answer(value);
        doubleClick(w);
    }
    // Counts a byte as changed when it is not zero, so the block must start zeroed and a written
    // 00 goes unseen. The indices come out in ascending order.
    static std::vector<int> changedBytes(int st) {
        std::vector<int> v;
        for (int i = 0; i < 512; ++i)
            if (net().Chip[st].GM[i] != 0) v.push_back(i);
        return v;
    }
};

// The digits are fixed by the byte's place in its aligned dword, not by the host's byte order.
// Width 1 at target 5 covers the pair 4 and 5: byte 5 is +1 and takes digits 5-6 (33), byte 4
// takes digits 7-8 (44). Width 3 covers the whole dword, as width 2 does.
TEST_F(GmWrite, EachWidthWritesTheDigitsOfItsTargetInEitherByteOrder) {
    struct Case {
        int width, target;
        std::vector<std::pair<int, int>> bytes;  // GM byte, value
    };
    // Wdata "11223344": digits 1-2 are byte +3 of the aligned dword.
    const Case cases[] = {
        {0, 0, {{0, 0x44}}},
        {0, 5, {{5, 0x33}}},
        {0, 7, {{7, 0x11}}},
        {1, 6, {{7, 0x11}, {6, 0x22}}},
        {1, 5, {{5, 0x33}, {4, 0x44}}},
        {1, 4, {{5, 0x33}, {4, 0x44}}},
        {2, 9, {{11, 0x11}, {10, 0x22}, {9, 0x33}, {8, 0x44}}},
        {3, 511, {{511, 0x11}, {510, 0x22}, {509, 0x33}, {508, 0x44}}},
    };
    for (bool be : {false, true}) {
        for (const Case& c : cases) {
            // Without this, bytes written by the previous case would show up in changedBytes.
            std::memset(net().Chip[1].GM, 0, 512);
            net().CpuBigEndian[1] = vbFlag(be);
            GmWin_ORG* w = open(1, 0);
            net().AccessWidth[1] = static_cast<Byte>(c.width);
            writeAt(w, c.target, "11223344");
            std::vector<int> expected;
            for (auto [i, v] : c.bytes) {
                EXPECT_EQ(net().Chip[1].GM[i], v) << (be ? "BE" : "LE") << " width " << c.width << " byte " << i;
                expected.push_back(i);
            }
            // The cases list bytes from the highest down, while changedBytes returns them
            // ascending.
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(changedBytes(1), expected) << (be ? "BE" : "LE") << " width " << c.width << " at " << c.target;
        }
    }
}

// The host address is 512 * ps plus the target, with the target's two low bits inverted for a
// big-endian host: ps 1, target 5 gives 512 + (5 ^ 3) = 518. The dword text is the same in both
// orders.
TEST_F(GmWrite, TheDialogGetsTheAlignedDwordTheHostAddressAndTheOpener) {
    struct Case {
        bool be;
        int ps, target, waddress;
    };
    const Case cases[] = {{false, 0, 5, 5}, {true, 0, 0, 3}, {false, 1, 0, 512}, {true, 1, 5, 518}, {false, 1, 511, 1023}};
    for (const Case& c : cases) {
        // Each byte holds its own index modulo 256, so the dword text reveals which bytes were
        // read: target 511 must give FFFEFDFC.
        for (int i = 0; i < 512; ++i) net().Chip[2].GM[i] = static_cast<Byte>(i);
        net().CpuBigEndian[2] = vbFlag(c.be);
        GmWin_ORG* w = open(2, c.ps);
        pointAt(w, c.target);
        answer(nullptr);
        doubleClick(w);
        ASSERT_EQ(dialogs, 1);
        // The count goes on across cases, so it is cleared for the next check against 1.
        dialogs = 0;
        EXPECT_EQ(seenWaddress, c.waddress);
        EXPECT_EQ(seenMyIc, 2);
        EXPECT_EQ(seenPSsel, c.ps);
        const int b = c.target / 4 * 4;
        char expect[9];
        std::snprintf(expect, sizeof expect, "%02X%02X%02X%02X", (b + 3) & 255, (b + 2) & 255, (b + 1) & 255, b & 255);
        EXPECT_EQ(seenWdata, QString::fromLatin1(expect)) << "the host's read, byte +3 first";
    }
}

TEST_F(GmWrite, TheTargetIsRedWhileTheDialogIsOpenAndTheWidthChangeMovesTheMark) {
    // SA 1 puts the start of the own area at byte 8, so with own colouring on, bytes 8 to 11 are
    // blue whenever no mark covers them.
    stationArea(1, 1, 0);
    net().GmOwnColorOn[1][0] = VbTrue;
    GmWin_ORG* w = open(1, 0);
    net().AccessWidth[1] = 2;
    pointAt(w, 10);
    std::vector<QRgb> during32, during8;
    duringDialog = [&](WWinGM& d) {
        for (int i = 8; i < 12; ++i) during32.push_back(hexPane(w).cellColor(i));
        // The user picks 8 bit: the dialog stores the width and re-marks.
        d.AccSW_Click(0);
        EXPECT_EQ(net().AccessWidth[1], 0);
        // Reads the ASCII pane here and the hex pane above, so the mark is checked in both.
        for (int i = 8; i < 12; ++i) during8.push_back(ascPane(w).cellColor(i));
        close(d, "A1B2C3D4");
    };
    doubleClick(w);
    EXPECT_EQ(during32, std::vector<QRgb>(4, red()));
    EXPECT_EQ(during8, (std::vector<QRgb>{blue(), blue(), red(), blue()}));
    // Byte 10 turns blue too, although it was just written: no refresh has run yet to mark it as
    // changed.
    for (int i = 8; i < 12; ++i) EXPECT_EQ(hexPane(w).cellColor(i), blue()) << "colours back after the dialog";
    EXPECT_EQ(changedBytes(1), std::vector<int>{10});
    // Byte 10 is +2 in its dword, so it takes digits 3-4 of A1B2C3D4.
    EXPECT_EQ(net().Chip[1].GM[10], 0xB2);
}

TEST_F(GmWrite, SixteenBitMarkCoversTheAlignedPair) {
    GmWin_ORG* w = open(1, 0);
    net().AccessWidth[1] = 1;
    pointAt(w, 7);
    std::vector<QRgb> seen;
    duringDialog = [&](WWinGM&) {
        for (int i = 4; i < 8; ++i) seen.push_back(hexPane(w).cellColor(i));
    };
    doubleClick(w);
    // Target 7 belongs to the pair 6 and 7, so the lower half of the dword keeps its normal
    // colour.
    EXPECT_EQ(seen, (std::vector<QRgb>{normal(), normal(), red(), red()}));
}

TEST_F(GmWrite, CancelWritesNothing) {
    GmWin_ORG* w = open(1, 0);
    writeAt(w, 3, nullptr);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(changedBytes(1).empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(GmWrite, ADoubleClickBesideTheDataDoesNothing) {
    GmWin_ORG* w = open(1, 0);
    mouseMove(w, 44 + 7 * 28, 94);  // the gap between the third and fourth group
    // 512 is one past the last byte and stands for no target; the checks on GMPA make sure each
    // double-click really starts from there.
    ASSERT_EQ(w->GMPA, 512);
    doubleClick(w);
    // 32 rows of 13 px hold the 512 bytes, so this is the first row below the data.
    mouseMove(w, 44, 94 + 13 * 32);
    ASSERT_GT(w->GMPA, 511);
    doubleClick(w);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_TRUE(messages.empty());
}

// ---- Protections ----------------------------------------------------------------

struct ProtectCase {
    const char* name;
    bool started, monitor, locked;
    int target;          // own area is bytes 40..55 (SA 5, OWN 2)
    bool dialog;         // the dialog opens
    const char* notice;  // after the double-click or after Write; null: written
};

class GmProtect : public GmWrite, public ::testing::WithParamInterface<ProtectCase> {};

// Without a lock the protections are checked before the dialog opens, own area first and then
// monitor. Under a lock the dialog opens regardless and the refusal comes after Write, monitor
// first. The own area protects only a started station; the monitor protects a stopped one as well.
TEST_P(GmProtect, RefusesOrWrites) {
    const ProtectCase& c = GetParam();
    stationArea(1, 5, 2);
    if (c.started) scrHigh(1) |= SCR::START;
    if (c.monitor) scrHigh(1) |= SCR::GMM;
    // Opening the dialog uses up one locked read, so 3 leaves the lock still on when Write is
    // clicked.
    if (c.locked) lock(1, 0) = 3;
    GmWin_ORG* w = open(1, 0);
    net().AccessWidth[1] = 0;
    // All digits are F, so the target gets a non-zero byte whichever pair it takes.
    writeAt(w, c.target, "FFFFFFFF");

    EXPECT_EQ(dialogs, c.dialog ? 1 : 0);
    if (c.notice) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], QString::fromUtf8(c.notice));
        EXPECT_EQ(BeepCount(), 1);
        EXPECT_TRUE(changedBytes(1).empty());
    } else {
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(changedBytes(1), std::vector<int>{c.target});
    }
    if (!c.dialog) {
        EXPECT_EQ(lock(1, 0), c.locked ? 3 : 0) << "no host read without the dialog";
    }
}

// SA 5 starts the area at 5 * 8 = 40 and OWN 2 makes it 16 bytes long, so 39 and 56 are the
// nearest bytes outside and 55 the last inside. The cases with both protections at byte 0 pin down
// which notice wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, GmProtect,
    ::testing::Values(
        ProtectCase{"StoppedOutside", false, false, false, 100, true, nullptr},
        ProtectCase{"StoppedInside", false, false, false, 44, true, nullptr},
        ProtectCase{"StartedInside", true, false, false, 55, true, nullptr},
        ProtectCase{"StartedOutsideBelow", true, false, false, 39, false, "自己エリア外　ライトプロテクト"},
        ProtectCase{"StartedOutsideAbove", true, false, false, 56, false, "自己エリア外　ライトプロテクト"},
        ProtectCase{"MonitorInside", false, true, false, 44, false, "ＧＭＭ中　ライトプロテクト"},
        ProtectCase{"MonitorStoppedOutside", false, true, false, 0, false, "ＧＭＭ中　ライトプロテクト"},
        ProtectCase{"OutsideAndMonitorAreaFirst", true, true, false, 0, false, "自己エリア外　ライトプロテクト"},
        ProtectCase{"LockedOutsideAfterWrite", true, false, true, 0, true, "自己エリア外　ライトプロテクト"},
        ProtectCase{"LockedOutsideAndMonitorMonitorFirst", true, true, true, 0, true, "ＧＭＭ中　ライトプロテクト"},
        ProtectCase{"LockedWritable", true, false, true, 44, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a lock the area check waits for Write, so Cancel never reaches it.
TEST_F(GmWrite, ALockedProtectedTargetCancelledEndsQuietly) {
    stationArea(1, 5, 0);
    scrHigh(1) |= SCR::START;
    lock(1, 0) = 2;
    GmWin_ORG* w = open(1, 0);
    writeAt(w, 0, nullptr);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_EQ(lock(1, 0), 1) << "the dialog's starting value used up one locked read";
}

TEST_F(GmWrite, TheLockOfTheOtherCpuWindowDoesNotMatter) {
    stationArea(1, 5, 0);
    scrHigh(1) |= SCR::START;
    // The second index selects the CPU window. Window 0 stays unlocked, so it refuses before the
    // dialog and leaves this count alone.
    lock(1, 1) = 2;
    GmWin_ORG* w = open(1, 0);
    writeAt(w, 0, "000000FF");
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], AreaMsg);
    EXPECT_EQ(lock(1, 1), 2);
}

// ---- Read lock ------------------------------------------------------------------------

TEST_F(GmWrite, EachDoubleClickUsesUpOneLockedReadUntilTheValuesReturn) {
    for (int i = 16; i < 24; ++i) net().Chip[1].GM[i] = static_cast<Byte>(0xA0 + i - 16);
    GmWin_ORG* w = open(1, 0);
    lock(1, 0) = 2;
    w->GM_Refresh();
    deliver();
    ASSERT_EQ(hexPane(w).cellText(16), "??");
    ASSERT_EQ(lockNotices, 1);

    // A frame changes the block after the lock began; the reads still see the
    // snapshot taken at the first locked read.
    pointAt(w, 17);
    answer(nullptr);
    doubleClick(w);
    EXPECT_EQ(seenWdata, "A3A2A1A0");
    EXPECT_EQ(lock(1, 0), 1);
    // Changes live GM only; the next locked read must still return A4 for this byte.
    net().Chip[1].GM[20] = 0x55;
    w->GM_Refresh();
    EXPECT_EQ(hexPane(w).cellText(16), "??");

    pointAt(w, 21);
    doubleClick(w);
    EXPECT_EQ(seenWdata, "A7A6A5A4") << "served from the snapshot";
    EXPECT_EQ(lock(1, 0), 0);

    w->GM_Refresh();
    deliver();
    EXPECT_EQ(hexPane(w).cellText(16), "A0");
    EXPECT_EQ(hexPane(w).cellText(20), "55");
    // Byte 20 went from A4 to 55 during the lock, yet the first refresh after it must not mark it
    // red as a change.
    EXPECT_EQ(hexPane(w).cellColor(20), normal()) << "values come back without marks";
    EXPECT_EQ(lockNotices, 1);
    EXPECT_EQ(BeepCount(), 1);
}

// ---- After the write ---------------------------------------------------------------------

TEST_F(GmWrite, InSlowModeBothWindowsShowTheWriteAtOnce) {
    Sim().RunMode = 2;
    GmWin_ORG* p = open(1, 0);
    GmWin_ORG* s = open(1, 1);
    net().AccessWidth[1] = 0;
    writeAt(p, 12, "000000EE");
    EXPECT_EQ(hexPane(p).cellText(12), "EE");
    EXPECT_EQ(hexPane(p).cellColor(12), red());
    // The second window belongs to the same station and follows without any GM_Refresh call here.
    EXPECT_EQ(hexPane(s).cellText(12), "EE");
    EXPECT_EQ(hexPane(s).cellColor(12), red());
}

TEST_F(GmWrite, UnderAWriteHoldNothingShowsUntilTheHoldRunsOut) {
    Sim().RunMode = 2;
    GmWin_ORG* p = open(1, 0);
    // With 2 the first write is held back and the second one releases both.
    net().RegL(1, Reg::PWWCR) = 2;
    net().AccessWidth[1] = 0;
    writeAt(p, 17, "0000AA00");
    EXPECT_EQ(hexPane(p).cellText(17), "00");
    // The held value is missing from GM itself, not just from the display.
    EXPECT_EQ(net().Chip[1].GM[17], 0);
    writeAt(p, 20, "000000BB");
    EXPECT_EQ(hexPane(p).cellText(17), "AA");
    EXPECT_EQ(hexPane(p).cellText(20), "BB");
    EXPECT_EQ(hexPane(p).cellColor(17), red());
}

TEST_F(GmWrite, InRunModeTheNextRefreshShowsTheWrite) {
    GmWin_ORG* p = open(1, 0);
    net().AccessWidth[1] = 0;
    writeAt(p, 12, "000000EE");
    EXPECT_EQ(hexPane(p).cellText(12), "00");
    p->GM_Refresh();
    EXPECT_EQ(hexPane(p).cellText(12), "EE");
    EXPECT_EQ(hexPane(p).cellColor(12), red());
}

TEST_F(GmWrite, TheDialogOpensBelowThePointedRowOrAboveItNearTheScreensBottom) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const int screenHeight = screen->geometry().height();
    GmWin_ORG* w = open(1, 0);
    answer(nullptr);
    // Below the row: the window's top + 235 px + 13 px per row.
    w->setTopLeft(20, 30);
    pointAt(w, 16 * 2);
    doubleClick(w);
    // Row 2 gives 20 + 26 + 235 = 281.
    EXPECT_EQ(seenTop, 20 + 2 * 13 + 235);
    // Near the bottom of the screen: lifted by the dialog's outer height
    // (163 px, known before it is first shown) and 230 twips more, the same
    // at every opening.
    const int top = screenHeight - 300;
    // Row 5 lies 65 + 235 = 300 px below the window's top, so the unlifted dialog would start
    // exactly at the screen's lower edge.
    w->setTopLeft(top, 30);
    for (int opening = 0; opening < 2; ++opening) {
        pointAt(w, 16 * 5);
        doubleClick(w);
        // Worked in twips, 15 to the pixel, because 230 is not a whole number of pixels: the
        // result is top + 300 - 163 - 15.33, cut to top + 121.
        EXPECT_EQ(seenTop, ((5 * 13 + 235 + top) * 15 - 163 * 15 - 230) / 15) << opening;
    }
}

}  // namespace
}  // namespace ovr::test

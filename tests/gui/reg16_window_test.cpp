// The 16-bit register window: drawing and change marks, the double-click's
// hit rows and columns, the summary page, the refusals, the writes of each
// width through the core, the marks around the dialog, the pointer, the
// dialog's place and the close.
#include <QGuiApplication>
#include <QScreen>

#include "regwin_fixture.h"

namespace ovr::test {
namespace {

// The fixture works on the chip's memory directly, so a case can put a register in a chosen state
// before it clicks. The window learns of such a change only at its next Reg16_Refresh, which is
// why several cases call that straight after set16.
class Reg16Test : public RegWinTest {
protected:
    static Network& net() { return Sim().net; }

    // y of display row d's hit row (its second line of pixels).
    static float rowY(int d) { return 26.0f + 13.0f * d + 1.0f; }

    // Stores the two halves straight into the chip, past the write rules of the core, so read-only
    // and protected registers can be preset too. 0410H becomes 10H in the low byte and 04H in the
    // high one; bits above the sixteenth are dropped.
    void set16(int n, int k, int v) {
        net().RegL(n, k) = static_cast<Byte>(v & 0xFF);
        net().RegH(n, k) = static_cast<Byte>(v >> 8);
    }
};

// The modulo keeps each value inside 16 bits: the largest factor is 14, giving EEEEH + 14 = EEFCH.
// The low byte is the high byte plus k, as in 3336H for k = 3, so swapped halves would show on
// each register but 0.
TEST_F(Reg16Test, SetupDrawsEveryByteUnmarked) {
    for (int k = 0; k < 25; ++k) set16(2, k, 0x1111 * (k % 15) + k);
    Reg16_ORG* w = openReg16(2);
    EXPECT_EQ(Sim().Reg16WinOpen[2], VbTrue);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("   No.2      16Bit-Register."));
    EXPECT_EQ(w->backColor(), Sim().WinBackColor[2]);
    EXPECT_EQ(w->outerWidth(), 238);
    EXPECT_EQ(w->outerHeight(), 437);
    for (int k = 0; k < 25; ++k) {
        SCOPED_TRACE(k);
        const int h = net().RegH(2, k), l = net().RegL(2, k);
        EXPECT_EQ(w->labelText(Reg16Label::DataHexh, k).toStdString(), LSI_Hex2(h));
        EXPECT_EQ(w->labelText(Reg16Label::DataHexl, k).toStdString(), LSI_Hex2(l));
        EXPECT_EQ(w->labelText(Reg16Label::DataBith, k).toStdString(), LSI_Bin8(h));
        EXPECT_EQ(w->labelText(Reg16Label::DataBitl, k).toStdString(), LSI_Bin8(l));
        EXPECT_EQ(w->labelText(Reg16Label::RName, k), QString::fromLatin1(Reg16_ORG::RegNames[k]));
        // A first draw has nothing to compare with, so the digits keep the window text colour. A
        // label that has been marked and reset carries VbButtonText instead, which lets the cases
        // below tell the two states apart.
        EXPECT_EQ(w->labelColor(Reg16Label::DataHexl, k), VbWindowText);
        // Labels stand at the rows of the layout.
        EXPECT_EQ(w->labelRect(Reg16Label::DataHexh, k).topLeft(), QPoint(7, 24 + 13 * Reg16_ORG::DisplayRow[k]));
        EXPECT_EQ(w->labelRect(Reg16Label::DataBitl, k).left(), 161);
    }
    EXPECT_FALSE(w->markTimerActive());
}

TEST_F(Reg16Test, RefreshMarksChangesButNotTheCycleCounter) {
    Reg16_ORG* w = openReg16(1);
    // The exclusive-or changes the byte whatever it held. Register 0's low byte counts on while
    // the network runs, so its digits follow but are never marked and start no mark timer.
    net().RegL(1, Reg::SCR) ^= 0x5A;
    w->Reg16_Refresh();
    EXPECT_EQ(w->labelText(Reg16Label::DataHexl, 0).toStdString(), LSI_Hex2(net().RegL(1, Reg::SCR)));
    EXPECT_EQ(w->labelColor(Reg16Label::DataHexl, 0), VbWindowText);
    EXPECT_FALSE(w->markTimerActive());

    // Register 0 comes back here with its high byte: only the low half is exempt from marking.
    // Registers 13 and 24 cover the rows behind the gaps in the layout.
    struct {
        int reg;
        bool high;
    } const changes[] = {{0, true}, {1, false}, {13, true}, {24, false}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.reg);
        Byte& b = c.high ? net().RegH(1, c.reg) : net().RegL(1, c.reg);
        // Flips the top and bottom bits, so both hex digits and the two outer bit digits change.
        // Each register is visited once, so the other half's label must still be unmarked below.
        b ^= 0x81;
        w->Reg16_Refresh();
        const Reg16Label hex = c.high ? Reg16Label::DataHexh : Reg16Label::DataHexl;
        const Reg16Label bits = c.high ? Reg16Label::DataBith : Reg16Label::DataBitl;
        const Reg16Label otherHex = c.high ? Reg16Label::DataHexl : Reg16Label::DataHexh;
        EXPECT_EQ(w->labelText(hex, c.reg).toStdString(), LSI_Hex2(b));
        EXPECT_EQ(w->labelText(bits, c.reg).toStdString(), LSI_Bin8(b));
        EXPECT_EQ(w->labelColor(hex, c.reg), VbRed);
        EXPECT_EQ(w->labelColor(bits, c.reg), VbRed);
        EXPECT_NE(w->labelColor(otherHex, c.reg), VbRed);
        EXPECT_TRUE(w->markTimerActive());
    }
    // A standing register costs nothing and does not re-arm the timer's marks.
    w->Reg16_Refresh();
    // The handler is called directly, so the result does not hang on real time. One call resets
    // the marks of the four refreshes together and stops the timer.
    w->Timer1_Timer();
    EXPECT_FALSE(w->markTimerActive());
    for (const auto& c : changes) {
        EXPECT_EQ(w->labelColor(c.high ? Reg16Label::DataHexh : Reg16Label::DataHexl, c.reg), VbButtonText);
        // A refresh marks data labels only, so the name keeps its first colour. It turns to
        // VbButtonText only after a dialog has marked it.
        EXPECT_EQ(w->labelColor(Reg16Label::RName, c.reg), VbWindowText);
    }
    // SCR's low-byte labels are left as they were.
    EXPECT_EQ(w->labelColor(Reg16Label::DataHexl, 0), VbWindowText);
}

struct Hit {
    float x, y;
    int reg;    // -1: nothing happens
    // 1 is the high byte and 0 the low one, as in RegSelX; it is not looked at when reg is -1.
    int byte;
};

// The row is (y - 26) / 13 with the fraction dropped: y 38 gives row 0, y 39 row 1, and y 104 row
// 6, which holds register 5 because row 5 is blank. For x, 20.5 rounds to 20 and still hits the
// high digits, while 41.5 rounds to 42 and falls between the columns.
TEST_F(Reg16Test, DoubleClickHitTable) {
    const Hit hits[] = {
        {10, 25.4f, -1, 0},           // header (rounded 25)
        // x is first rounded to a whole pixel, a half to the even one.
        {0, 26, 0, 1},    {20.4f, 26, 0, 1},  {20.5f, 26, 0, 1}, {21, 26, 0, 0},
        {41.4f, 26, 0, 0}, {41.5f, 26, -1, 0}, {76.5f, 30, -1, 0}, {77, 30, 0, 1},
        {153.4f, 30, 0, 1}, {153.5f, 30, 0, 0}, {223.4f, 30, 0, 0}, {223.5f, 30, -1, 0},
        {10, 38, 0, 1},   {10, 39, 1, 1},                      // row 1 starts at y 39
        {10, 91, -1, 0},  {10, 103, -1, 0},                    // blank row 5
        {10, 104, 5, 1},  {10, 26 + 13 * 13, 12, 1},
        {10, 26 + 13 * 14, -1, 0}, {10, 26 + 13 * 15, 13, 1},
        {10, 26 + 13 * 19, -1, 0}, {10, 26 + 13 * 20, 17, 1},
        {10, 26 + 13 * 26, -1, 0}, {10, 26 + 13 * 27, 23, 1},
        {30, 26 + 13 * 28, 24, 0}, {30, 600, 24, 0},          // below CCTR: CCTR
    };
    Reg16_ORG* w = openReg16(1);
    net().RegH(1, Reg::SCR) |= SCR::GMM;   // BCR writable
    int shown = 0;
    // Cancelling from inside the show closes each dialog before the next hit, and the counter
    // tells whether a double-click opened one at all.
    WWinReg16Form().ShowHook = [&] {
        ++shown;
        WWinReg16Form().CancelSw_Click();
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(testing::Message() << "x " << h.x << " y " << h.y);
        const int before = shown;
        // 17 is no register's page and 7 is no byte number, so finding them unchanged after a miss
        // proves that the handler left both alone. They are set again for each hit, since a
        // successful one overwrites them.
        RegHintForm().setTab(17);
        Sim().HintTab = 17;
        w->RegSelX = 7;
        dblClick(w, h.x, h.y);
        if (h.reg < 0) {
            EXPECT_EQ(shown, before);
            EXPECT_EQ(Sim().HintTab, 17);
            EXPECT_EQ(w->RegSelX, 7);
            continue;
        }
        EXPECT_EQ(w->RegSelY, h.reg);
        EXPECT_EQ(w->RegSelX, h.byte);
        EXPECT_EQ(Sim().HintTab, Reg16_ORG::HintPage[h.reg]);
        EXPECT_EQ(RegHintForm().tab(), Reg16_ORG::HintPage[h.reg]);
        EXPECT_EQ(shown, before + 1);
    }
    EXPECT_TRUE(notices.isEmpty());
}

// Every register's dialog is labelled with that register's own address, at
// each width.
TEST_F(Reg16Test, DialogLabelsEveryRegisterWithItsAddress) {
    Reg16_ORG* w = openReg16(1);
    net().RegH(1, Reg::SCR) |= SCR::GMM;  // BCR writable
    for (int width = 0; width < 3; ++width) {
        Sim().net.AccessWidth[1] = static_cast<Byte>(width);
        // Runs over the 29 display rows, the four blank ones included, at 8, 16 and 32 bits. Label
        // and name start empty on each pass, so an empty name means that no dialog came up.
        for (int d = 0; d <= 28; ++d) {
            QString label, name;
            WWinReg16Form().ShowHook = [&] {
                label = WWinReg16Form().addressText();
                name = WWinReg16Form().CommentName;
                WWinReg16Form().CancelSw_Click();
            };
            dblClick(w, 30, rowY(d));
            if (name.isEmpty()) continue;  // a blank row, or a read-only register
            // Read only once a dialog is known to have opened; after a blank row it would still
            // name an earlier register.
            const int k = w->RegSelY;
            SCOPED_TRACE(testing::Message() << "width " << width << " row " << d << " " << name.toStdString());
            int a = Reg16Address[k];
            // A wider access is labelled with its aligned start: address 6 stays 6 at 16 bits and
            // becomes 4 at 32 bits.
            if (width == 1) a = a / 2 * 2;
            if (width == 2) a = a / 4 * 4;
            const char* lane = width == 0 ? " 7-0" : width == 1 ? "15-0" : "31-0";
            EXPECT_EQ(label, QString::number(a, 16).toUpper() + "H" + name + lane);
        }
    }
}

TEST_F(Reg16Test, SummaryPageOfEveryRegister) {
    // The expected pages are written out instead of taken from HintPage, so a wrong entry in that
    // table shows up here. They do not simply rise with the register: 5 and 7 share page 4, while
    // 6, 8 and 10 share page 6.
    const int pages[25] = {0, 1, 2, 2, 3, 4, 6, 4, 6, 5, 6, 7, 7, 8, 8, 8, 8, 9, 10, 11, 11, 12, 12, 13, 14};
    Reg16_ORG* w = openReg16(3);
    net().RegH(3, Reg::SCR) |= SCR::GMM;
    WWinReg16Form().ShowHook = [] { WWinReg16Form().CancelSw_Click(); };
    for (int k = 0; k < 25; ++k) {
        dblClick(w, 10, rowY(Reg16_ORG::DisplayRow[k]));
        EXPECT_EQ(Sim().HintTab, pages[k]) << k;
    }
}

TEST_F(Reg16Test, RefusalsTurnThePageRingOnceAndWriteNothing) {
    // FSR is tried with GMM off and on because its refusal does not depend on the mode; BCR is
    // refused only while GMM is off.
    struct {
        int reg;
        bool gmm;
        const char* text;
    } const cases[] = {
        {Reg::FSR, false, "リード専用レジスタ"},
        {Reg::FSR, true, "リード専用レジスタ"},
        {Reg::MSRR, false, "リード専用レジスタ"},
        {Reg::BCR, false, "ＧＭＭ中以外はライトプロテクト"},
    };
    Reg16_ORG* w = openReg16(1);
    bool shown = false;
    WWinReg16Form().ShowHook = [&] { shown = true; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reg);
        if (c.gmm) net().RegH(1, Reg::SCR) |= SCR::GMM;
        else net().RegH(1, Reg::SCR) &= static_cast<Byte>(~SCR::GMM);
        ResetBeepCount();
        notices.clear();
        // The copy is taken after the GMM bit is set up, so the comparison below covers just what
        // the double-click did, over the chip's whole memory and not only the clicked register.
        const ChipMemory before = net().Chip[1];
        dblClick(w, 150, rowY(Reg16_ORG::DisplayRow[c.reg]));
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0], QString::fromUtf8(c.text));
        EXPECT_EQ(BeepCount(), 1) << "one bell per refusal";
        EXPECT_EQ(Sim().HintTab, Reg16_ORG::HintPage[c.reg]);
        EXPECT_FALSE(shown);
        EXPECT_EQ(std::memcmp(&before, &net().Chip[1], sizeof before), 0);
        EXPECT_NE(w->labelColor(Reg16Label::RName, c.reg), VbRed);
    }
}

TEST_F(Reg16Test, BcrInMonitorModeOpensWithItsValue) {
    Reg16_ORG* w = openReg16(1);
    net().RegH(1, Reg::SCR) |= SCR::GMM;
    set16(1, Reg::BCR, 0x0410);
    QString wdata;
    WWinReg16Form().ShowHook = [&] {
        wdata = WWinReg16Form().Wdata;
        EXPECT_EQ(WWinReg16Form().CommentName, QStringLiteral("BCR   "));
        EXPECT_EQ(WWinReg16Form().MyIc, 1);
        WWinReg16Form().CancelSw_Click();
    };
    dblClick(w, 10, rowY(1));
    // The dialog's data has eight digits at any width, with the 16-bit register in the last four.
    EXPECT_EQ(wdata, QStringLiteral("00000410"));
    EXPECT_EQ(net().Reg16Value(1, Reg::BCR), 0x0410);   // Cancel writes nothing
}

struct WriteCase {
    int width;
    float x;            // 10: high byte's digits, 30: low byte's
    const char* typed;  // from the cursor's starting digit
    // Starting from 5555H, a byte that the write must not touch stays visible as 55H: typing 12 on
    // the low byte gives 5512H.
    int expect;         // IT0CR afterwards, from 0x5555
};

TEST_F(Reg16Test, WriteOfEachWidthGoesThroughTheCore) {
    const WriteCase cases[] = {
        {0, 30, "12", 0x5512},   // low byte only, digits 7-8
        {0, 10, "34", 0x3455},   // high byte only, digits 5-6
        {0, 120, "34", 0x3455},  // the high byte's bits
        {1, 30, "1234", 0x1234}, // the whole register from digits 5-8, either byte
        {1, 10, "1234", 0x1234},
        {2, 10, "5678", 0x5678}, // 32 bit: the cursor starts on digit 5
        {3, 200, "0102", 0x0102},
    };
    Reg16_ORG* w = openReg16(1);
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " x " << c.x);
        set16(1, Reg::IT0CR, 0x5555);
        w->Reg16_Refresh();
        // Width 3, the state after a restart, behaves like 32 bits here: typing starts on digit 5,
        // so 0102 lands in the register's four digits.
        Sim().net.AccessWidth[1] = static_cast<Byte>(c.width);
        WWinReg16Form().ShowHook = [&] {
            type(WWinReg16Form(), c.typed);
            WWinReg16Form().WriteSW_Click();
        };
        // Display row 12 is register 11, IT0CR, because the blank row 5 shifts the registers after
        // it by one.
        dblClick(w, c.x, rowY(12));
        EXPECT_EQ(net().Reg16Value(1, Reg::IT0CR), c.expect);
    }
}

TEST_F(Reg16Test, CoreRulesApplyToTheWrite) {
    // FSR/NFSR aside, what the register keeps is the core's: SSR's status
    // bits are write-1-to-clear and its PO bits stay with a status write.
    Reg16_ORG* w = openReg16(1);
    // The high byte 07H written with 03H loses those two bits and becomes 04H. The low byte keeps
    // its 05H although 00H is written to it, hence 0405H.
    set16(1, Reg::SSR, 0x0705);
    Sim().net.AccessWidth[1] = 1;
    WWinReg16Form().ShowHook = [&] {
        type(WWinReg16Form(), "0300");
        WWinReg16Form().WriteSW_Click();
    };
    dblClick(w, 10, rowY(4));
    EXPECT_EQ(net().Reg16Value(1, Reg::SSR), 0x0405);
}

TEST_F(Reg16Test, MarksWhileTheDialogIsOpenThenNormal) {
    struct {
        int width;
        float x;
        bool hexh, hexl;
    } const cases[] = {{0, 30, false, true}, {0, 10, true, false}, {1, 30, true, true}, {3, 30, true, true}};
    Reg16_ORG* w = openReg16(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " x " << c.x);
        Sim().net.AccessWidth[2] = static_cast<Byte>(c.width);
        // The marks exist only while the dialog is up, so they have to be checked in here, before
        // the cancel resets them.
        WWinReg16Form().ShowHook = [&] {
            EXPECT_EQ(w->labelColor(Reg16Label::RName, Reg::QCR), VbRed);
            EXPECT_EQ(w->labelColor(Reg16Label::DataHexh, Reg::QCR) == VbRed, c.hexh);
            EXPECT_EQ(w->labelColor(Reg16Label::DataBith, Reg::QCR) == VbRed, c.hexh);
            EXPECT_EQ(w->labelColor(Reg16Label::DataHexl, Reg::QCR) == VbRed, c.hexl);
            EXPECT_EQ(w->labelColor(Reg16Label::DataBitl, Reg::QCR) == VbRed, c.hexl);
            WWinReg16Form().CancelSw_Click();
        };
        // Four blank rows (5, 14, 19 and 26) lie above row 27, which makes it register 23, QCR.
        dblClick(w, c.x, rowY(27));
        // The reset covers all five labels, also those that were not red: the first case never
        // marks the high byte, yet its labels change from VbWindowText to VbButtonText.
        for (Reg16Label l : {Reg16Label::RName, Reg16Label::DataHexh, Reg16Label::DataBith,
                             Reg16Label::DataHexl, Reg16Label::DataBitl})
            EXPECT_EQ(w->labelColor(l, Reg::QCR), VbButtonText);
    }
}

TEST_F(Reg16Test, SlowModeShowsTheWriteAtOnce) {
    for (Integer mode : {Integer(0), Integer(2)}) {
        SCOPED_TRACE(mode);
        Sim().RunMode = mode;
        Reg16_ORG* w = openReg16(1);
        set16(1, Reg::IT1CR, 0);
        w->Reg16_Refresh();
        // In the second pass the window opens on the 2AH left by the first, so the refresh to 00H
        // marks the label. Clearing that mark here ensures that a red label found below comes from
        // the write itself.
        w->Timer1_Timer();
        Sim().net.AccessWidth[1] = 0;
        WWinReg16Form().ShowHook = [&] {
            type(WWinReg16Form(), "2A");
            WWinReg16Form().WriteSW_Click();
        };
        dblClick(w, 30, rowY(13));
        EXPECT_EQ(net().RegL(1, Reg::IT1CR), 0x2A);
        // In mode 2 the window is redrawn and marked as part of the write. In mode 0 the chip
        // already holds 2AH while the label waits for the next refresh.
        EXPECT_EQ(w->labelText(Reg16Label::DataHexl, Reg::IT1CR) == QStringLiteral("2A"), mode == 2);
        EXPECT_EQ(w->labelColor(Reg16Label::DataHexl, Reg::IT1CR) == VbRed, mode == 2);
        delete w;
    }
}

// The pointer's columns are narrower than the double-click's, ending at 38 and starting again at
// 82, and x is compared unrounded: 38.5 would round to 38 and 81.9 to 82, yet both give the
// ordinary pointer.
TEST_F(Reg16Test, PointerShape) {
    struct {
        float x, y;
        bool own;
    } const cases[] = {
        {10, 25, false}, {10, 26, true},  {38, 30, true},   {38.5f, 30, false}, {60, 30, false},
        {81.9f, 30, false}, {82, 30, true}, {200, 30, true}, {10, 91, false},   {10, 104, true},
        {10, 26 + 13 * 26, false}, {10, 26 + 13 * 28, true},
    };
    Reg16_ORG* w = openReg16(1);
    for (const auto& c : cases) {
        w->Form_MouseMove(0, 0, c.x, c.y);
        EXPECT_EQ(w->cursor().shape() == Qt::BitmapCursor, c.own) << c.x << "," << c.y;
    }
}

TEST_F(Reg16Test, DialogOpensBelowTheRowOrAboveItNearTheScreenBottom) {
    Reg16_ORG* w = openReg16(1);
    const int screenH = QGuiApplication::primaryScreen()->geometry().height();
    QPoint at;
    WWinReg16Form().ShowHook = [&] {
        at = WWinReg16Form().pos();
        WWinReg16Form().CancelSw_Click();
    };
    // The arguments are top, then left: the dialog's x comes from the 40 and its y from the 10,
    // giving (53, 216).
    w->setTopLeft(10, 40);
    dblClick(w, 10, rowY(3));
    EXPECT_EQ(at, QPoint(40 + 13, 3 * 13 + 167 + 10));

    // Below the row the dialog would start at 39 + 167 + top, 6 pixels past the screen's bottom
    // edge, so it must go above.
    const int top = screenH - 200;
    w->setTopLeft(top, 40);
    dblClick(w, 10, rowY(3));
    // Worked in twips, 15 to a pixel, and divided only at the end: the sum is 15 * top + 415, so
    // the fraction is dropped once and y is top + 27.
    const int twips = (3 * 13 + 167 + top) * 15 - 163 * 15 - 230;
    EXPECT_EQ(at.y(), twips / 15);
}

TEST_F(Reg16Test, RealMouseEventsReachTheHandlers) {
    Reg16_ORG* w = openReg16(1);
    int shown = 0;
    WWinReg16Form().ShowHook = [&] {
        ++shown;
        WWinReg16Form().CancelSw_Click();
    };
    const QPointF p(30, rowY(Reg16_ORG::DisplayRow[Reg::MSLR]));
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &dbl);
    // One dialog for the two events together: a button release does not open a second one. The x
    // of 30 lies on the low byte's digits, hence RegSelX 0 below.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(w->RegSelY, Reg::MSLR);
    EXPECT_EQ(w->RegSelX, 0);
}

TEST_F(Reg16Test, UnloadClearsTheFlagAndRestoresTheSwitch) {
    Reg16_ORG* w = openReg16(3);
    SetWinSwOpen(3, 3, true);
    w->showForm();
    // Starts at a value other than 0, so the check below proves that the handler itself writes the
    // result that lets the close go on.
    Integer cancel = 5;
    w->Form_Unload(cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(Sim().Reg16WinOpen[3], VbFalse);
    // The switch was set to its open state above; closing must give it back the station's own
    // background colour.
    EXPECT_EQ(Sim().WinSWColor[WinSwIndex(3, 3)], Sim().WinBackColor[3]);
    EXPECT_FALSE(w->isFormShown());
}

}  // namespace
}  // namespace ovr::test

// The editor's 16-bit register window over a simulated board: the first
// refresh and the reads of a poll, the write dialog's labels and the writes
// for each width and byte, Cancel, the refused interrupt registers, the
// places where a double-click does nothing (rows below the table among
// them), the pointer, the dialog's place and the close.
#include <QApplication>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>

#include "BoardWindowFixture.h"
#include "OvbMsgBox.h"
#include "OvbReg16_ORG.h"
#include "OvbWWinReg16.h"
#include "RegHint.h"
#include "VbColor.h"

namespace ovb::test {
namespace {

using ovr::Reg16Label;
// The five labels of one register's row: its name, and the digits and bits of the high and low
// byte. A colour check can then cover a whole row in one loop.
constexpr Reg16Label AllLabels[] = {Reg16Label::RName, Reg16Label::DataHexh, Reg16Label::DataBith,
                                    Reg16Label::DataHexl, Reg16Label::DataBitl};

// Fixture for the 16-bit window. The tests call the form's VB-style handlers directly, with places
// in twips, and judge the result by the label texts, the colours and the log of library calls.
class OvbReg16Test : public BoardWindowTest {
protected:
    void SetUp() override {
        BoardWindowTest::SetUp();
        FillRegisters();
    }
    // Each register's high byte is its index + 80H, its low byte the index.
    static void FillRegisters() {
        // Register 1 gets 8101H and register 24 gets 9818H. No two of the 50 bytes are equal, so a
        // swapped byte or a wrong address shows in the text or in the written value.
        for (int k = 0; k < 25; ++k) {
            Poke(OvbReg16_ORG::Table[k].address, k);
            Poke(OvbReg16_ORG::Table[k].address + 1, 0x80 + k);
        }
        // Starts the log afresh, so that later checks of Writes() see only calls made after the
        // filling.
        ClearLog();
    }
    // The write dialog is one shared object that outlives a test. Its width goes back to 8 bits
    // and its Opener is cleared; otherwise the next test would begin with the last width and a
    // pointer to a window of this one.
    void TearDown() override {
        OvbWWinReg16& d = OvbWWinReg16Form();
        d.hide();
        d.WriteAcc = 0;
        d.Opener = nullptr;
        BoardWindowTest::TearDown();
    }

    // Opens the window as the frame does.
    OvbReg16_ORG* Open() {
        // The flag and the global pointer are set before Form_Setup. The closing test relies on
        // this: it expects the flag to fall back to VbFalse.
        Ovb().Reg16WinOpen = VbTrue;
        auto* w = Keep(new OvbReg16_ORG);
        Ovb().Reg16Win = w;
        w->Form_Setup();
        return w;
    }

    // A double-click at (X, Y) twips: the release before it stores the place.
    static void DblClick(OvbReg16_ORG* w, float X, float Y) {
        // Form_DblClick takes no coordinates, so this order must stay. Swapped, the double-click
        // would act on the place of the previous release.
        w->Form_MouseUp(1, 0, X, Y);
        w->Form_DblClick();
    }
    // The middle of row `row`, column `col`.
    static float RowY(int row) { return 400 + 195 * row + 97; }
    static float ColX(int col) { return 105 * col + 52; }

    static std::uint32_t Color(OvbReg16_ORG* w, Reg16Label l, int k) { return w->labelColor(l, k); }
};

TEST_F(OvbReg16Test, TheFirstRefreshShowsEveryRegisterAndEachPollReadsThe25Words) {
    // This must come before Open(), which already does the first refresh. Poked afterwards, the
    // zeros would test a changed value instead of an undrawn one.
    for (int k = 0; k < 25; ++k) {
        Poke(OvbReg16_ORG::Table[k].address, 0);
        Poke(OvbReg16_ORG::Table[k].address + 1, 0);
    }
    OvbReg16_ORG* w = Open();
    // Zero everywhere, as the caches: all 100 value labels are drawn anyway.
    for (int k = 0; k < 25; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(w->labelText(Reg16Label::DataHexh, k), QStringLiteral("00"));
        EXPECT_EQ(w->labelText(Reg16Label::DataHexl, k), QStringLiteral("00"));
        EXPECT_EQ(w->labelText(Reg16Label::DataBith, k), QStringLiteral("0000_0000"));
        EXPECT_EQ(w->labelText(Reg16Label::DataBitl, k), QStringLiteral("0000_0000"));
        EXPECT_EQ(w->labelText(Reg16Label::RName, k), QString::fromLatin1(OvbReg16_ORG::Table[k].name));
        // VbWindowText is the colour of a label that has never been marked. Once the write dialog
        // has marked and released a row, the other tests expect VbButtonText.
        for (Reg16Label l : AllLabels) EXPECT_EQ(Color(w, l, k), ovr::VbWindowText);
    }
    // A poll: one word read per register, in table order; a change shows.
    Poke(0x44D, 0xA5);
    // One high and one low byte change: 44DH is the upper half of register 0 at 44CH, 490H the
    // lower half of register 22.
    Poke(0x490, 0x3C);
    // Drops the reads of the first refresh, so that the 25 counted below belong to this one poll.
    ClearLog();
    w->Reg16_Refresh();
    const auto reads = Calls("OvbRead");
    // An ASSERT, because the loop below indexes the list and would run past the end of a shorter
    // one.
    ASSERT_EQ(reads.size(), 25u);
    for (int k = 0; k < 25; ++k) {
        char line[32];
        // Register 0 gives "OvbReadWord 0x44C", 17 characters, so the buffer of 32 has room to
        // spare.
        std::snprintf(line, sizeof line, "OvbReadWord 0x%03X", OvbReg16_ORG::Table[k].address);
        EXPECT_EQ(reads[static_cast<size_t>(k)], line);
    }
    EXPECT_EQ(w->labelText(Reg16Label::DataHexh, 0), QStringLiteral("A5"));
    EXPECT_EQ(w->labelText(Reg16Label::DataBith, 0), QStringLiteral("1010_0101"));
    EXPECT_EQ(w->labelText(Reg16Label::DataHexl, 22), QStringLiteral("3C"));
    EXPECT_EQ(w->labelText(Reg16Label::DataBitl, 22), QStringLiteral("0011_1100"));
    // The layout: register 5 stands after a blank row; CCTR in row 28.
    EXPECT_EQ(w->labelRect(Reg16Label::DataHexh, 5).topLeft(), QPoint(Px(105), Px(360 + 6 * 195)));
    // Row 28 stands at 360 + 5460 = 5820 twips. Labels count from 360 while clicks count from 400,
    // so RowY cannot be used for these places.
    EXPECT_EQ(w->labelRect(Reg16Label::DataBitl, 24).topLeft(), QPoint(Px(2415), Px(360 + 28 * 195)));
    EXPECT_TRUE(Writes().empty());
}

TEST_F(OvbReg16Test, LabelsAndTheHeaderStandOnTheWindowColour) {
    OvbReg16_ORG* w = Open();
    const QImage img = w->grab().toImage();
    const QColor back = ovr::VbColor(Ovb().WinBackColor);
    // The blank that begins a register's name, the one that begins the
    // header line, and the blank row before INT0CR.
    const QPoint name = w->labelRect(Reg16Label::RName, 0).topLeft() + QPoint(3, 6);
    // An offset of 3 across and 6 down stays within the first character cell, 7 by 13 pixels. That
    // cell is blank, so the sample cannot hit the stroke of a letter.
    EXPECT_EQ(img.pixelColor(name), back);
    EXPECT_EQ(img.pixelColor(QPoint(3, Px(80) + 6)), back);
    EXPECT_EQ(img.pixelColor(QPoint(Px(600), Px(360 + 5 * 195) + 6)), back);
}

// Each case plays one complete double-click: the callback checks the open dialog, types and
// presses the write switch, then the log must hold exactly one write. A new window per case starts
// with unmarked labels.
TEST_F(OvbReg16Test, WriteLabelsMarksAndWritesForEachWidthAndByte) {
    struct Case {
        const char* what;
        // acc is the width: 0 writes a byte, 1 a word, 2 a dword. At 8 bits the column also picks
        // the byte: 0, 1, 11 and 21 mean the high one, 5 and 31 the low one.
        int reg, column, acc;
        const char* label;
        // Typed digits overwrite from the cursor: "7" over 80H gives 70H. At 32 bits the cursor
        // starts on the lower four digits, so "1234" gives 00001234H. An empty string writes the
        // value as it was read.
        const char* typed;
        const char* write;
        // At 8 bits one byte is marked; at 16 and 32 bits both are, since the register has no more
        // than two.
        bool redHigh, redLow;
    } cases[] = {
        {"SCR high digits, 8 bit", 0, 1, 0, "44DH SCR   15-8", "3C", "OvbWriteByte 0x44D 0x3C", true, false},
        {"SCR high bits, 8 bit", 0, 11, 0, "44DH SCR   15-8", "7", "OvbWriteByte 0x44D 0x70", true, false},
        {"SCR low bits, 8 bit", 0, 31, 0, "44CH SCR    7-0", "E1", "OvbWriteByte 0x44C 0xE1", false, true},
        {"left margin is the high byte", 0, 0, 0, "44DH SCR   15-8", "", "OvbWriteByte 0x44D 0x80", true, false},
        {"name's first blank is the low byte", 0, 5, 0, "44CH SCR    7-0", "", "OvbWriteByte 0x44C 0x00", false,
         true},
        {"SCR 16 bit", 0, 22, 1, "44CH SCR   15-0", "BEEF", "OvbWriteWord 0x44C 0xBEEF", true, true},
        {"SCR 32 bit, cursor on the register's digits", 0, 2, 2, "44CH SCR   31-0", "1234",
         "OvbWriteDWord 0x44C 0x00001234", true, true},
        {"BCR 32 bit, the upper half zero", 1, 3, 2, "498H BCR   31-0", "", "OvbWriteDWord 0x498 0x00008101",
         true, true},
        {"CCTR in the last row", 24, 21, 0, "479H CCTR  15-8", "5A", "OvbWriteByte 0x479 0x5A", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases write to the same registers. Without refilling, the left margin case would
        // find the 70H written by the second case instead of 80H.
        FillRegisters();
        OvbReg16_ORG* w = Open();
        OvbWWinReg16& d = OvbWWinReg16Form();
        // The width is set before the double-click because the dialog's label and the marks
        // already depend on it when it opens.
        d.WriteAcc = static_cast<Byte>(c.acc);
        const int row = OvbReg16_ORG::Table[c.reg].row;
        ClearLog();
        // Runs inside Form_DblClick while the dialog is open, the only time the red marks can be
        // seen. It refers to this pass's w and c, so it is assigned anew for each case.
        onModal = [&](QDialog& shown) {
            // Inside the callback a failed ASSERT leaves just the callback; the test itself goes
            // on with the checks after the double-click.
            ASSERT_EQ(&shown, static_cast<QDialog*>(&d));
            EXPECT_EQ(d.addressText(), QString::fromUtf8(c.label));
            // Waddress remains the register's own address even for its high byte: 44CH here while
            // the label says 44DH. The 1 is added for the label and for the write.
            EXPECT_EQ(d.Waddress, OvbReg16_ORG::Table[c.reg].address);
            // The target red while the dialog is open, the name too.
            EXPECT_EQ(Color(w, Reg16Label::RName, c.reg), ovr::VbRed);
            // Comparing with the flag checks both directions: the target must be red, and the
            // other byte must not be.
            EXPECT_EQ(Color(w, Reg16Label::DataHexh, c.reg) == ovr::VbRed, c.redHigh);
            EXPECT_EQ(Color(w, Reg16Label::DataBith, c.reg) == ovr::VbRed, c.redHigh);
            EXPECT_EQ(Color(w, Reg16Label::DataHexl, c.reg) == ovr::VbRed, c.redLow);
            EXPECT_EQ(Color(w, Reg16Label::DataBitl, c.reg) == ovr::VbRed, c.redLow);
            // A poll under the dialog changes no colour.
            w->Reg16_Refresh();
            EXPECT_EQ(Color(w, Reg16Label::RName, c.reg), ovr::VbRed);
            for (const char* p = c.typed; *p; ++p) {
                // Turns a digit or a capital letter into its Qt key code: 'E' is Key_A + 4. The
                // event carries no text, so the dialog has to go by the key code.
                const int key = *p >= 'A' ? Qt::Key_A + (*p - 'A') : Qt::Key_0 + (*p - '0');
                QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(&d, &e);
            }
            d.WriteSW_Click();
        };
        DblClick(w, ColX(c.column), RowY(row));
        EXPECT_EQ(modals, 1);
        EXPECT_EQ(w->RegSel, c.reg);
        EXPECT_EQ(w->RegSelX, c.column);
        // The summary turned to the register's page, without showing.
        EXPECT_EQ(Ovb().HintTab, OvbReg16_ORG::Table[c.reg].hintPage);
        EXPECT_EQ(RegHintForm().tab(), OvbReg16_ORG::Table[c.reg].hintPage);
        EXPECT_FALSE(RegHintForm().isFormShown());
        // Wdata has eight digits, but the register fills just the lower four. The upper half must
        // stay zero whatever the width and whatever was typed.
        EXPECT_EQ(d.Wdata.left(4), QStringLiteral("0000"));
        // Comparing the whole list also catches a second write, or a word split into two bytes.
        EXPECT_EQ(Writes(), std::vector<std::string>{c.write});
        // All five labels get the normal colour back, including those of a byte that was not
        // marked.
        for (Reg16Label l : AllLabels) EXPECT_EQ(Color(w, l, c.reg), ovr::VbButtonText);
        // The count is checked against 1 in each pass, so it has to start again from 0.
        modals = 0;
        w->dispose();
    }
}

TEST_F(OvbReg16Test, CancelWritesNothingAndReturnsTheColours) {
    OvbReg16_ORG* w = Open();
    onModal = [&](QDialog& d) {
        // A digit is typed first, so that the dialog holds a changed value when it is cancelled.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier);
        QApplication::sendEvent(&d, &e);
        static_cast<OvbWWin&>(d).CancelSw_Click();
    };
    DblClick(w, ColX(1), RowY(3));
    EXPECT_EQ(modals, 1);
    // The first blank row is row 5, so above it row and register have the same number.
    EXPECT_EQ(w->RegSel, 3);
    EXPECT_TRUE(Writes().empty());
    for (Reg16Label l : AllLabels) EXPECT_EQ(Color(w, l, 3), ovr::VbButtonText);
}

TEST_F(OvbReg16Test, InterruptRegistersAreRefusedWithABeepAndTheMessage) {
    struct Case {
        // The row is one more than the register, because blank row 5 lies above register 5.
        int reg, row, page;
    } cases[] = {{5, 6, 4}, {6, 7, 6}, {7, 8, 4}, {8, 9, 6}, {9, 10, 5}, {10, 11, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reg);
        // The beep count is not tied to a window; without the reset the second case would count 2.
        ovr::ResetBeepCount();
        modals = 0;
        OvbReg16_ORG* w = Open();
        QString caption, text1, text2;
        bool box = false;
        onModal = [&](QDialog& d) {
            // The write dialog would count in modals as well, so the type of the dialog tells a
            // refusal from an opened write dialog.
            box = dynamic_cast<OvbMsgBox*>(&d) != nullptr;
            caption = Ovb().MsgCaption;
            text1 = Ovb().MsgText1;
            text2 = Ovb().MsgText2;
            d.hide();
        };
        DblClick(w, ColX(25), RowY(c.row));
        EXPECT_EQ(ovr::BeepCount(), 1);
        EXPECT_EQ(modals, 1);
        EXPECT_TRUE(box);
        EXPECT_EQ(caption, QString::fromUtf8(" ご注意 "));
        EXPECT_EQ(text1, QString::fromUtf8("このプログラムでは割込み関係の設定・解除は行えません。！"));
        EXPECT_TRUE(text2.isEmpty());
        EXPECT_FALSE(OvbWWinReg16Form().isVisible());
        // It is selected and its page shown, but nothing turns red.
        EXPECT_EQ(w->RegSel, c.reg);
        EXPECT_EQ(Ovb().HintTab, c.page);
        // VbWindowText, not VbButtonText, shows that the row was never marked: a row released by
        // the write dialog would have the other colour.
        for (Reg16Label l : AllLabels) EXPECT_EQ(Color(w, l, c.reg), ovr::VbWindowText);
        EXPECT_TRUE(Writes().empty());
        w->dispose();
    }
}

TEST_F(OvbReg16Test, ADoubleClickOffTheValuesDoesNothing) {
    struct Case {
        const char* what;
        // The 29 rows end at 400 + 5655 = 6055 twips, so 6119 lies below the table. 40000 exceeds
        // 32767, the largest Integer. An x of -106 is more than a column to the left, where
        // truncation cannot turn it into column 0.
        float x, y;
    } cases[] = {
        {"header", ColX(1), 399},
        {"blank row after SSR", ColX(1), RowY(5)},
        {"blank row after MR1CR", ColX(25), RowY(26)},
        {"name", ColX(6), RowY(0)},
        {"name's end", ColX(10), RowY(0)},
        {"right of the bits", ColX(32), RowY(0)},
        {"left of the window", -106, RowY(0)},
        {"first row below the table", ColX(1), 400 + 29 * 195},
        {"bottom of the window", ColX(25), 6119},
        {"released far below the window", ColX(1), 20000},
        {"released at the Integer limit", ColX(1), 40000},
    };
    OvbReg16_ORG* w = Open();
    // A marker value: if it changes, a double-click has turned the summary's page.
    Ovb().HintTab = 9;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w->RegSel = 3;
        DblClick(w, c.x, c.y);
        EXPECT_EQ(modals, 0);
        EXPECT_EQ(Ovb().HintTab, 9);
        EXPECT_EQ(ovr::BeepCount(), 0);
        EXPECT_TRUE(Writes().empty());
        // Below the table the old selection must survive. For the header, blank rows, names and
        // sides this test leaves RegSel open.
        if (c.y >= 400 + 29 * 195) {
            EXPECT_EQ(w->RegSel, 3);
        }
    }
    for (int k = 0; k < 25; ++k)
        for (Reg16Label l : AllLabels) EXPECT_EQ(Color(w, l, k), ovr::VbWindowText) << k;
}

TEST_F(OvbReg16Test, ThePointerShowsWhereADoubleClickActs) {
    // The limits are tried one twip apart: the name begins at 6 x 105 = 630 and the bits at 11 x
    // 105 = 1155. The 25 registers and the blank rows 5, 14, 19 and 26 make up the 29 rows.
    struct Case {
        float x, y;
        bool dbl;
    } cases[] = {
        {ColX(1), 399, false},         {ColX(1), 400, true},           {ColX(1), RowY(5), false},
        {ColX(1), RowY(14), false},    {ColX(1), RowY(19), false},     {ColX(1), RowY(26), false},
        {629, RowY(0), true},          {630, RowY(0), false},          {1154, RowY(0), false},
        {1155, RowY(0), true},         {ColX(31), RowY(28), true},     {ColX(1), 400 + 29 * 195, false},
        {ColX(1), RowY(4), true},      {ColX(25), RowY(27), true},
    };
    OvbReg16_ORG* w = Open();
    for (const auto& c : cases) EXPECT_EQ(w->dblClickPointerAt(c.x, c.y), c.dbl) << c.x << "," << c.y;
}

TEST_F(OvbReg16Test, TheDialogOpensBelowTheRowOrAboveItNearTheScreensBottom) {
    OvbReg16_ORG* w = Open();
    w->setTopLeft(0, 0);
    const int screenTw = QGuiApplication::primaryScreen()->geometry().height() * 15;
    OvbWWinReg16& d = OvbWWinReg16Form();
    // The first and the last register, in rows 0 and 28, give the highest and the lowest place for
    // the dialog.
    for (int reg : {0, 24}) {
        SCOPED_TRACE(reg);
        const int row = OvbReg16_ORG::Table[reg].row;
        QPoint at;
        onModal = [&](QDialog& shown) {
            at = shown.pos();
            static_cast<OvbWWin&>(shown).CancelSw_Click();
        };
        DblClick(w, ColX(1), RowY(row));
        int top = row * 195 + w->formTop() * 15 + 2250;
        // With the window at the top, row 28 gives 5460 + 2250 = 7710 twips. A screen 600 pixels
        // high has its limit at 9000 - 2700 = 6300, so there the dialog moves up by its own height
        // and 270 twips.
        if (top > screenTw - 2700) top = top - d.outerHeightTwips() - 270;
        EXPECT_EQ(at, QPoint(Px(w->formLeft() * 15 + 200), Px(top)));
        // On a tall screen even row 28 fits below, so this check applies only where the dialog had
        // to move.
        if (reg == 24 && row * 195 + 2250 > screenTw - 2700) {
            EXPECT_LT(at.y(), Px(row * 195 + 2250));
        }
    }
}

TEST_F(OvbReg16Test, RealMouseEventsCountInTwips) {
    OvbReg16_ORG* w = Open();
    onModal = [&](QDialog& d) { static_cast<OvbWWin&>(d).CancelSw_Click(); };
    // Pixel (170, 25 + 13 x 9): column 170 x 15 \ 105 = 24, row 9 (INT1SR).
    const QPointF at(170, 25 + 13 * 9 + 6);
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The release has to arrive before the double-click, as it does from a real mouse: it stores
    // the place, which the check below reads back in twips.
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
    EXPECT_FLOAT_EQ(w->click().ClickX, 170 * 15);
    // This register brings up the message box instead of the write dialog, so the callback now
    // just hides whatever dialog it gets.
    onModal = [&](QDialog& d) { d.hide(); };
    QApplication::sendEvent(w, &dbl);
    EXPECT_EQ(w->RegSel, 8);
    EXPECT_EQ(w->RegSelX, 24);
    EXPECT_EQ(w->RegPointLo, VbTrue);
    EXPECT_EQ(ovr::BeepCount(), 1);  // INT1SR is refused
}

TEST_F(OvbReg16Test, ClosingHandsBackTheSwitchAndANewWindowRedrawsEverything) {
    // Gives the switch some other colour first, so that its return to WinBackColor can be seen.
    Ovb().WinSWColor[3] = 0xBFBFA8;
    QPointer<OvbReg16_ORG> w = Open();
    w->subWindow()->close();
    EXPECT_EQ(Ovb().Reg16WinOpen, VbFalse);
    EXPECT_EQ(Ovb().WinSWColor[3], Ovb().WinBackColor);
    // The closed window is deleted through a deferred event. No event loop runs here, so the event
    // is delivered by hand; QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    OvbReg16_ORG* again = Open();
    // 80H + 24 is 98H. The low byte of register 0 is 00, and a new window must draw that too.
    EXPECT_EQ(again->labelText(Reg16Label::DataHexh, 24), QStringLiteral("98"));
    EXPECT_EQ(again->labelText(Reg16Label::DataHexl, 0), QStringLiteral("00"));
}

}  // namespace
}  // namespace ovb::test

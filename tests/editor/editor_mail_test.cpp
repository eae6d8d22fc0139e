// The editor's mail window over a simulated board: binding to its buffer,
// the two views, hex entry with its pending digit, typed characters, clicks,
// the status poll with the arrival beep, the block cursor and the close; and
// a mail from a partner station arriving in MRB0.
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>

#include <cstring>

#include "BoardWindowFixture.h"
#include "OvbMail_ORG.h"
#include "VbColor.h"

namespace ovb::test {
namespace {

class OvbMailTest : public BoardWindowTest {
protected:
    void SetUp() override {
        BoardWindowTest::SetUp();
        // Every byte tells where it is: MSB i -> i, MRB0 i -> i ^ 55H,
        // MRB1 i -> i ^ AAH. No send, no reception.
        for (int i = 0; i < 256; ++i) {
            Poke(0x500 + i, i);
            Poke(0x600 + i, i ^ 0x55);
            Poke(0x700 + i, i ^ 0xAA);
        }
        Poke(0x47D, 0);
        Poke(0x48C, 0);
        Poke(0x490, 0);
        ClearLog();
    }

    OvbMail_ORG* Open(const char* tag) {
        auto* w = Keep(new OvbMail_ORG);
        w->Tag = QString::fromLatin1(tag);
        w->Form_Setup();
        ClearLog();
        return w;
    }

    static void Key(OvbMail_ORG* w, int key, const QString& text = QString(),
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &e);
    }
    // Hex digits as the keys of the main row.
    static void HexKeys(OvbMail_ORG* w, const char* digits) {
        for (const char* p = digits; *p; ++p) {
            const char c = *p;
            Key(w, (c >= '0' && c <= '9') ? Qt::Key_0 + (c - '0') : Qt::Key_A + (c - 'A'), QString(QLatin1Char(c)));
        }
    }
    static QString Hex(int b) { return OvbPciBoard_Hex2(static_cast<Byte>(b)); }
};

TEST_F(OvbMailTest, SetupBindsToTheTagsBufferAndOpensInTheLittleView) {
    struct Case {
        const char* tag;
        int index, base;
        const char* title;
        int xorWith;
    } cases[] = {
        {"0", 0, 0x500, "MSB : Mail Send Buffer", 0x00},
        {"1", 1, 0x600, "MRB0 : Mail Receive Buffer-0", 0x55},
        {"2", 2, 0x700, "MRB1 : Mail Receive Buffer-1", 0xAA},
        {"7", 0, 0x500, "MSB : Mail Send Buffer", 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        Ovb().MailWinOpen[c.index] = VbFalse;
        OvbMail_ORG* w = Open(c.tag);
        EXPECT_EQ(w->MailIndex(), c.index);
        EXPECT_EQ(w->MailBase(), c.base);
        EXPECT_EQ(w->MailTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(Ovb().MailWinOpen[c.index], VbTrue);
        EXPECT_TRUE(w->timer().isActive());
        EXPECT_EQ(w->timer().interval(), 150);
        EXPECT_FALSE(w->BigView());
        EXPECT_EQ(w->styleSwText(), QStringLiteral("Little Endian View"));
        // Row 0 reads offset 15 on the left down to offset 0 on the right.
        EXPECT_EQ(w->hexCell(0, 0), Hex(15 ^ c.xorWith));
        EXPECT_EQ(w->hexCell(0, 15), Hex(0 ^ c.xorWith));
        EXPECT_EQ(w->hexCell(15, 0), Hex(255 ^ c.xorWith));
        // The cursor on offset 0, at the right end of row 0.
        EXPECT_EQ(w->MailPos(), 0);
        EXPECT_EQ(w->MailOffset(), 0);
        EXPECT_EQ(w->MailByte(), 0 ^ c.xorWith);
        EXPECT_EQ(w->AsciiX(), 1575);
        EXPECT_EQ(w->HexX(), 4725);
        EXPECT_EQ(w->CellY(), 0);
        EXPECT_TRUE(Writes().empty());
    }
}

TEST_F(OvbMailTest, TextStandsOnTheWindowColour) {
    OvbMail_ORG* w = Open("0");
    const QColor back = ovr::VbColor(Ovb().WinBackColor);
    // The blanks that begin the header line above the panes.
    EXPECT_EQ(w->surface().pixelColor(3, Px(780) + 6), back);
    // MSB byte 20H, a blank, shows at row 2, column 15 of the character pane.
    ASSERT_EQ(w->asciiCell(2, 15), QStringLiteral(" "));
    const QImage pane = w->asciiPane()->grab().toImage();
    EXPECT_EQ(pane.pixelColor(Px(15 * 105) + 3, Px(2 * 195) + 6), back);
}

TEST_F(OvbMailTest, TheViewSwitchShowsTheBigViewAndKeepsThePosition) {
    OvbMail_ORG* w = Open("0");
    Key(w, Qt::Key_Down);
    Key(w, Qt::Key_Left);  // little view: to the next higher offset
    EXPECT_EQ(w->MailPos(), 17);
    EXPECT_EQ(w->MailOffset(), 17);
    EXPECT_EQ(w->AsciiX(), 105 * 14);
    w->StyleSw_DblClick();
    EXPECT_TRUE(w->BigView());
    EXPECT_EQ(w->styleSwText(), QStringLiteral(" Big Endian View  "));
    // Offset 0 in column 3, offset 3 in column 0.
    EXPECT_EQ(w->hexCell(0, 3), Hex(0));
    EXPECT_EQ(w->hexCell(0, 0), Hex(3));
    EXPECT_EQ(w->asciiCell(4, 0), QStringLiteral("C"));  // offset 43H
    // The position stays; the cursor now stands on offset 17 Xor 3.
    EXPECT_EQ(w->MailPos(), 17);
    EXPECT_EQ(w->MailOffset(), 18);
    EXPECT_EQ(w->MailByte(), 18);
    EXPECT_EQ(w->AsciiX(), 105);
    EXPECT_EQ(w->HexX(), 315);
    EXPECT_EQ(w->CellY(), 195);
    Key(w, Qt::Key_Right);  // big view: to the next position
    EXPECT_EQ(w->MailPos(), 18);
    EXPECT_EQ(w->MailOffset(), 17);
    w->StyleSw_DblClick();
    EXPECT_FALSE(w->BigView());
    EXPECT_EQ(w->hexCell(0, 15), Hex(0));
    EXPECT_EQ(w->MailOffset(), 18);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(OvbMailTest, TwoHexDigitsWriteOneByteAndTheFirstOnlyShows) {
    OvbMail_ORG* w = Open("1");  // offset 0 holds 55H
    HexKeys(w, "4");
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(w->HexPending());
    EXPECT_EQ(w->MailByte(), 0x45);
    EXPECT_EQ(w->hexCell(0, 15), QStringLiteral("45"));
    EXPECT_EQ(w->MailPos(), 0);
    HexKeys(w, "B");
    EXPECT_EQ(Writes(), std::vector<std::string>{"OvbWriteByte 0x600 0x4B"});
    EXPECT_EQ(Peek(0x600), 0x4B);
    EXPECT_FALSE(w->HexPending());
    EXPECT_EQ(w->hexCell(0, 15), QStringLiteral("4B"));
    EXPECT_EQ(w->asciiCell(0, 15), QStringLiteral("K"));
    EXPECT_EQ(w->MailPos(), 1);
    EXPECT_EQ(w->MailByte(), 1 ^ 0x55);
    // Keypad digits are digits; the window need not have the focus.
    ClearLog();
    Key(w, Qt::Key_7, QStringLiteral("7"), Qt::KeypadModifier);
    Key(w, Qt::Key_0, QStringLiteral("0"), Qt::KeypadModifier);
    EXPECT_EQ(Writes(), std::vector<std::string>{"OvbWriteByte 0x601 0x70"});
    // At position 255 the byte is written and the cursor stays, silently.
    Key(w, Qt::Key_End);
    ClearLog();
    HexKeys(w, "E1");
    EXPECT_EQ(Writes(), std::vector<std::string>{"OvbWriteByte 0x6FF 0xE1"});
    EXPECT_EQ(w->MailPos(), 255);
    EXPECT_EQ(ovr::BeepCount(), 0);
}

TEST_F(OvbMailTest, OneDigitThenAMoveAClickTheViewSwitchOrAStatusChangeWritesNothing) {
    struct Case {
        const char* what;
        void (*act)(OvbMail_ORG*);
    } cases[] = {
        {"Down", [](OvbMail_ORG* w) { Key(w, Qt::Key_Down); }},
        {"Backspace", [](OvbMail_ORG* w) { Key(w, Qt::Key_Backspace, QStringLiteral("\b")); }},
        {"Page Up", [](OvbMail_ORG* w) { Key(w, Qt::Key_PageUp); }},
        {"click", [](OvbMail_ORG* w) { w->HexWin_MouseDown(1, 0, 10, 10); }},
        {"view switch", [](OvbMail_ORG* w) { w->StyleSw_DblClick(); }},
        {"status change",
         [](OvbMail_ORG* w) {
             Poke(0x48C, 0x40);
             w->Timer1_Timer();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Poke(0x48C, 0);
        OvbMail_ORG* w = Open("1");
        Key(w, Qt::Key_Down);  // position 16: offset 10H, 45H
        HexKeys(w, "9");
        ASSERT_EQ(w->hexCell(1, 15), QStringLiteral("95"));
        c.act(w);
        EXPECT_FALSE(w->HexPending());
        EXPECT_EQ(w->MailByte(), Peek(0x600 + w->MailOffset()));
        // Row 1's offset 10H shows the board's byte again, in either view.
        EXPECT_EQ(w->hexCell(1, w->BigView() ? 3 : 15), QStringLiteral("45"));
        EXPECT_TRUE(Writes().empty());
        EXPECT_EQ(ovr::BeepCount(), 0);
        w->dispose();
    }
}

TEST_F(OvbMailTest, ARefusedMoveDropsTheDigitButItsValueStaysForTheNext) {
    OvbMail_ORG* w = Open("1");  // offset 0 holds 55H
    HexKeys(w, "4");
    Key(w, Qt::Key_Up);  // row 0: refused
    EXPECT_EQ(ovr::BeepCount(), 1);
    EXPECT_FALSE(w->HexPending());
    EXPECT_EQ(w->MailByte(), 0x45);
    EXPECT_EQ(w->hexCell(0, 15), QStringLiteral("45"));
    HexKeys(w, "C");
    EXPECT_EQ(w->MailByte(), 0xC5);
    EXPECT_TRUE(Writes().empty());
    HexKeys(w, "1");
    EXPECT_EQ(Writes(), std::vector<std::string>{"OvbWriteByte 0x600 0xC1"});
}

TEST_F(OvbMailTest, TypedCharactersInTheCharacterPane) {
    struct Case {
        const char* what;
        int key;
        const char* text;
        int written;  // -1: nothing
        int beeps;
        int pos;      // the cursor afterwards, from 20
    } cases[] = {
        {"letter", Qt::Key_A, "A", 0x41, 0, 21},
        {"hex letter is a character here", Qt::Key_B, "B", 0x42, 0, 21},
        {"digit is a character here", Qt::Key_7, "7", 0x37, 0, 21},
        {"Enter", Qt::Key_Return, "\r", 0x0D, 0, 21},
        {"Escape", Qt::Key_Escape, "\x1b", 0x1B, 0, 21},
        {"half-width katakana", Qt::Key_unknown, "ｱ", 0xB1, 0, 21},
        {"double-byte character", Qt::Key_unknown, "あ", -1, 1, 20},
        {"Backspace moves back", Qt::Key_Backspace, "\b", -1, 0, 19},
        {"Delete moves back", Qt::Key_Delete, "\x7f", -1, 0, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ovr::ResetBeepCount();
        OvbMail_ORG* w = Open("2");
        w->AsciiWin_GotFocus();
        for (int i = 0; i < 20; ++i) Key(w, Qt::Key_Left);  // little view: offset 20
        ASSERT_EQ(w->MailOffset(), 20);
        ClearLog();
        Key(w, c.key, QString::fromUtf8(c.text));
        if (c.written < 0) {
            EXPECT_TRUE(Writes().empty());
        } else {
            char line[40];
            std::snprintf(line, sizeof line, "OvbWriteByte 0x714 0x%02X", c.written);
            EXPECT_EQ(Writes(), std::vector<std::string>{line});
            EXPECT_EQ(w->hexCell(1, 11), Hex(c.written));
        }
        EXPECT_EQ(ovr::BeepCount(), c.beeps);
        EXPECT_EQ(w->MailPos(), c.pos);
        w->dispose();
    }
}

TEST_F(OvbMailTest, CharactersTypedInTheHexPaneWriteNothing) {
    OvbMail_ORG* w = Open("0");
    w->HexWin_GotFocus();
    Key(w, Qt::Key_G, QStringLiteral("G"));
    Key(w, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(w->MailPos(), 0);
}

TEST_F(OvbMailTest, AClickPlacesTheCursorWithinTheSixteenColumnsAndRows) {
    struct Case {
        bool hexPane, big;
        float x, y;
        int pos;
    } cases[] = {
        {false, false, 0, 0, 15},        {false, false, 104, 194, 15},   {false, false, 105, 195, 30},
        {false, false, 1699, 3139, 240}, {false, true, 1699, 3139, 255}, {false, true, 1680, 3125, 255},
        {true, false, 0, 0, 15},         {true, false, 314, 0, 15},      {true, false, 315, 0, 14},
        {true, false, 4955, 3139, 240},  {true, true, 4955, 3139, 255},  {true, true, 4724.6f, 1949.6f, 175},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.hexPane ? "hex " : "ascii ") << (c.big ? "big " : "little ") << c.x
                                        << "," << c.y);
        OvbMail_ORG* w = Open("0");
        if (c.big) w->StyleSw_DblClick();
        if (c.hexPane) w->HexWin_MouseDown(1, 0, c.x, c.y);
        else w->AsciiWin_MouseDown(2, 0, c.x, c.y);
        EXPECT_EQ(w->MailPos(), c.pos);
        EXPECT_EQ(w->MailByte(), Peek(0x500 + w->MailOffset()));
        w->dispose();
    }
}

TEST_F(OvbMailTest, AReceiveWindowBeepsOncePerArrivalTheSendWindowNever) {
    struct Step {
        int status;
        int beepsAfter;
    };
    // Opened while RCV is already set: no beep. Then each change whose new
    // value has RCV set beeps once, also when only RDY changed.
    const Step recv[] = {{0x80, 0}, {0x80 | 3, 0}, {0x40, 0}, {0x40, 0}, {0x80 | 2, 1}, {0x80, 1},
                         {0xC0, 2}, {0x00, 2},     {0x40, 2}, {0x80, 3}};
    Poke(0x48C, 0x80);
    OvbMail_ORG* w = Open("1");
    EXPECT_EQ(w->MailStatus(), 0x80);
    for (const auto& s : recv) {
        Poke(0x48C, s.status);
        w->Timer1_Timer();
        EXPECT_EQ(ovr::BeepCount(), s.beepsAfter) << std::hex << s.status;
    }
    // The send window follows SEND and redraws, silently.
    ovr::ResetBeepCount();
    OvbMail_ORG* msb = Open("0");
    Poke(0x50F, 0xEE);
    msb->Timer1_Timer();
    EXPECT_EQ(msb->hexCell(0, 0), Hex(0x0F));  // no change, no redraw
    Poke(0x47D, 0x40 | 0x05);
    msb->Timer1_Timer();
    EXPECT_EQ(msb->MailStatus(), 0x40);
    EXPECT_EQ(msb->hexCell(0, 0), QStringLiteral("EE"));
    Poke(0x47D, 0);
    msb->Timer1_Timer();
    EXPECT_EQ(ovr::BeepCount(), 0);
}

TEST_F(OvbMailTest, TheBlockCursorBlinksInTheFocusedPaneOverThePendingValue) {
    OvbMail_ORG* w = Open("1");
    w->Timer1_Timer();
    EXPECT_FALSE(w->BlinkOn());  // no pane has the focus
    w->HexWin_GotFocus();
    HexKeys(w, "A");
    const QImage before = w->hexPane()->grab().toImage();
    const QPoint inCell(4725 / 15 + 3, 6);
    w->Timer1_Timer();
    EXPECT_TRUE(w->BlinkOn());
    EXPECT_EQ(w->hexPane()->grab().toImage().pixelColor(inCell), ovr::VbColor(ovr::VbButtonText));
    w->Timer1_Timer();
    EXPECT_FALSE(w->BlinkOn());
    // The block goes; the half-typed value, not the board's, shows again.
    EXPECT_EQ(w->hexCell(0, 15), QStringLiteral("A5"));
    EXPECT_TRUE(w->HexPending());
    EXPECT_EQ(w->hexPane()->grab().toImage(), before);
    // Losing the focus wipes the block.
    w->Timer1_Timer();
    w->HexWin_LostFocus();
    EXPECT_EQ(w->hexPane()->grab().toImage(), before);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(OvbMailTest, ClosingGivesTheSwitchesBackAndTheSharedReceiveSwitchLast) {
    const std::uint32_t dark = 0xBFBFA8;
    OvbState& s = Ovb();
    s.WinSWColor[5] = s.WinSWColor[6] = dark;
    QPointer<OvbMail_ORG> msb = Open("0");
    QPointer<OvbMail_ORG> r0 = Open("1");
    QPointer<OvbMail_ORG> r1 = Open("2");
    r0->subWindow()->close();
    EXPECT_EQ(s.MailWinOpen[1], VbFalse);
    EXPECT_EQ(s.WinSWColor[6], dark);
    EXPECT_FALSE(r0 && r0->timer().isActive());
    r1->subWindow()->close();
    EXPECT_EQ(s.MailWinOpen[2], VbFalse);
    EXPECT_EQ(s.WinSWColor[6], s.WinBackColor);
    EXPECT_EQ(s.WinSWColor[5], dark);
    msb->subWindow()->close();
    EXPECT_EQ(s.MailWinOpen[0], VbFalse);
    EXPECT_EQ(s.WinSWColor[5], s.WinBackColor);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(msb.isNull() && r0.isNull() && r1.isNull());
}

TEST_F(OvbMailTest, AMailSentByAPartnerStationArrivesInMrb0AndShows) {
    OpenBoard("board0=20,01,3,run");
    // The user makes MRB0 ready, then watches it.
    Integer mr0cr = OvbBoardMap::MR0CR;
    Byte ready = 0x40;
    OvbPciBoard_Write_Byte(mr0cr, ready);
    OvbMail_ORG* w = Open("1");
    const char text[] = "Hello board, twenty bytes";
    ASSERT_EQ(OvbSimSendMail(0, reinterpret_cast<const uint8_t*>(text), 20), 0);
    int ms = 0;
    for (; ms < 1500 && !(w->MailStatus() & 0x80); ms += 150) {
        OvbSimAdvance(150);
        w->Timer1_Timer();
    }
    ASSERT_TRUE(w->MailStatus() & 0x80) << "no mail after " << ms << " ms";
    EXPECT_EQ(ovr::BeepCount(), 1);
    // Little view: offset 0 at the right end of row 0.
    QString row0, row1;
    for (int k = 15; k >= 0; --k) row0 += w->asciiCell(0, k);
    for (int k = 15; k >= 12; --k) row1 += w->asciiCell(1, k);
    EXPECT_EQ(row0, QStringLiteral("Hello board, twe"));
    EXPECT_EQ(row1, QStringLiteral("nty "));
    EXPECT_EQ(w->hexCell(0, 15), QStringLiteral("48"));
    // Nothing more arrives: no second beep.
    for (int i = 0; i < 10; ++i) {
        OvbSimAdvance(150);
        w->Timer1_Timer();
    }
    EXPECT_EQ(ovr::BeepCount(), 1);
    EXPECT_TRUE(Writes().empty());
}

}  // namespace
}  // namespace ovb::test

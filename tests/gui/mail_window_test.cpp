// The mail buffer window: binding, the two views, hex and character entry,
// protection while the chip owns a buffer, the arrival beep, the shared
// receive switch and the key filter.
#include <QApplication>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <vector>

#include <gtest/gtest.h>

#include "Beep.h"
#include "FakeFrameServices.h"
#include "Mail_ORG.h"
#include "Notices.h"
#include "SimGlobals.h"

namespace ovr {
namespace {

// The exact text a refused entry must show. The protection tests compare whole notices with it, so
// a changed wording fails them.
const QString Protect = QString::fromUtf8("ライトプロテクト");

// Tests drive a real Mail_ORG against the global simulator and call its handlers directly. A call
// to Timer1_Timer stands for one poll, and the GotFocus and LostFocus handlers stand for a focus
// change, so most tests need neither a shown window nor the clock.
class MailWindowTest : public ::testing::Test {
protected:
    // The global state and the fake frame come first, then the chips are reset. The buffers are
    // filled last so that no reset can touch the pattern the tests read back.
    void SetUp() override {
        ResetSim();
        ResetBeepCount();
        frame = std::make_unique<test::FakeFrameServices>();
        Network& n = net();
        n.LSI_Power_On_Preset();
        n.LSI_System_Reset();
        // Every byte of the three buffers tells where it is: MSB i -> i,
        // MRB0 i -> i ^ 0x55, MRB1 i -> i ^ 0xAA.
        for (int s = 1; s <= 3; ++s)
            for (int i = 0; i < 256; ++i) {
                // The three patterns differ at the same offset, so a window bound to the wrong
                // buffer is caught: offset 0x10 holds 0x10 in MSB, 0x45 in MRB0 and 0xBA in MRB1.
                n.Chip[s].Mail[i] = static_cast<Byte>(i);
                n.Chip[s].Mail[256 + i] = static_cast<Byte>(i ^ 0x55);
                n.Chip[s].Mail[512 + i] = static_cast<Byte>(i ^ 0xAA);
            }
        // Notices are collected here instead of being shown, so a test can count them and read
        // their text. The hook captures this and must not outlive the fixture.
        JustMsgTestHook = [this](const QString& t) { notices.push_back(t); };
    }

    // The hook goes first because it points into this fixture. The windows are disposed and any
    // posted deletions run before the frame is released, so that no window is left to be deleted
    // after its frame.
    void TearDown() override {
        JustMsgTestHook = nullptr;
        for (auto& w : windows)
            if (w) w->dispose();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
    }

    static Network& net() { return Sim().net; }
    // Reaches straight into chip memory, past the window and its protection: kind 2, offset 3 is
    // Mail[515]. The result is a reference, so tests both read and plant bytes through it.
    static Byte& mail(int st, int kind, int i) { return net().Chip[st].Mail[256 * kind + i]; }

    // Opens a window as the frame does.
    Mail_ORG* open(int st, int kind) {
        // The send window has switch 5 to itself, while the two receive windows share switch 6,
        // which is set only when neither is open yet. This has to come before Form_Setup, which
        // marks the window open in MailWinOpen.
        if (kind == 0) SetWinSwOpen(st, 5, true);
        else if (!Sim().MailWinOpen[st][1] && !Sim().MailWinOpen[st][2]) SetWinSwOpen(st, 6, true);
        auto* w = new Mail_ORG;
        // The tag carries the station digit and then the kind digit, and Form_Setup binds by it,
        // so it must be set first.
        w->setTag(QString::number(st) + QString::number(kind));
        w->Form_Setup();
        Sim().MailWin[st][kind] = w;
        windows.push_back(w);
        return w;
    }

    // Delivers the press synchronously to the window itself, not to a pane. Whether the key counts
    // as a hex digit or a character then depends on the focus state the test has set up.
    static void key(Mail_ORG* w, int k, const QString& text = QString(),
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(w, &e);
    }
    // Types hex digits as keys (the hex pane has the focus).
    static void hexKeys(Mail_ORG* w, const char* digits) {
        for (const char* p = digits; *p; ++p) {
            const char c = *p;
            // Letters must be upper case: 'B' gives Key_A + 1, but 'b' would give Key_A + 33,
            // which is not a letter key.
            const int k = (c >= '0' && c <= '9') ? Qt::Key_0 + (c - '0') : Qt::Key_A + (c - 'A');
            key(w, k, QString(QLatin1Char(c)));
        }
    }

    std::unique_ptr<test::FakeFrameServices> frame;
    // Guarded pointers, because a window may delete itself during a test (the close box does).
    // Such entries turn null and TearDown skips them.
    std::vector<QPointer<Mail_ORG>> windows;
    std::vector<QString> notices;
};

// Builds the windows by hand instead of through open(), so that the tag alone decides the station,
// the buffer base and the title.
TEST_F(MailWindowTest, SetupBindsToTheTagAndShowsTheBufferAsTheHostSeesIt) {
    struct Case {
        const char* tag;
        int st, kind, base;
        const char* title;
    };
    // The last tag has a kind digit outside 0..2 and falls back to the send buffer of its station.
    const Case cases[] = {{"10", 1, 0, 0, "MSB : Mail Send Buffer"},
                          {"21", 2, 1, 256, "MRB0 : Mail Receive Buffer-0"},
                          {"32", 3, 2, 512, "MRB1 : Mail Receive Buffer-1"},
                          {"17", 1, 0, 0, "MSB : Mail Send Buffer"}};
    for (const Case& c : cases) {
        auto* w = new Mail_ORG;
        windows.push_back(w);
        w->setTag(QString::fromLatin1(c.tag));
        w->Form_Setup();
        EXPECT_EQ(w->MailStation(), c.st) << c.tag;
        EXPECT_EQ(w->MailKind(), c.kind) << c.tag;
        EXPECT_EQ(w->BufBase(), c.base) << c.tag;
        EXPECT_EQ(w->Title(), QString::fromLatin1(c.title));
        EXPECT_TRUE(Sim().MailWinOpen[c.st][c.kind]);
        EXPECT_TRUE(w->pollActive());
        EXPECT_EQ(Mail_ORG::PollInterval(), 150);
        EXPECT_EQ(w->CurPos(), 0);
        // Little view (a little-endian host after the reset): row 0 reads
        // offset 15 on the left down to offset 0 on the right.
        EXPECT_FALSE(w->BigView());
        EXPECT_EQ(w->ViewName(), QStringLiteral("Little Endian View"));
        EXPECT_EQ(w->hexCell(0, 0), QString::fromStdString(LSI_Hex2(mail(c.st, c.kind, 15))));
        EXPECT_EQ(w->hexCell(0, 15), QString::fromStdString(LSI_Hex2(mail(c.st, c.kind, 0))));
        // Rows still run downwards in the little view and only the columns are mirrored, so the
        // bottom left cell is offset 255.
        EXPECT_EQ(w->hexCell(15, 0), QString::fromStdString(LSI_Hex2(mail(c.st, c.kind, 255))));
        EXPECT_EQ(w->CurOffset(), 0);
        // The cursor at address 0 stands in column 15. ASCII cells are 7 wide and hex cells 21,
        // which gives 7 * 15 = 105 and 21 * 15 = 315.
        EXPECT_EQ(w->AsciiX(), 105);
        EXPECT_EQ(w->HexX(), 315);
    }
}

TEST_F(MailWindowTest, BigViewAppliesTheXorThreeRule) {
    // Set before open(), since Form_Setup chooses the view from the station's byte order.
    net().CpuBigEndian[2] = VbTrue;
    Mail_ORG* w = open(2, 0);
    EXPECT_TRUE(w->BigView());
    EXPECT_EQ(w->ViewName(), QStringLiteral(" Big Endian View  "));
    // Offset 0 stands in column 3, offset 3 in column 0.
    EXPECT_EQ(w->hexCell(0, 3), QStringLiteral("00"));
    EXPECT_EQ(w->hexCell(0, 0), QStringLiteral("03"));
    // Column 4 shows offset 4 ^ 3 = 7 within its row, so row 1 reads byte 16 + 7 = 0x17.
    EXPECT_EQ(w->hexCell(1, 4), QStringLiteral("17"));
    EXPECT_EQ(w->asciiCell(4, 1), QStringLiteral("B"));  // offset 0x42
    // The cursor position counts cells from the left in this view, so position 0 is the cell in
    // column 0, which shows offset 3.
    EXPECT_EQ(w->CurOffset(), 3);
    EXPECT_EQ(w->AsciiX(), 0);
}

// The position number stays at 5 through the switch, while the byte it stands on follows the view:
// offset 5 ^ 3 = 6 in the big view and offset 5 in the little one.
TEST_F(MailWindowTest, SwitchingTheViewKeepsTheAddressUnderTheCursor) {
    net().CpuBigEndian[1] = VbTrue;
    Mail_ORG* w = open(1, 0);
    for (int i = 0; i < 5; ++i) w->Form_KeyDown(39, 0);  // Right
    ASSERT_EQ(w->CurPos(), 5);
    EXPECT_EQ(w->CurOffset(), 6);
    // Position 5 is column 5 in the big view, x = 35. In the little view it is column 15 - 5 = 10,
    // x = 70.
    EXPECT_EQ(w->AsciiX(), 35);
    hexKeys(w, "4");  // a pending digit goes with the switch
    w->StyleSW_DblClick();
    EXPECT_FALSE(w->BigView());
    EXPECT_FALSE(w->NibblePending());
    EXPECT_EQ(w->CurPos(), 5);
    EXPECT_EQ(w->CurOffset(), 5);
    EXPECT_EQ(w->AsciiX(), 70);
    // Neither the byte under the cursor before the switch nor the one under it afterwards took the
    // pending 4.
    EXPECT_EQ(mail(1, 0, 5), 5);
    EXPECT_EQ(mail(1, 0, 6), 6);
    w->StyleSW_DblClick();
    EXPECT_TRUE(w->BigView());
    EXPECT_EQ(w->CurOffset(), 6);
}

TEST_F(MailWindowTest, HexEntryShowsTheFirstDigitAndStoresWithTheSecond) {
    Mail_ORG* w = open(1, 0);
    w->HexWin_GotFocus();
    hexKeys(w, "4");
    EXPECT_TRUE(w->NibblePending());
    // The typed digit replaces the high half only. Over a stored 0x12 a 4 would show as 42.
    EXPECT_EQ(w->CurByte(), 0x40);  // high digit 4 over the low digit of 00
    EXPECT_EQ(w->hexCell(0, 15), QStringLiteral("40"));
    EXPECT_EQ(mail(1, 0, 0), 0x00);  // shown, not stored
    hexKeys(w, "B");
    EXPECT_FALSE(w->NibblePending());
    EXPECT_EQ(mail(1, 0, 0), 0x4B);
    EXPECT_EQ(w->hexCell(0, 15), QStringLiteral("4B"));
    EXPECT_EQ(w->asciiCell(0, 15), QStringLiteral("K"));
    EXPECT_EQ(w->CurPos(), 1);
    // In the little view typing fills the row from right to left.
    hexKeys(w, "7A");
    EXPECT_EQ(mail(1, 0, 1), 0x7A);
    EXPECT_EQ(w->hexCell(0, 14), QStringLiteral("7A"));
    // Two bytes are in, so the cursor is at address 2, which is column 13 in the little view.
    EXPECT_EQ(w->AsciiX(), 7 * 13);
    EXPECT_TRUE(notices.empty());
}

// Storing happens with the second digit, so whatever interrupts the entry must forget the first
// one and bring back the stored value. If the 9 were kept, 0x12 would become 0x92.
TEST_F(MailWindowTest, ADroppedFirstDigitLeavesTheStoredByte) {
    struct Case {
        const char* what;
        void (*drop)(Mail_ORG*);
    };
    // Key code 40 is Down and 38 is Up. From address 0 there is no row above, so Up cannot move
    // the cursor, yet it still drops the digit.
    const Case cases[] = {
        {"allowed move", [](Mail_ORG* w) { w->Form_KeyDown(40, 0); }},
        {"refused move", [](Mail_ORG* w) { w->Form_KeyDown(38, 0); }},
        {"click", [](Mail_ORG* w) { w->HexWin_MouseDown(0, 0); }},
        {"view switch", [](Mail_ORG* w) { w->StyleSW_DblClick(); }},
    };
    for (const Case& c : cases) {
        Mail_ORG* w = open(1, 0);
        mail(1, 0, 0) = 0x12;
        // The byte was planted after the window opened, so setup runs again before the typing
        // starts.
        w->Form_Setup();
        hexKeys(w, "9");
        ASSERT_TRUE(w->NibblePending());
        c.drop(w);
        EXPECT_FALSE(w->NibblePending()) << c.what;
        EXPECT_EQ(mail(1, 0, 0), 0x12) << c.what;
        Integer cancel = 0;
        // Closes the window before the next case opens another one on the same buffer.
        w->Form_Unload(cancel);
    }
}

// Elsewhere a stored byte moves the cursor on. At 255 there is no next address, so both panes
// store and leave the cursor there, without a beep, and further typing overwrites the same byte.
TEST_F(MailWindowTest, TypingAtTheLastAddressStoresAndStays) {
    Mail_ORG* w = open(1, 0);
    w->AsciiWin_GotFocus();
    w->Form_KeyDown(35, 0);  // End
    ASSERT_EQ(w->CurPos(), 255);
    ResetBeepCount();
    key(w, Qt::Key_Z, QStringLiteral("Z"));
    EXPECT_EQ(mail(1, 0, 255), 'Z');
    EXPECT_EQ(w->CurPos(), 255);
    // The handlers run in the order of a real focus change, the old pane losing the focus before
    // the new one gets it.
    w->AsciiWin_LostFocus();
    w->HexWin_GotFocus();
    hexKeys(w, "C3");
    EXPECT_EQ(mail(1, 0, 255), 0xC3);
    EXPECT_EQ(w->CurPos(), 255);
    EXPECT_EQ(BeepCount(), 0);
}

TEST_F(MailWindowTest, TheSendBufferIsProtectedAndHiddenWhileASendRuns) {
    Mail_ORG* w = open(1, 0);
    // Changes the chip register behind the window's back. The window takes the new state in at the
    // poll below.
    net().RegH(1, Reg::MSCR) |= MSCR::SEND;
    ResetBeepCount();
    w->Timer1_Timer();
    EXPECT_EQ(BeepCount(), 0);  // the send buffer never beeps
    EXPECT_FALSE(w->Writable());
    EXPECT_EQ(w->ShowMask(), 0);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            ASSERT_EQ(w->hexCell(r, c), QStringLiteral("00"));
            ASSERT_EQ(w->asciiCell(r, c), QStringLiteral("."));
        }
    // Every digit shows the notice; the cursor moves on after the second.
    w->HexWin_GotFocus();
    hexKeys(w, "4");
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(w->CurPos(), 0);
    hexKeys(w, "1");
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(w->CurPos(), 1);
    w->HexWin_LostFocus();
    w->AsciiWin_GotFocus();
    // A character needs a single key, so one refusal already moves the cursor on, where a hex byte
    // takes two.
    key(w, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(notices.size(), 3u);
    EXPECT_EQ(BeepCount(), 3) << "one bell per refusal";
    EXPECT_EQ(w->CurPos(), 2);
    for (const QString& n : notices) EXPECT_EQ(n, Protect);
    // The bytes at the first two addresses still hold their fill pattern, so the refused keys
    // wrote nothing.
    EXPECT_EQ(mail(1, 0, 0), 0);
    EXPECT_EQ(mail(1, 0, 1), 1);
    // The send ends: the real bytes come back, without a beep.
    net().RegH(1, Reg::MSCR) &= static_cast<Byte>(~MSCR::SEND);
    // The refusals above have already rung the bell, so the end of the send is checked against
    // this count and not against zero.
    const int beeps = BeepCount();
    w->Timer1_Timer();
    EXPECT_EQ(BeepCount(), beeps);
    EXPECT_TRUE(w->Writable());
    EXPECT_EQ(w->hexCell(0, 15), QStringLiteral("00"));
    EXPECT_EQ(w->hexCell(0, 14), QStringLiteral("01"));
    EXPECT_EQ(w->hexCell(15, 0), QStringLiteral("FF"));
}

// Protection and hiding are separate: a started station locks its receive buffer against edits but
// leaves the contents visible. A refused character still moves the cursor on.
TEST_F(MailWindowTest, AReceiveBufferIsProtectedWhileTheStationIsStarted) {
    Mail_ORG* w = open(2, 1);
    net().RegH(2, Reg::SCR) |= SCR::START;
    w->Timer1_Timer();
    EXPECT_FALSE(w->Writable());
    EXPECT_EQ(w->ShowMask(), 255);  // still shown
    w->AsciiWin_GotFocus();
    key(w, Qt::Key_Q, QStringLiteral("q"));
    EXPECT_EQ(notices, std::vector<QString>{Protect});
    // Offset 0 of MRB0 was filled with 0 ^ 0x55.
    EXPECT_EQ(mail(2, 1, 0), 0x55);
    EXPECT_EQ(w->CurPos(), 1);
}

// The opposite of the started station: RDY hides the contents and leaves the buffer writable. An
// edit goes to chip memory at once, but the cell keeps reading 00 until a poll finds RDY cleared.
TEST_F(MailWindowTest, AnArmedReceiveBufferShowsZerosYetTakesEdits) {
    Mail_ORG* w = open(1, 1);
    net().RegL(1, Reg::MR0CR) = MRxCR::RDY;
    ResetBeepCount();
    w->Timer1_Timer();
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_TRUE(w->Writable());
    EXPECT_EQ(w->hexCell(0, 15), QStringLiteral("00"));
    w->HexWin_GotFocus();
    hexKeys(w, "5A");
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(mail(1, 1, 0), 0x5A);
    EXPECT_EQ(w->hexCell(0, 15), QStringLiteral("00"));
    // The reception disarms the buffer: the stored byte appears.
    net().RegL(1, Reg::MR0CR) = 0;
    w->Timer1_Timer();
    EXPECT_EQ(w->hexCell(0, 15), QStringLiteral("5A"));
}

// The beep marks RCV coming on between two polls, not RCV being on, so repeated polls after one
// mail stay silent. The MRB0 window of the same station follows MR0CR and must not react to MR1CR.
TEST_F(MailWindowTest, AMailArrivingInMrb1BeepsOnceInItsWindowOnly) {
    Mail_ORG* w0 = open(3, 1);
    Mail_ORG* w1 = open(3, 2);
    net().RegL(3, Reg::MR1CR) = MRxCR::RDY;
    ResetBeepCount();
    w0->Timer1_Timer();
    w1->Timer1_Timer();
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_EQ(w1->hexCell(0, 15), QStringLiteral("00"));
    // The mail: new bytes, then RCV with the count, RDY cleared.
    mail(3, 2, 0) = 0x31;
    // The assignment replaces the whole register, which clears RDY and sets RCV with a count of 1
    // in the same step.
    net().RegL(3, Reg::MR1CR) = MRxCR::RCV | 1;
    for (int poll = 0; poll < 4; ++poll) {
        w0->Timer1_Timer();
        w1->Timer1_Timer();
    }
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(w1->hexCell(0, 15), QStringLiteral("31"));
    EXPECT_EQ(w1->asciiCell(0, 15), QStringLiteral("1"));
    // The host arms the buffer again and a second mail comes: one more beep.
    net().RegL(3, Reg::MR1CR) = MRxCR::RDY;
    // This poll lets the window see the register without RCV, so that the RCV set next counts as a
    // new arrival.
    w1->Timer1_Timer();
    net().RegL(3, Reg::MR1CR) = MRxCR::RCV | 2;
    w1->Timer1_Timer();
    w1->Timer1_Timer();
    EXPECT_EQ(BeepCount(), 2);
}

// Every open window polls on its own every 150 ms, in one wake-up for all;
// a closed window polls no more.
TEST_F(MailWindowTest, OpenWindowsPollEvery150MsAndAClosedOneNoMore) {
    // Here the windows' own timer does the polling, so the test must run the event loop. It uses
    // the beep of a new arrival as the sign that a window has polled.
    Mail_ORG* a = open(1, 1);
    Mail_ORG* b = open(2, 1);
    Mail_ORG* c = open(3, 1);
    Integer cancel = 0;
    c->Form_Unload(cancel);
    // RCV is set on all three stations, including the closed window's, so a poll by that window
    // would add a third beep.
    for (int st = 1; st <= 3; ++st) net().RegL(st, Reg::MR0CR) = MRxCR::RCV;
    ResetBeepCount();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 120) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // The windows were opened before the clock started, so a first poll may already fall within
    // these 120 ms. That is why the early count has an upper limit only.
    const int early = BeepCount();
    while (clock.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_LE(early, 2);
    // 400 ms hold at least two intervals of 150 ms, so this also shows that later polls do not
    // beep again for the same mail.
    EXPECT_EQ(BeepCount(), 2) << "the two open windows saw their mail";
    EXPECT_EQ(a->StatusBits(), MRxCR::RCV);
    EXPECT_EQ(b->StatusBits(), MRxCR::RCV);
    EXPECT_EQ(c->StatusBits(), 0) << "the closed window did not poll";
}

// Setup takes the current register state as the starting point, so mail that was already there is
// not an arrival.
TEST_F(MailWindowTest, AWindowOpenedAfterTheArrivalDoesNotBeep) {
    net().RegL(1, Reg::MR0CR) = MRxCR::RCV | 3;
    ResetBeepCount();
    Mail_ORG* w = open(1, 1);
    w->Timer1_Timer();
    w->Timer1_Timer();
    EXPECT_EQ(BeepCount(), 0);
    // The count of 3 in the low bits is left out of the status.
    EXPECT_EQ(w->StatusBits(), MRxCR::RCV);
}

// Switch 6 stands for both receive windows: it darkens once when the first opens and gets its
// colour back when the last one closes, whichever that is.
TEST_F(MailWindowTest, TheReceiveWindowsShareOneSwitch) {
    const std::uint32_t closed = Sim().WinBackColor[2];
    const int rx = WinSwIndex(2, 6);
    Mail_ORG* w0 = open(2, 1);
    Mail_ORG* w1 = open(2, 2);
    // Two windows are open, yet 0x303030 has been taken off only once.
    EXPECT_EQ(Sim().WinSWColor[rx], closed - 0x303030u);
    Integer cancel = 0;
    w0->Form_Unload(cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_FALSE(Sim().MailWinOpen[2][1]);
    // Form_Unload closes the window but leaves the object usable, so it can still be asked for its
    // state here and closed a second time below.
    EXPECT_FALSE(w0->pollActive());
    EXPECT_FALSE(w0->isFormShown());
    EXPECT_EQ(Sim().WinSWColor[rx], closed - 0x303030u);  // still dark
    EXPECT_EQ(frame->switchBarPaints, 0);                  // and not repainted
    w1->Form_Unload(cancel);
    EXPECT_EQ(Sim().WinSWColor[rx], closed);
    // The bar is painted once for the two closings, at the one that changed the colour.
    EXPECT_EQ(frame->switchBarPaints, 1);
    // In the other order too, and the send window with its own switch.
    w0 = open(2, 1);
    w1 = open(2, 2);
    Mail_ORG* ws = open(2, 0);
    w1->Form_Unload(cancel);
    EXPECT_EQ(Sim().WinSWColor[rx], closed - 0x303030u);
    // Closing the send window restores switch 5 and leaves the receive switch dark, because w0 is
    // still open.
    ws->Form_Unload(cancel);
    EXPECT_EQ(Sim().WinSWColor[WinSwIndex(2, 5)], closed);
    EXPECT_EQ(Sim().WinSWColor[rx], closed - 0x303030u);
    w0->Form_Unload(cancel);
    EXPECT_EQ(Sim().WinSWColor[rx], closed);
    // A second close of a closed window moves no colour.
    w0->Form_Unload(cancel);
    EXPECT_EQ(Sim().WinSWColor[rx], closed);
}

TEST_F(MailWindowTest, TheCloseBoxDiscardsTheWindow) {
    // A guarded pointer, since the close box ends with the object being deleted. The open flag
    // clears immediately, while the object goes when the deferred deletion runs.
    QPointer<Mail_ORG> w = open(1, 2);
    w->subWindow()->close();
    EXPECT_FALSE(Sim().MailWinOpen[1][2]);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(Sim().MailWin[1][2].isNull());
}

// Each key starts from address 1 in the little view. A stored character moves the cursor to 2, a
// refused one beeps and stays, and editing or movement keys store nothing.
TEST_F(MailWindowTest, TheAsciiPaneStoresTheCharacterCodeOfEachKey) {
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        int stored;  // byte at the cursor's address 1 afterwards, -1: unchanged
        int pos;     // cursor afterwards, from address 1
        int beeps;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    // In this view Left goes up by one address, from 1 to 2. Page down keeps the column and goes
    // to the last row: 1 + 15 * 16 = 241. Ctrl+Z carries no text, so its code 26 has to come from
    // the key, Z being the 26th letter.
    const Case cases[] = {
        {"letter", Qt::Key_A, none, "A", 'A', 2, 0},
        {"katakana", 0, none, "ｶ", 0xB6, 2, 0},
        {"enter", Qt::Key_Return, none, "\r", 13, 2, 0},
        {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 2, 0},
        {"escape", Qt::Key_Escape, none, "\x1b", 27, 2, 0},
        {"ctrl+A", Qt::Key_A, ctrl, "\x01", 1, 2, 0},
        {"ctrl+Z without text", Qt::Key_Z, ctrl, "", 26, 2, 0},
        {"ctrl+M", Qt::Key_M, ctrl, "\r", 13, 2, 0},
        {"ctrl+H is the backspace", Qt::Key_H, ctrl, "\b", -1, 1, 0},
        {"delete moves back", Qt::Key_Delete, none, "\x7f", -1, 0, 0},
        {"backspace moves back", Qt::Key_Backspace, none, "\b", -1, 0, 0},
        {"tab", Qt::Key_Tab, none, "\t", -1, 1, 0},
        {"arrow", Qt::Key_Left, none, "", -1, 2, 0},
        {"home", Qt::Key_Home, none, "", -1, 0, 0},
        {"end", Qt::Key_End, none, "", -1, 255, 0},
        {"page down", Qt::Key_PageDown, none, "", -1, 241, 0},
        {"double-byte", 0, none, "あ", -1, 1, 1},
        {"full-width digit", 0, none, "５", -1, 1, 1},
    };
    for (const Case& c : cases) {
        Mail_ORG* w = open(1, 0);
        w->AsciiWin_GotFocus();
        w->Form_KeyDown(37, 0);  // Left: to address 1 in the little view
        ASSERT_EQ(w->CurPos(), 1);
        ResetBeepCount();
        key(w, c.key, QString::fromUtf8(c.text), c.mods);
        EXPECT_EQ(w->CurPos(), c.pos) << c.what;
        EXPECT_EQ(BeepCount(), c.beeps) << c.what;
        // Delete and Backspace end on address 0 and must not change the byte there: they only
        // move.
        EXPECT_EQ(mail(1, 0, 0), 0) << c.what;
        EXPECT_EQ(mail(1, 0, 1), c.stored < 0 ? 1 : c.stored) << c.what;
        Integer cancel = 0;
        w->Form_Unload(cancel);
        // Puts the pattern byte back, because the next case expects to find 1 at this address.
        mail(1, 0, 1) = 1;
    }
}

TEST_F(MailWindowTest, ControlCodesShowAsADotAndKeysGiveNothingInTheHexPane) {
    Mail_ORG* w = open(1, 0);
    w->AsciiWin_GotFocus();
    key(w, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(mail(1, 0, 0), 13);
    EXPECT_EQ(w->asciiCell(0, 15), ".");
    EXPECT_EQ(w->hexCell(0, 15), "0D");
    w->AsciiWin_LostFocus();
    w->HexWin_GotFocus();
    // Escape and Return are stored from the ASCII pane but do nothing here: the cursor stays at 1
    // and that byte keeps its value.
    key(w, Qt::Key_Escape, QStringLiteral("\x1b"));
    key(w, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(mail(1, 0, 1), 1);
    EXPECT_EQ(w->CurPos(), 1);
}

TEST_F(MailWindowTest, CharactersGoToTheBufferOnlyFromTheAsciiPane) {
    Mail_ORG* w = open(1, 0);
    w->AsciiWin_GotFocus();
    key(w, Qt::Key_B, QStringLiteral("b"));
    key(w, 0, QString::fromUtf8("ｱ"));
    EXPECT_EQ(mail(1, 0, 0), 'b');
    // A half-width katakana is a single byte, 0xB1 for this one, and so it fits one cell.
    // Double-byte characters do not and are refused.
    EXPECT_EQ(mail(1, 0, 1), 0xB1);
    EXPECT_EQ(w->asciiCell(0, 14), QString::fromUtf8("ｱ"));
    // Digits typed in the ASCII pane are characters, not hex digits.
    key(w, Qt::Key_4, QStringLiteral("4"));
    EXPECT_EQ(mail(1, 0, 2), '4');
    EXPECT_FALSE(w->NibblePending());
    // In the hex pane the same keys are hex digits.
    w->AsciiWin_LostFocus();
    w->HexWin_GotFocus();
    key(w, Qt::Key_4, QStringLiteral("4"));
    // A keypad digit completes the byte just as a digit from the main row does.
    key(w, Qt::Key_1, QStringLiteral("1"), Qt::KeypadModifier);
    EXPECT_EQ(mail(1, 0, 3), 0x41);
    // G is no hex digit, so it is ignored without a notice, and the byte at address 4 keeps its 4.
    key(w, Qt::Key_G, QStringLiteral("g"));
    EXPECT_EQ(mail(1, 0, 4), 4);
    EXPECT_FALSE(w->NibblePending());
    // A double-byte character beeps whatever has the focus.
    ResetBeepCount();
    key(w, 0, QString::fromUtf8("漢"));
    EXPECT_EQ(BeepCount(), 1);
}

TEST_F(MailWindowTest, InputMethodTextIsRefusedWithABeep) {
    Mail_ORG* w = open(1, 0);
    w->AsciiWin_GotFocus();
    ResetBeepCount();
    // Text still being composed passes silently. The refusal comes with the commit, and nothing is
    // stored or moved.
    QInputMethodEvent preedit(QString::fromUtf8("かん"), {});
    QApplication::sendEvent(w->asciiPane(), &preedit);
    EXPECT_EQ(BeepCount(), 0);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("漢"));
    QApplication::sendEvent(w->asciiPane(), &commit);
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(mail(1, 0, 0), 0);
    EXPECT_EQ(w->CurPos(), 0);
}

TEST_F(MailWindowTest, AClickPlacesTheCursorInEitherView) {
    struct Case {
        bool big;
        bool ascii;
        double x, y;
        int pos;
    };
    // Coordinates are rounded to whole pixels, with halves going to the even number, then divided
    // by the cell size, 7 by 13 or 21 by 13. So 13.4 is column 1 and 13.6 column 2, while 6.5
    // becomes 6 and stays in column 0. Results past the last cell are held at 15. The little view
    // mirrors the column, so x = 21 in the hex pane is column 1 and position 14.
    const Case cases[] = {
        {false, true, 0, 0, 15},        {true, true, 0, 0, 0},
        {false, true, 104.6, 0, 0},     {true, true, 300, 300, 255},
        {true, true, 13.4, 13, 17},     {true, true, 13.6, 12.4, 2},
        {true, true, 6.5, 0, 0},        {true, true, 7.5, 0, 1},
        {false, false, 0, 207, 255},    {true, false, 315, 26, 47},
        {true, false, 400, 0, 15},      {false, false, 20.5, 0, 15},
        {false, false, 21, 0, 14},
    };
    for (const Case& c : cases) {
        net().CpuBigEndian[1] = c.big ? VbTrue : VbFalse;
        Mail_ORG* w = open(1, 0);
        // Leaves a digit pending at address 0 so that the click has something to drop. The check
        // after the loop shows that no case stored it.
        hexKeys(w, "7");
        if (c.ascii) w->AsciiWin_MouseDown(c.x, c.y);
        else w->HexWin_MouseDown(c.x, c.y);
        EXPECT_EQ(w->CurPos(), c.pos) << c.big << c.ascii << " " << c.x << "," << c.y;
        EXPECT_FALSE(w->NibblePending());
        Integer cancel = 0;
        w->Form_Unload(cancel);
    }
    EXPECT_EQ(mail(1, 0, 0), 0);
}

// A window already open follows a changed byte order at its next Form_Setup, which also puts the
// cursor back to position 0. In the big view that is offset 3.
TEST_F(MailWindowTest, SetupAgainTakesTheNewByteOrderAndReturnsTheCursor) {
    Mail_ORG* w = open(3, 0);
    w->Form_KeyDown(40, 0);
    ASSERT_EQ(w->CurPos(), 16);
    net().CpuBigEndian[3] = VbTrue;
    w->Form_Setup();
    EXPECT_TRUE(w->BigView());
    EXPECT_EQ(w->CurPos(), 0);
    EXPECT_EQ(w->CurOffset(), 3);
    EXPECT_TRUE(Sim().MailWinOpen[3][0]);
}

// The blink flips at each poll while a pane has the focus. It is a matter of drawing, so the cell
// text is the same in both phases.
TEST_F(MailWindowTest, TheCursorBlinksInTheFocusedPaneOnly) {
    Mail_ORG* w = open(1, 0);
    w->Timer1_Timer();
    EXPECT_FALSE(w->BlinkOn());  // no pane has the focus
    w->HexWin_GotFocus();
    w->Timer1_Timer();
    EXPECT_TRUE(w->BlinkOn());
    w->Timer1_Timer();
    EXPECT_FALSE(w->BlinkOn());
    EXPECT_EQ(w->hexCell(0, 15), QStringLiteral("00"));
}

TEST_F(MailWindowTest, AClickOnTheViewSwitchGivesTheFocusBackToThePaneThatHadIt) {
    Mail_ORG* w = open(1, 0);
    w->showForm();
    // This test needs real widget focus, not the handlers called by hand, and that works only in
    // an active window. Where the platform gives no activation the test is skipped.
    QApplication::setActiveWindow(w->subWindow());
    if (!w->isActiveWindow()) GTEST_SKIP() << "no window activation on this platform";
    w->asciiPane()->setFocus();
    ASSERT_TRUE(w->EditState().AsciiFocus);
    // The poll runs while the pane still has the focus, before the switch takes it away.
    w->Timer1_Timer();
    w->styleSwitch()->setFocus();  // the click takes the focus first
    EXPECT_FALSE(w->EditState().AsciiFocus);
    w->StyleSW_Click();
    EXPECT_TRUE(w->EditState().AsciiFocus);
    EXPECT_EQ(QApplication::focusWidget(), w->asciiPane());
    w->hexPane()->setFocus();
    w->Timer1_Timer();
    w->styleSwitch()->setFocus();
    // A double click hands the focus back like a single click and changes the view as well.
    w->StyleSW_DblClick();
    EXPECT_TRUE(w->EditState().HexFocus);
    EXPECT_TRUE(w->BigView());
}

TEST_F(MailWindowTest, ProtectedHexDigitsKeepTheWindowConsistentWhenTheNoticeRunsThePoll) {
    // The poll does not run while the window's own notice is up.
    Mail_ORG* w = open(1, 0);
    net().RegH(1, Reg::MSCR) |= MSCR::SEND;
    w->Timer1_Timer();
    // The notice ends the send and polls from inside the key handler. That nested poll must have
    // no effect, or the contents would appear halfway through the entry. The lambda refers to
    // locals of this test, so TearDown has to clear the hook before it disposes the windows.
    JustMsgTestHook = [&](const QString& t) {
        notices.push_back(t);
        net().RegH(1, Reg::MSCR) &= static_cast<Byte>(~MSCR::SEND);
        w->Timer1_Timer();
    };
    w->HexWin_GotFocus();
    hexKeys(w, "4");
    EXPECT_TRUE(w->NibblePending());
    EXPECT_EQ(w->ShowMask(), 0);
    // With the notice gone, an ordinary poll picks up the ended send and shows the buffer again.
    w->Timer1_Timer();
    EXPECT_EQ(w->ShowMask(), 255);
    EXPECT_EQ(mail(1, 0, 0), 0);
}

}  // namespace
}  // namespace ovr

// The GM windows in the frame: opened by start-up and the switches, polled
// in order (primary first), a read lock noticed once from the poll, the own
// area recoloured when the status changes, a write shown by the next poll,
// and closing.
#include <QCheckBox>
#include <QMdiSubWindow>

#include "FrameFixture.h"
#include "GmPane.h"
#include "OvbGmWin_ORG.h"
#include "OvbRlockComment.h"
#include "OvbWWinGM.h"
#include "VbColor.h"

namespace ovb::test {
namespace {

// Fixture for running the frame with its GM windows without a user: the modal dialogs that would
// block a poll or a double-click are answered from the handler below. The read-lock notice is
// counted and acknowledged, the write dialog is driven by onWrite, and other dialogs go on to the
// handler of FrameTest.
class GmFrameTest : public FrameTest {
protected:
    int notices = 0;
    std::function<void(OvbWWinGM&)> onWrite;

    void SetUp() override {
        FrameTest::SetUp();
        // Copied after the base SetUp, so that whatever handler is in place by then still receives
        // the dialogs not dealt with here.
        auto frameModal = onModal;
        onModal = [this, frameModal](QDialog& d) {
            if (auto* n = qobject_cast<OvbRlockComment*>(&d)) {
                ++notices;
                n->OKSW_Click();
            } else if (auto* w = qobject_cast<OvbWWinGM*>(&d)) {
                if (onWrite) onWrite(*w);
            } else {
                frameModal(d);
            }
        };
    }
    void TearDown() override {
        // The dialog forms are reached through functions and outlast a test, so the write width
        // and the notice are reset before the base tears down; AWriteShowsAtTheNextPoll leaves
        // WriteAcc at 2.
        OvbWWinGMForm().hide();
        OvbWWinGMForm().WriteAcc = 0;
        OvbRlockComment_System_End();
        FrameTest::TearDown();
    }
};

TEST_F(GmFrameTest, SwitchesOpenBothWindowsAndThePollRefreshesThemInOrder) {
    Start();
    ASSERT_EQ(Ovb().GmWinOpen[0], VbTrue);
    OvbGmWin_ORG* p = Ovb().GmWin[0];
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isFormShown());
    EXPECT_EQ(Ovb().GmWinOpen[1], VbFalse);
    frame->WinSW_Click(2);
    OvbGmWin_ORG* s = Ovb().GmWin[1];
    ASSERT_TRUE(s);
    EXPECT_EQ(s->WinNo(), 1);
    EXPECT_EQ(s->Tag(), QStringLiteral("1"));
    EXPECT_TRUE(s->isFormShown());
    EXPECT_EQ(frame->WinSW[2]->backColor(), 0xBFBFA8u);
    // A second click only brings it forward.
    frame->WinSW_Click(2);
    EXPECT_EQ(Ovb().GmWin[1], s);

    const size_t before = CallLines().size();
    frame->Timer1_Timer();
    const auto lines = LinesFrom(before);
    // The status, both GM windows, then the 16-bit register window that
    // start-up opened.
    ASSERT_EQ(lines.size(), 11u + 2 * 129u + 25u);
    EXPECT_NE(lines[11].find(" 0x400 "), std::string::npos) << lines[11];
    EXPECT_NE(lines[12].find(" 0x000 "), std::string::npos) << lines[12];
    EXPECT_NE(lines[11 + 129].find(" 0x408 "), std::string::npos) << lines[11 + 129];
    EXPECT_NE(lines[12 + 129].find(" 0x200 "), std::string::npos) << lines[12 + 129];
}

TEST_F(GmFrameTest, ReadLockFromThePollIsNoticedOnceAndTheOtherWindowGoesOn) {
    Start();
    frame->WinSW_Click(2);
    OvbGmWin_ORG* p = Ovb().GmWin[0];
    OvbGmWin_ORG* s = Ovb().GmWin[1];
    // The lock is set before the byte changes, so the primary window cannot show 5C while the
    // secondary, with a lock byte of its own, can. The polls do not count the lock down, so it
    // still holds on the fourth tick.
    OvbSimPoke(0, 0x400, 3);
    OvbSimPoke(0, 0x010, 0x5C);
    for (int tick = 0; tick < 4; ++tick) frame->Timer1_Timer();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(ovr::BeepCount(), 1);
    EXPECT_EQ(p->hexPane()->cellText(0x10), QStringLiteral("??"));
    EXPECT_EQ(s->hexPane()->cellText(0x10), QStringLiteral("5C"));
    // The notice placed below the window.
    EXPECT_EQ(OvbRlockCommentForm().pos(), QPoint(p->formLeft(), Px(p->formTop() * TwipsPerPx + 4000)));
    OvbSimPoke(0, 0x400, 0);
    frame->Timer1_Timer();
    EXPECT_EQ(p->hexPane()->cellText(0x10), QStringLiteral("5C"));
}

TEST_F(GmFrameTest, StatusChangeRecoloursTheOwnArea) {
    Start();
    OvbGmWin_ORG* p = Ovb().GmWin[0];
    // The colouring depends on the box being ticked, and it starts unticked.
    p->myArea()->click();
    const QRgb blue = ovr::VbColor(ovr::VbBlue).rgb();
    frame->Timer1_Timer();
    // Board SA 01, OWN 02: blocks 1 and 2.
    EXPECT_EQ(p->hexPane()->cellColor(8), blue);
    EXPECT_NE(p->hexPane()->cellColor(24), blue);
    // A block is 8 bytes: SA 01 with two blocks covers cells 8 to 23, SA 03 covers 24 to 39. Cells
    // 39 and 40 check the new area's end.
    OvbSimPoke(0, 0x498, 0xC3);  // SA 03
    frame->Timer1_Timer();
    EXPECT_NE(p->hexPane()->cellColor(8), blue);
    EXPECT_EQ(p->hexPane()->cellColor(24), blue);
    EXPECT_EQ(p->hexPane()->cellColor(39), blue);
    EXPECT_NE(p->hexPane()->cellColor(40), blue);
}

TEST_F(GmFrameTest, AWriteShowsAtTheNextPoll) {
    Start();
    OvbGmWin_ORG* p = Ovb().GmWin[0];
    frame->Timer1_Timer();
    p->Form_MouseMove(0, 0, 105 * (7 + 36) - 80, 195 * (7 + 2) + 40);  // byte 20H, dword view
    // Position 15, the last in a little-endian row, is byte 15 - 15 = 0 of row 2, hence 16 * 2 =
    // 20H.
    ASSERT_EQ(p->GMPA, 0x20);
    OvbWWinGMForm().WriteAcc = 2;
    onWrite = [](OvbWWinGM& d) {
        // Eight digits for a dword, highest first: C0FFEE15 puts C0 at 23H and 15 at 20H.
        for (int k : {Qt::Key_C, Qt::Key_0, Qt::Key_F, Qt::Key_F, Qt::Key_E, Qt::Key_E, Qt::Key_1, Qt::Key_5})
            KeyClick(d.picture1(), k);
        KeyClick(d.picture1(), Qt::Key_Return);
    };
    // The double-click runs the dialog to its end, so the board already holds the new value on
    // return; the pane is checked only after a further poll.
    p->Form_DblClick();
    EXPECT_EQ(OvbSimPeek(0, 0x023), 0xC0);
    EXPECT_EQ(OvbSimPeek(0, 0x020), 0x15);
    frame->Timer1_Timer();
    EXPECT_EQ(p->hexPane()->cellText(0x23), QStringLiteral("C0"));
    EXPECT_EQ(p->hexPane()->cellText(0x20), QStringLiteral("15"));
}

TEST_F(GmFrameTest, ClosingGivesTheSwitchBackAndReopeningStartsAfresh) {
    Start();
    OvbGmWin_ORG* p = Ovb().GmWin[0];
    // Moves the view from 2 to 6, so that finding 2 after reopening shows a fresh start rather
    // than a kept view.
    p->StyleSw_DblClick();
    p->subWindow()->close();
    EXPECT_EQ(Ovb().GmWinOpen[0], VbFalse);
    EXPECT_EQ(frame->WinSW[1]->backColor(), 0xFFFFE8u);
    // Not polled any more (the status and the 16-bit register window are).
    const size_t before = CallLines().size();
    frame->Timer1_Timer();
    EXPECT_EQ(LinesFrom(before).size(), 11u + 25u);
    // The closed window is deleted through a posted event. It has to be delivered here for the
    // stored pointer to become null, and p must not be used afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Ovb().GmWin[0].isNull());

    frame->WinSW_Click(1);
    ASSERT_TRUE(Ovb().GmWin[0]);
    EXPECT_EQ(Ovb().GmWin[0]->DispStyle(), 2);
    EXPECT_EQ(frame->WinSW[1]->backColor(), 0xBFBFA8u);
}

TEST_F(GmFrameTest, ClosingTheEditorHidesTheWriteDialogAndEnds) {
    Start();
    OvbWWinGMForm().show();
    EXPECT_THROW(frame->OvbBase_ALL_CLOSE(), ProgramEnded);
    EXPECT_FALSE(OvbWWinGMForm().isVisible());
    EXPECT_EQ(ended, std::vector<int>{0});
}

}  // namespace
}  // namespace ovb::test

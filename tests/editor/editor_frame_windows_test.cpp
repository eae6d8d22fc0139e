// The register and mail windows in the frame: opened by the frame's
// switches and at start-up, polled by the frame in order (the status line,
// the 16-bit, then the 64-bit register window) while the mail windows poll
// on their own, and silent once the frame has closed the board.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "FixedMessageBox.h"
#include "FrameFixture.h"
#include "MdiChecks.h"
#include "OvbGmWin_ORG.h"
#include "OvbMail_ORG.h"
#include "OvbReg16_ORG.h"
#include "OvbReg64_ORG.h"

namespace ovb::test {
namespace {

class FrameWindowsTest : public FrameTest {
protected:
    // The editor started and its frame shown and active, with the 64-bit
    // register window opened from its switch (the active child window).
    OvbState& ShowWithReg64Open() {
        Start();
        frame->show();
        frame->activateWindow();
        QApplication::processEvents();
        frame->WinSW_Click(4);
        return Ovb();
    }
    // The same with the frame large enough to hold the 64-bit register
    // window whole, the window at the area's top left corner: where the
    // pointer is used on it.
    OvbState& ShowWithReg64OpenWhole() {
        OvbState& s = ShowWithReg64Open();
        frame->resize(1400, 1000);
        s.Reg64Win->setTopLeft(0, 0);
        QApplication::processEvents();
        return s;
    }
};

TEST_F(FrameWindowsTest, SwitchesOpenTheWindowsAndThePollReadsThemInOrder) {
    Start();
    OvbState& s = Ovb();
    // Start-up opened the 16-bit register window.
    ASSERT_TRUE(s.Reg16Win);
    EXPECT_EQ(s.Reg16WinOpen, VbTrue);
    EXPECT_TRUE(s.Reg16Win->isFormShown());
    frame->WinSW_Click(4);
    frame->WinSW_Click(5);
    frame->WinSW_Click(6);
    ASSERT_TRUE(s.Reg64Win);
    EXPECT_EQ(s.Reg64WinOpen, VbTrue);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(s.MailWin[i]) << i;
        EXPECT_EQ(s.MailWinOpen[i], VbTrue) << i;
        EXPECT_EQ(s.MailWin[i]->MailIndex(), i);
        EXPECT_TRUE(s.MailWin[i]->timer().isActive());
    }
    for (int sw = 3; sw <= 6; ++sw) EXPECT_EQ(frame->WinSW[static_cast<size_t>(sw)]->backColor(), frame->OpenColor);
    // A second click only brings a window forward.
    OvbReg64_ORG* reg64 = s.Reg64Win;
    frame->WinSW_Click(4);
    EXPECT_EQ(s.Reg64Win, reg64);

    const size_t before = CallLines().size();
    frame->Timer1_Timer();
    const auto lines = LinesFrom(before);
    // The status, the primary GM window that start-up opened (its lock byte
    // and 128 dwords), then 25 words and 14 dwords of the register windows.
    ASSERT_EQ(lines.size(), 11u + 129u + 25u + 14u);
    EXPECT_EQ(lines[11].rfind("OvbReadByte ", 0), 0u);
    EXPECT_EQ(lines[12].rfind("OvbReadDWord ", 0), 0u);
    for (size_t i = 140; i < 165; ++i) EXPECT_EQ(lines[i].rfind("OvbReadWord ", 0), 0u) << lines[i];
    for (size_t i = 165; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("OvbReadDWord ", 0), 0u) << lines[i];

    // Closing MRB1 leaves the shared receive switch dark for MRB0.
    s.MailWin[2]->subWindow()->close();
    EXPECT_EQ(frame->WinSW[6]->backColor(), frame->OpenColor);
    s.MailWin[1]->subWindow()->close();
    EXPECT_EQ(frame->WinSW[6]->backColor(), s.WinBackColor);
    s.Reg16Win->subWindow()->close();
    EXPECT_EQ(frame->WinSW[3]->backColor(), s.WinBackColor);
    // A closed window is polled no more.
    const size_t later = CallLines().size();
    frame->Timer1_Timer();
    EXPECT_EQ(LinesFrom(later).size(), 11u + 129u + 14u);
    // Its switch opens a new one.
    QPointer<OvbReg16_ORG> old = s.Reg16Win;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame->WinSW_Click(3);
    EXPECT_EQ(s.Reg16WinOpen, VbTrue);
    ASSERT_TRUE(s.Reg16Win);
    EXPECT_NE(s.Reg16Win.data(), old.data());
}

// Closing the active window activates the one that lay just below it and
// leaves the others' order; the system menus offer only what the title bars
// do.
TEST_F(FrameWindowsTest, ClosingTheActiveWindowActivatesTheOneJustBelowIt) {
    Start();
    for (int sw = 1; sw <= 6; ++sw) frame->WinSW_Click(sw);
    QMdiArea* area = frame->mdiArea();
    // The secondary GM window, made after the primary, to the front.
    frame->WinSW_Click(2);
    QList<QMdiSubWindow*> stack = ovr::test::ShownBottomUp(*area);
    ASSERT_EQ(stack.size(), 7);
    ASSERT_EQ(stack.back(), Ovb().GmWin[1]->subWindow());
    for (QMdiSubWindow* w : stack)
        EXPECT_EQ(ovr::test::SystemMenuOffers(*w),
                  ovr::test::ExpectedSystemMenu(w->windowFlags() & Qt::WindowMinimizeButtonHint))
            << w->windowTitle().toStdString();
    while (stack.size() > 1) {
        QMdiSubWindow* top = stack.takeLast();
        ASSERT_EQ(area->activeSubWindow(), top);
        const std::string name = top->windowTitle().toStdString();
        top->close();
        EXPECT_EQ(ovr::test::ShownBottomUp(*area), stack) << "after closing " << name;
        EXPECT_EQ(area->activeSubWindow(), stack.back()) << "after closing " << name;
    }
}

// Ctrl+F4, the key the system menu names for Close, closes the active child
// window through its own unload, with the focus in that window (also after
// its menu was open) or on a switch of the frame.
TEST_F(FrameWindowsTest, CtrlF4ClosesTheActiveWindow) {
    OvbState& s = ShowWithReg64Open();
    QMdiArea* area = frame->mdiArea();
    ASSERT_EQ(area->activeSubWindow(), s.Reg64Win->subWindow());
    // Read off its system menu first, as a user would.
    EXPECT_EQ(ovr::test::SystemMenuOffers(*s.Reg64Win->subWindow()), ovr::test::ExpectedSystemMenu(false));
    EXPECT_EQ(ovr::test::CtrlF4Shortcuts(*frame), 1);
    ovr::test::PressCtrlF4(s.Reg64Win);
    EXPECT_EQ(s.Reg64WinOpen, VbFalse);
    EXPECT_EQ(frame->WinSW[4]->backColor(), s.WinBackColor);
    ASSERT_EQ(area->activeSubWindow(), s.Reg16Win->subWindow());
    ovr::test::PressCtrlF4(frame->WinSW[5]);
    EXPECT_EQ(s.Reg16WinOpen, VbFalse);
    EXPECT_EQ(frame->WinSW[3]->backColor(), s.WinBackColor);
}

// Ctrl+F4 during a move from the keyboard does nothing, as the close box
// cannot be clicked then; once the move has ended with Enter, it closes the
// window, and nothing holds the pointer any longer.
TEST_F(FrameWindowsTest, CtrlF4DuringAKeyboardMoveDoesNothing) {
    OvbState& s = ShowWithReg64Open();
    QMdiSubWindow* w = s.Reg64Win->subWindow();
    ASSERT_EQ(frame->mdiArea()->activeSubWindow(), w);
    const QPoint from = w->pos();
    ovr::test::ChooseMove(*w);
    QTest::keyClick(w, Qt::Key_Right);
    QTest::keyClick(w, Qt::Key_Right);
    ASSERT_EQ(QWidget::mouseGrabber(), w) << "not in a keyboard move";
    ovr::test::PressCtrlF4(w);
    EXPECT_EQ(s.Reg64WinOpen, VbTrue);
    EXPECT_EQ(QWidget::mouseGrabber(), w);
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_GT(w->x(), from.x());
    ovr::test::PressCtrlF4(w);
    EXPECT_EQ(s.Reg64WinOpen, VbFalse);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// A move from the keyboard is modal: only its own keys act, and no request
// for a context menu does anything; Enter keeps the window's new place,
// Escape puts it back.
TEST_F(FrameWindowsTest, AKeyboardMoveTakesOnlyItsOwnKeys) {
    OvbState& s = ShowWithReg64OpenWhole();
    ovr::test::ExpectAKeyboardMoveTakesOnlyItsOwnKeys(*frame->mdiArea(), *s.Reg64Win->subWindow());
    EXPECT_EQ(s.Reg64WinOpen, VbTrue);
    EXPECT_EQ(s.Reg16WinOpen, VbTrue);
}

// A move chosen in the system menu with the pointer (a click on Move, a
// press on the icon let go on Move, or its key with the pointer resting on
// Move, over the window's contents) works as one chosen with its key at the
// icon: the arrows move the window and the pointer with it, the window
// follows the pointer, and Enter, Escape and a click end it.
TEST_F(FrameWindowsTest, AMoveWorksHoweverItWasChosen) {
    OvbState& s = ShowWithReg64OpenWhole();
    ovr::test::ExpectAMoveWorksHoweverChosen(*s.Reg64Win->subWindow());
    EXPECT_EQ(s.Reg64WinOpen, VbTrue);
}

// Whatever shows a box, closes a window or takes the focus elsewhere first
// ends a move from the keyboard, with the window where it stands: the exit
// question of a close request on the frame (the window manager's Alt+F4)
// comes up with nothing holding the pointer, and so does a message box; a
// window that the program brings forward or hides, a click, or the focus
// given elsewhere ends the move too.
TEST_F(FrameWindowsTest, WhatEndsAKeyboardMove) {
    using ovr::test::ExpectItEndsAKeyboardMove;
    OvbState& s = ShowWithReg64OpenWhole();
    QMdiSubWindow* w = s.Reg64Win->subWindow();
    QMdiArea* area = frame->mdiArea();
    ExpectItEndsAKeyboardMove(*w, "a close request on the frame", [&] {
        const qsizetype before = asked.size();
        QWidget* heldAtTheQuestion = w;
        answer = [&](OvbMsgBox&) {
            heldAtTheQuestion = QWidget::mouseGrabber();
            return false;
        };
        frame->close();
        EXPECT_EQ(asked.size(), before + 1);
        EXPECT_EQ(heldAtTheQuestion, nullptr);
        EXPECT_TRUE(frame->isVisible());
    });
    ExpectItEndsAKeyboardMove(*w, "a message box", [&] {
        ovr::FixedMessageBox box(QMessageBox::Information, frame->windowTitle(), QStringLiteral("x"),
                                 QMessageBox::Ok, frame.get());
        box.show();
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        box.hide();
    });
    ExpectItEndsAKeyboardMove(*w, "another window brought forward", [&] {
        s.Reg16Win->focusForm();
        EXPECT_EQ(area->activeSubWindow(), s.Reg16Win->subWindow());
    });
    s.Reg64Win->focusForm();
    ExpectItEndsAKeyboardMove(*w, "the window hidden", [&] {
        s.Reg64Win->hideForm();
        EXPECT_FALSE(w->isVisible());
    });
    s.Reg64Win->showForm();
    s.Reg64Win->focusForm();
    ASSERT_EQ(area->activeSubWindow(), w);
    ExpectItEndsAKeyboardMove(
        *w, "a click",
        [&] {
            ovr::test::ClickAt(*w, ovr::test::QuietContentPoint(*w));
            EXPECT_EQ(area->activeSubWindow(), w);
        },
        ovr::test::Pointer::Moves);
    QWidget* button = frame->WinSW[5];
    s.Reg64Win->setTopLeft(0, 0);
    ExpectItEndsAKeyboardMove(*w, "the focus given elsewhere", [&] {
        button->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), button);
    });
    EXPECT_EQ(s.Reg64WinOpen, VbTrue);
}

// Alt+F4 typed right after the key that shuts a window's system menu (a
// move chosen there among them), which comes to the program where the menu
// still held the keyboard, asks the exit question as the window manager's
// Alt+F4 does, with nothing holding the pointer; answered No, the program
// runs on, and Ctrl+F4 closes the window.
TEST_F(FrameWindowsTest, AltF4TypedRightAfterTheSystemMenuAsksTheExitQuestion) {
    OvbState& s = ShowWithReg64OpenWhole();
    for (const ovr::test::TypedAfterTheSystemMenu& typed : ovr::test::TypedAfterTheSystemMenuThenAltF4()) {
        SCOPED_TRACE(typed.what);
        frame->WinSW_Click(4);
        s.Reg64Win->setTopLeft(0, 0);
        QMdiSubWindow* w = s.Reg64Win->subWindow();
        ASSERT_EQ(frame->mdiArea()->activeSubWindow(), w);
        const qsizetype before = asked.size();
        QWidget* heldAtTheQuestion = w;
        answer = [&](OvbMsgBox&) {
            heldAtTheQuestion = QWidget::mouseGrabber();
            return false;
        };
        ASSERT_TRUE(ovr::test::OpenSystemMenuAtTheIcon(*w)) << "the icon opened no menu";
        ovr::test::TypeAtTheSystemMenu(*w, typed.keys);
        EXPECT_EQ(asked.size(), before + 1) << "no exit question";
        EXPECT_EQ(heldAtTheQuestion, nullptr);
        EXPECT_TRUE(frame->isVisible());
        // The box gone, the window manager gives the frame the focus back.
        frame->activateWindow();
        QApplication::processEvents();
        ovr::test::TypeAtTheFrame(*frame, {Qt::CTRL | Qt::Key_F4});
        EXPECT_EQ(s.Reg64WinOpen, VbFalse);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
}

// A click in a window's contents goes to the contents, never to the title
// bar's system menu.
TEST_F(FrameWindowsTest, ContentClicksLeaveTheSystemMenuShut) {
    OvbState& s = ShowWithReg64OpenWhole();
    ovr::test::ExpectContentClicksLeaveTheSystemMenuShut(*s.Reg64Win->subWindow());
    EXPECT_EQ(s.Reg64WinOpen, VbTrue);
}

TEST_F(FrameWindowsTest, NothingReadsTheBoardAfterTheCloseWithMailWindowsOpen) {
    Start();
    frame->WinSW_Click(4);
    frame->WinSW_Click(5);
    frame->WinSW_Click(6);
    frame->Timer1.start();
    answer = [](OvbMsgBox&) { return true; };
    Integer cancel = 0;
    EXPECT_THROW(frame->Form_QueryUnload(cancel), ProgramEnded);
    for (const auto& w : Ovb().MailWin) EXPECT_FALSE(w && w->timer().isActive());
    const auto closes = CallsOf("OvbCloseHandle");
    ASSERT_EQ(closes.size(), 1u);
    Wait(400);
    EXPECT_EQ(CallLines().back(), closes[0]);
}

}  // namespace
}  // namespace ovb::test

// Window opening and closing: the switches, their colours, the window
// arrays, Tags and places, the panel, the register summary, the connection
// diagrams, close-all and the restart.
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

#include "FixedMessageBox.h"
#include "FrameFixture.h"
#include "MdiChecks.h"
#include "GmWin_ORG.h"
#include "Mail_ORG.h"
#include "Navi.h"
#include "Reg16_ORG.h"
#include "Reg64_ORG.h"

using namespace ovr;
using namespace ovr::test;

namespace {

class Windows : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ASSERT_TRUE(Start(NoWindowSettings()));
        frame->Timer1.stop();
    }
    // The frame shown and active with station 1's primary GM window and
    // then its 16-bit register window open (the active child window).
    void ShowWithGmAndReg16Open() {
        ShowActive();
        frame->Open_GMPW(1);
        frame->Open_Reg16(1);
    }
    void ShowActive() {
        frame->show();
        frame->activateWindow();
        QApplication::processEvents();
    }
    static std::uint32_t Closed(int n) { return Sim().WinBackColor[n]; }
    static std::uint32_t Dark(int n) { return Sim().WinBackColor[n] - 0x303030u; }
    static std::uint32_t SwColour(int n, int kind) { return Sim().WinSWColor[WinSwIndex(n, kind)]; }
    QMdiSubWindow* Active() const { return frame->mdiArea()->activeSubWindow(); }
    void Click(QWidget* w) {
        const QPointF at(3, 3);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }
};

// The window of a switch, its flag and its Tag.
struct Slot {
    MdiForm* form;
    Flag open;
    QString tag;
};

Slot SlotOf(int n, int kind) {
    SimState& s = Sim();
    switch (kind) {
    case 1: return {s.GmWin[n][0], s.GmWinOpen[n][0], s.GmWin[n][0] ? s.GmWin[n][0]->Tag() : QString()};
    case 2: return {s.GmWin[n][1], s.GmWinOpen[n][1], s.GmWin[n][1] ? s.GmWin[n][1]->Tag() : QString()};
    case 3: return {s.Reg16Win[n], s.Reg16WinOpen[n], s.Reg16Win[n] ? s.Reg16Win[n]->Tag() : QString()};
    case 4: return {s.Reg64Win[n], s.Reg64WinOpen[n], s.Reg64Win[n] ? s.Reg64Win[n]->Tag() : QString()};
    default: return {s.MailWin[n][0], s.MailWinOpen[n][0], s.MailWin[n][0] ? s.MailWin[n][0]->Tag() : QString()};
    }
}

void Unload(int n, int kind) {
    SimState& s = Sim();
    Integer cancel = 0;
    switch (kind) {
    case 1: s.GmWin[n][0]->Form_Unload(cancel); break;
    case 2: s.GmWin[n][1]->Form_Unload(cancel); break;
    case 3: s.Reg16Win[n]->Form_Unload(cancel); break;
    case 4: s.Reg64Win[n]->Form_Unload(cancel); break;
    default: s.MailWin[n][0]->Form_Unload(cancel); break;
    }
}

struct OpenCase {
    int n, kind;
    const char* tag;
};

class OpenOne : public Windows, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenOne, SwitchOpensPlacesAndDarkensThenCloseRestores) {
    const OpenCase c = GetParam();
    MdiForm* old = SlotOf(c.n, c.kind).form;
    frame->WinSW_Click(WinSwIndex(c.n, c.kind));
    Slot s = SlotOf(c.n, c.kind);
    ASSERT_TRUE(s.form);
    EXPECT_NE(s.form, old);  // a new object
    EXPECT_EQ(s.open, -1);
    EXPECT_EQ(s.tag, QString::fromLatin1(c.tag));
    EXPECT_TRUE(s.form->isFormShown());
    EXPECT_EQ(Active(), s.form->subWindow());
    EXPECT_EQ(SwColour(c.n, c.kind), Dark(c.n));
    EXPECT_EQ(frame->WinSW(WinSwIndex(c.n, c.kind))->backColor(), Dark(c.n));

    // Where it stands.
    const int n = c.n;
    int top = 0, left = 0;
    const int panelW = Hard::OuterWidth;
    switch (c.kind) {
    case 1: top = 133; left = 476 * (n - 1); break;
    case 2: top = 326; left = 476 * (n - 1); break;
    case 3: top = 0; left = panelW + (n - 1) * s.form->outerWidth(); break;
    case 4: {
        Reg16_ORG probe;
        probe.setTag("1");
        top = (probe.outerHeight() - 4) + (n - 1) * (s.form->outerHeight() - 4);
        left = panelW;
        break;
    }
    default: top = 60 + 43 * (n - 1); left = 210 * (n - 1); break;
    }
    EXPECT_EQ(s.form->formTop(), top);
    EXPECT_EQ(s.form->formLeft(), left);

    // A second click only brings it to the front.
    frame->Open_GMPW(n == 1 ? 2 : 1);
    frame->WinSW_Click(WinSwIndex(c.n, c.kind));
    EXPECT_EQ(SlotOf(c.n, c.kind).form, s.form);
    EXPECT_EQ(Active(), s.form->subWindow());
    EXPECT_EQ(SwColour(c.n, c.kind), Dark(c.n));

    // Its own close restores the switch and the caption is printed again.
    Unload(c.n, c.kind);
    EXPECT_EQ(SlotOf(c.n, c.kind).open, 0);
    EXPECT_EQ(SwColour(c.n, c.kind), Closed(c.n));
    EXPECT_EQ(frame->WinSW(WinSwIndex(c.n, c.kind))->backColor(), Closed(c.n));
    EXPECT_FALSE(frame->WinSW(WinSwIndex(c.n, c.kind))->printed().isEmpty());
    // The object stays until the next opening replaces it.
    EXPECT_EQ(SlotOf(c.n, c.kind).form, s.form);
    frame->WinSW_Click(WinSwIndex(c.n, c.kind));
    EXPECT_NE(SlotOf(c.n, c.kind).form, s.form);
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, OpenOne,
    ::testing::Values(OpenCase{1, 1, "10"}, OpenCase{2, 1, "20"}, OpenCase{3, 1, "30"}, OpenCase{1, 2, "11"},
                      OpenCase{3, 2, "31"}, OpenCase{1, 3, "1"}, OpenCase{2, 3, "2"}, OpenCase{3, 3, "3"},
                      OpenCase{1, 4, "1"}, OpenCase{2, 4, "2"}, OpenCase{3, 4, "3"}, OpenCase{1, 5, "10"},
                      OpenCase{3, 5, "30"}));

// The title-bar buttons of every child window: a close box on each; a
// minimise button on the GM windows alone; no maximise button anywhere.
TEST_F(Windows, EveryChildWindowHasTheTitleBarButtonsOfItsDesign) {
    for (int i = 0; i < 21; ++i) frame->WinSW_Click(i);
    frame->HardSW_Click();
    frame->RegHintSW_Click();
    Integer one = 1;
    Hard_B_ZRT57_DblClick(one);
    SimState& s = Sim();
    struct Case {
        std::string name;
        MdiForm* form;
        bool minimise;
    };
    std::vector<Case> cases = {{"panel", &HardForm(), false},
                               {"summary", &RegHintForm(), false},
                               {"diagram", &MemoKairoForm(), false}};
    for (int n = 1; n <= 3; ++n) {
        const std::string st = std::to_string(n);
        cases.push_back({"GMPW " + st, s.GmWin[n][0], true});
        cases.push_back({"GMSW " + st, s.GmWin[n][1], true});
        cases.push_back({"Reg16 " + st, s.Reg16Win[n], false});
        cases.push_back({"Reg64 " + st, s.Reg64Win[n], false});
        for (int k = 0; k < 3; ++k) cases.push_back({"mail " + st + std::to_string(k), s.MailWin[n][k], false});
    }
    for (const Case& c : cases) {
        ASSERT_TRUE(c.form && c.form->isFormShown()) << c.name;
        const Qt::WindowFlags f = c.form->subWindow()->windowFlags();
        EXPECT_TRUE(f & Qt::WindowSystemMenuHint) << c.name << ": close box";
        EXPECT_EQ(bool(f & Qt::WindowMinimizeButtonHint), c.minimise) << c.name << ": minimise";
        EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint) << c.name << ": maximise";
        // The system menu offers no more than the title bar does.
        EXPECT_EQ(SystemMenuOffers(*c.form->subWindow()), ExpectedSystemMenu(c.minimise)) << c.name;
    }
}

// Ctrl+F4, the key the system menu names for Close, closes the active child
// window through its own unload, with the focus in that window (also after
// its menu was open) or anywhere else in the frame; with no window left it
// does nothing.
TEST_F(Windows, CtrlF4ClosesTheActiveWindow) {
    ShowWithGmAndReg16Open();
    SimState& s = Sim();
    ASSERT_EQ(Active(), s.Reg16Win[1]->subWindow());
    // Read off its system menu first, as a user would.
    EXPECT_EQ(SystemMenuOffers(*s.Reg16Win[1]->subWindow()), ExpectedSystemMenu(false));
    EXPECT_EQ(CtrlF4Shortcuts(*frame), 1);
    PressCtrlF4(s.Reg16Win[1]);
    EXPECT_EQ(s.Reg16WinOpen[1], VbFalse);
    EXPECT_FALSE(s.Reg16Win[1]->isFormShown());
    EXPECT_EQ(SwColour(1, 3), Closed(1));
    ASSERT_EQ(Active(), s.GmWin[1][0]->subWindow());
    // The focus on a switch of the frame's bar.
    PressCtrlF4(frame->WinSW(WinSwIndex(2, 0)));
    EXPECT_EQ(s.GmWinOpen[1][0], VbFalse);
    EXPECT_FALSE(s.GmWin[1][0]->isFormShown());
    PressCtrlF4(frame->WinSW(WinSwIndex(2, 0)));
    EXPECT_EQ(s.GmWinOpen[1][0], VbFalse);
}

// Ctrl+F4 during a move from the keyboard does nothing, as the close box
// cannot be clicked then; once the move has ended with Enter, it closes the
// window, and nothing holds the pointer any longer.
TEST_F(Windows, CtrlF4DuringAKeyboardMoveDoesNothing) {
    ShowActive();
    frame->Open_Reg16(1);
    SimState& s = Sim();
    QMdiSubWindow* w = s.Reg16Win[1]->subWindow();
    ASSERT_EQ(Active(), w);
    const QPoint from = w->pos();
    ChooseMove(*w);
    QTest::keyClick(w, Qt::Key_Right);
    QTest::keyClick(w, Qt::Key_Right);
    ASSERT_EQ(QWidget::mouseGrabber(), w) << "not in a keyboard move";
    PressCtrlF4(w);
    EXPECT_EQ(s.Reg16WinOpen[1], VbTrue);
    EXPECT_TRUE(s.Reg16Win[1]->isFormShown());
    EXPECT_EQ(QWidget::mouseGrabber(), w);
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_GT(w->x(), from.x());
    PressCtrlF4(w);
    EXPECT_EQ(s.Reg16WinOpen[1], VbFalse);
    EXPECT_FALSE(s.Reg16Win[1]->isFormShown());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// A move from the keyboard is modal: only its own keys act, and no request
// for a context menu does anything; Enter keeps the window's new place,
// Escape puts it back.
TEST_F(Windows, AKeyboardMoveTakesOnlyItsOwnKeys) {
    ShowWithGmAndReg16Open();
    ExpectAKeyboardMoveTakesOnlyItsOwnKeys(*frame->mdiArea(), *Sim().Reg16Win[1]->subWindow());
    EXPECT_EQ(Sim().Reg16WinOpen[1], VbTrue);
    EXPECT_EQ(Sim().GmWinOpen[1][0], VbTrue);
}

// A move chosen in the system menu with the pointer (a click on Move, a
// press on the icon let go on Move, or its key with the pointer resting on
// Move, over the window's contents) works as one chosen with its key at the
// icon: the arrows move the window and the pointer with it, the window
// follows the pointer, and Enter, Escape and a click end it.
TEST_F(Windows, AMoveWorksHoweverItWasChosen) {
    ShowWithGmAndReg16Open();
    ExpectAMoveWorksHoweverChosen(*Sim().Reg16Win[1]->subWindow());
    EXPECT_EQ(Sim().Reg16WinOpen[1], VbTrue);
}

// Escape puts the window back at its place in the area, also when the move
// scrolled the area (the frame's area scrolls; the editor's has no scroll
// bars).
TEST_F(Windows, EscapePutsBackAWindowWhoseMoveScrolledTheArea) {
    ShowWithGmAndReg16Open();
    ExpectEscapePutsBackAWindowThatScrolledTheArea(*frame->mdiArea(), *Sim().Reg16Win[1]->subWindow());
}

// The area takes no keys: the arrows and the page keys that a window's
// contents leave alone (the register window's, for one) do not scroll the
// area and every window in it, whether the focus is in a window or on the
// area itself.
TEST_F(Windows, TheAreaTakesNoKeys) {
    ShowWithGmAndReg16Open();
    QMdiArea& area = *frame->mdiArea();
    QMdiSubWindow* w = Sim().Reg16Win[1]->subWindow();
    w->move(area.viewport()->width() - w->width() / 2, area.viewport()->height() - w->height() / 2);
    QCoreApplication::processEvents();
    ASSERT_GT(area.horizontalScrollBar()->maximum(), 0) << "the window reaches no farther than the area";
    ASSERT_GT(area.verticalScrollBar()->maximum(), 0);
    Sim().Reg16Win[1]->focusForm();
    QCoreApplication::processEvents();
    for (QWidget* focus : {QApplication::focusWidget(), static_cast<QWidget*>(&area)}) {
        ASSERT_TRUE(focus);
        SCOPED_TRACE(focus->metaObject()->className());
        focus->setFocus();
        for (const int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End}) {
            SCOPED_TRACE(key);
            area.horizontalScrollBar()->setValue(0);
            area.verticalScrollBar()->setValue(0);
            QTest::keyClick(focus, static_cast<Qt::Key>(key));
            EXPECT_EQ(area.horizontalScrollBar()->value(), 0);
            EXPECT_EQ(area.verticalScrollBar()->value(), 0);
        }
    }
}

// Alt+F4 typed right after the key that shuts a window's system menu (a
// move chosen there among them), which comes to the program where the menu
// still held the keyboard, asks the exit question as the window manager's
// Alt+F4 does, with nothing holding the pointer; answered No, the program
// runs on, and Ctrl+F4 closes the window.
TEST_F(Windows, AltF4TypedRightAfterTheSystemMenuAsksTheExitQuestion) {
    ShowWithGmAndReg16Open();
    SimState& s = Sim();
    int questions = 0;
    QWidget* heldAtTheQuestion = nullptr;
    BaseBoard::MessageBoxHook = [&](QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons) {
        ++questions;
        heldAtTheQuestion = QWidget::mouseGrabber();
        return QMessageBox::No;
    };
    for (const TypedAfterTheSystemMenu& typed : TypedAfterTheSystemMenuThenAltF4()) {
        SCOPED_TRACE(typed.what);
        frame->Open_Reg16(1);
        QMdiSubWindow* w = s.Reg16Win[1]->subWindow();
        ASSERT_EQ(Active(), w);
        questions = 0;
        heldAtTheQuestion = w;
        ASSERT_TRUE(OpenSystemMenuAtTheIcon(*w)) << "the icon opened no menu";
        TypeAtTheSystemMenu(*w, typed.keys);
        EXPECT_EQ(questions, 1) << "no exit question";
        EXPECT_EQ(heldAtTheQuestion, nullptr);
        EXPECT_TRUE(frame->isVisible());
        TypeAtTheFrame(*frame, {Qt::CTRL | Qt::Key_F4});
        EXPECT_EQ(s.Reg16WinOpen[1], VbFalse);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
}

// Whatever shows a box, closes a window or takes the focus elsewhere first
// ends a move from the keyboard, with the window where it stands: the
// question of a close request on the frame (the window manager's Alt+F4)
// comes up with nothing holding the pointer, and so does a message box; a
// window that the program brings forward or hides, a click, or the focus
// given elsewhere ends the move too.
TEST_F(Windows, WhatEndsAKeyboardMove) {
    ShowWithGmAndReg16Open();
    SimState& s = Sim();
    QMdiSubWindow* w = s.Reg16Win[1]->subWindow();
    QMdiSubWindow* other = s.GmWin[1][0]->subWindow();

    ExpectItEndsAKeyboardMove(*w, "a close request on the frame", [&] {
        QWidget* heldAtTheQuestion = w;
        BaseBoard::MessageBoxHook = [&](QMessageBox::Icon, const QString&, const QString&,
                                        QMessageBox::StandardButtons) {
            heldAtTheQuestion = QWidget::mouseGrabber();
            return QMessageBox::No;
        };
        frame->close();
        EXPECT_EQ(heldAtTheQuestion, nullptr);
        EXPECT_TRUE(frame->isVisible());
    });
    ExpectItEndsAKeyboardMove(*w, "a message box", [&] {
        FixedMessageBox box(QMessageBox::Information, frame->windowTitle(), QStringLiteral("x"), QMessageBox::Ok,
                            frame.get());
        box.show();
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        box.hide();
    });
    ExpectItEndsAKeyboardMove(*w, "another window brought forward", [&] {
        s.GmWin[1][0]->focusForm();
        EXPECT_EQ(Active(), other);
    });
    frame->Open_Reg16(1);
    ExpectItEndsAKeyboardMove(*w, "the window hidden", [&] {
        s.Reg16Win[1]->hideForm();
        EXPECT_FALSE(w->isVisible());
    });
    s.Reg16Win[1]->showForm();
    frame->Open_Reg16(1);
    ASSERT_EQ(Active(), w);
    ExpectItEndsAKeyboardMove(
        *w, "a click",
        [&] {
            ClickAt(*w, QuietContentPoint(*w));
            EXPECT_EQ(Active(), w);
        },
        Pointer::Moves);
    QWidget* button = frame->WinSW(WinSwIndex(2, 0));
    ExpectItEndsAKeyboardMove(*w, "the focus given elsewhere", [&] {
        button->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), button);
    });
}

// A click in a window's contents goes to the contents, never to the title
// bar's system menu.
TEST_F(Windows, ContentClicksLeaveTheSystemMenuShut) {
    ShowActive();
    frame->Open_Reg16(1);
    ExpectContentClicksLeaveTheSystemMenuShut(*Sim().Reg16Win[1]->subWindow());
    EXPECT_EQ(Sim().Reg16WinOpen[1], VbTrue);
}

// A form and its sub-window go together, whichever is deleted: a form made
// for a moment and deleted on its own takes its sub-window with it, and a
// sub-window deleted takes its form, once.
TEST_F(Windows, AFormAndItsSubWindowGoTogether) {
    QPointer<QMdiSubWindow> sub;
    {
        Reg16_ORG probe;
        probe.setTag("1");
        sub = probe.subWindow();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());

    QPointer<MdiForm> form = new Reg16_ORG;
    sub = form->subWindow();
    delete sub.data();
    EXPECT_TRUE(form.isNull());
}

// A switch brings its open window back into view, also from its minimised
// state; so does the station's title switch.
TEST_F(Windows, ASwitchRestoresAMinimisedWindow) {
    frame->Open_GMPW(1);
    frame->Open_GMSW(1);
    QMdiSubWindow* primary = Sim().GmWin[1][0]->subWindow();
    QMdiSubWindow* secondary = Sim().GmWin[1][1]->subWindow();
    primary->showMinimized();
    frame->WinSW_Click(WinSwIndex(1, 1));
    EXPECT_FALSE(primary->isMinimized());
    EXPECT_TRUE(primary->isVisible());
    EXPECT_EQ(Active(), primary);

    primary->showMinimized();
    secondary->showMinimized();
    frame->WinSW_Click(WinSwIndex(1, 0));
    EXPECT_FALSE(primary->isMinimized());
    EXPECT_FALSE(secondary->isMinimized());
    EXPECT_EQ(Active(), primary);
}

// Closing the active child window activates the one that lay just below it;
// the others keep their stacking order. Started on the shipped settings with
// the register summary, closed from the top down (the summary first, the
// panel and the diagram somewhere below).
TEST_F(Windows, ClosingTheActiveWindowActivatesTheOneJustBelowIt) {
    frame.reset();
    PumpDeferredDeletes();
    ResetSim();
    DefSetBufT d = ShippedSettings();
    d.OpenHint = -1;
    ASSERT_TRUE(Start(d));
    frame->Timer1.stop();
    QMdiArea* area = frame->mdiArea();
    // The user brings the summary to the front.
    RegHintForm().focusForm();
    QList<QMdiSubWindow*> stack = ShownBottomUp(*area);
    ASSERT_GE(stack.size(), 5);
    ASSERT_EQ(stack.back(), RegHintForm().subWindow());
    ASSERT_EQ(Active(), stack.back());
    while (stack.size() > 1) {
        QMdiSubWindow* top = stack.takeLast();
        const QString name = top->windowTitle();
        top->close();
        ASSERT_FALSE(top->isVisible()) << name.toStdString();
        EXPECT_EQ(ShownBottomUp(*area), stack) << "after closing " << name.toStdString();
        EXPECT_EQ(Active(), stack.back()) << "after closing " << name.toStdString();
    }
}

// A window that is not the active one closes without changing which is.
TEST_F(Windows, ClosingAnotherWindowLeavesTheActiveOne) {
    frame->Open_GMPW(1);
    frame->Open_GMPW(2);
    frame->Open_GMPW(3);
    QMdiSubWindow* active = Active();
    ASSERT_EQ(active, Sim().GmWin[3][0]->subWindow());
    Sim().GmWin[1][0]->subWindow()->close();
    EXPECT_EQ(Active(), active);
}

TEST_F(Windows, ReceiveSwitchOpensBothAndStaysDarkUntilBothClose) {
    frame->WinSW_Click(WinSwIndex(2, 6));
    SimState& s = Sim();
    ASSERT_EQ(s.MailWinOpen[2][1], -1);
    ASSERT_EQ(s.MailWinOpen[2][2], -1);
    EXPECT_EQ(s.MailWin[2][1]->Tag(), "21");
    EXPECT_EQ(s.MailWin[2][2]->Tag(), "22");
    EXPECT_EQ(s.MailWin[2][1]->formTop(), 420);
    EXPECT_EQ(s.MailWin[2][2]->formTop(), 580);
    EXPECT_EQ(s.MailWin[2][2]->formLeft(), 210);
    EXPECT_EQ(Active(), s.MailWin[2][2]->subWindow());
    EXPECT_EQ(SwColour(2, 6), Dark(2));

    Integer cancel = 0;
    s.MailWin[2][2]->Form_Unload(cancel);
    EXPECT_EQ(SwColour(2, 6), Dark(2));
    // MRB0 open, MRB1 closed: only MRB1 opens, the switch is not darkened again.
    QPointer<Mail_ORG> mrb0 = s.MailWin[2][1];
    frame->WinSW_Click(WinSwIndex(2, 6));
    EXPECT_EQ(s.MailWin[2][1], mrb0);
    EXPECT_EQ(s.MailWinOpen[2][2], -1);
    EXPECT_EQ(s.MailWin[2][2]->formTop(), 580);
    EXPECT_EQ(Active(), s.MailWin[2][2]->subWindow());
    EXPECT_EQ(SwColour(2, 6), Dark(2));

    s.MailWin[2][1]->Form_Unload(cancel);
    EXPECT_EQ(SwColour(2, 6), Dark(2));
    s.MailWin[2][2]->Form_Unload(cancel);
    EXPECT_EQ(SwColour(2, 6), Closed(2));
}

TEST_F(Windows, TitleSwitchBringsTheStationsWindowsForwardPrimaryLast) {
    QMdiSubWindow* before = Active();
    frame->WinSW_Click(WinSwIndex(1, 0));  // nothing open: nothing happens
    EXPECT_EQ(Active(), before);
    for (int kind = 1; kind <= 5; ++kind) frame->WinSW_Click(WinSwIndex(1, kind));
    frame->WinSW_Click(WinSwIndex(2, 1));
    ASSERT_EQ(Active(), Sim().GmWin[2][0]->subWindow());
    frame->WinSW_Click(WinSwIndex(1, 0));
    EXPECT_EQ(Active(), Sim().GmWin[1][0]->subWindow());
    Integer cancel = 0;
    Sim().GmWin[1][0]->Form_Unload(cancel);
    frame->WinSW_Click(WinSwIndex(2, 1));
    frame->WinSW_Click(WinSwIndex(1, 0));
    EXPECT_EQ(Active(), Sim().GmWin[1][1]->subWindow());
}

TEST_F(Windows, AllCloseLeavesPanelDiagramsAndSummary) {
    for (int i = 0; i < 21; ++i) frame->WinSW_Click(i);
    frame->HardSW_Click();
    frame->RegHintSW_Click();
    Integer one = 1;
    Hard_B_ZRT57_DblClick(one);
    frame->AllWinClose_Click();
    SimState& s = Sim();
    for (int n = 1; n <= 3; ++n) {
        for (int kind = 0; kind < 7; ++kind) EXPECT_EQ(SwColour(n, kind), Closed(n)) << n << kind;
        EXPECT_EQ(s.GmWinOpen[n][0] | s.GmWinOpen[n][1] | s.Reg16WinOpen[n] | s.Reg64WinOpen[n] |
                      s.MailWinOpen[n][0] | s.MailWinOpen[n][1] | s.MailWinOpen[n][2],
                  0);
        // The objects stay in the arrays.
        EXPECT_TRUE(s.GmWin[n][0]);
    }
    EXPECT_EQ(s.HardOpen, -1);
    EXPECT_EQ(s.RegHintOpen, -1);
    EXPECT_EQ(s.MemoKairoOpen, -1);
    EXPECT_TRUE(HardForm().isFormShown());
}

TEST_F(Windows, SwitchColoursAreAbsolute) {
    // Whatever a switch held, opening and closing leave exact values.
    Sim().WinSWColor[WinSwIndex(1, 1)] = 0x000000;
    frame->Open_GMPW(1);
    EXPECT_EQ(SwColour(1, 1), Dark(1));
    Integer cancel = 0;
    Sim().GmWin[1][0]->Form_Unload(cancel);
    Sim().GmWin[1][0]->Form_Unload(cancel);  // a second close changes nothing
    EXPECT_EQ(SwColour(1, 1), Closed(1));
    frame->Open_GMPW(1);
    frame->Open_GMPW(1);
    EXPECT_EQ(SwColour(1, 1), Dark(1));
    // The summary's switch likewise.
    Sim().RegHintSWColor = 0x123456;
    frame->RegHintSW_Click();
    EXPECT_EQ(Sim().RegHintSWColor, 0x90CFCFu);
    EXPECT_EQ(frame->RegHintSW()->backColor(), 0x90CFCFu);
    RegHintForm().Form_Unload(cancel);
    EXPECT_EQ(frame->RegHintSW()->backColor(), 0xC0FFFFu);
}

TEST_F(Windows, PanelSwitchShowsFocusesAndItsCloseRestores) {
    frame->HardSW_Click();
    SimState& s = Sim();
    EXPECT_EQ(s.HardOpen, -1);
    EXPECT_EQ(frame->HardSW()->backColor(), 0x9000u);
    Hard* panel = &HardForm();
    EXPECT_TRUE(panel->isFormShown());
    EXPECT_EQ(panel->formTop(), 0);
    EXPECT_EQ(panel->formLeft(), 0);
    EXPECT_EQ(panel->outerWidth(), 506);
    EXPECT_EQ(panel->outerHeight(), 877);
    frame->Open_GMPW(1);
    frame->HardSW_Click();
    EXPECT_EQ(Active(), panel->subWindow());
    // The user closes it: closed colour; the same panel opens again at (0, 0).
    panel->subWindow()->close();
    EXPECT_EQ(s.HardOpen, 0);
    EXPECT_EQ(s.HardSWColor, 0xC000u);
    EXPECT_EQ(frame->HardSW()->backColor(), 0xC000u);
    EXPECT_FALSE(frame->HardSW()->printed().isEmpty());
    EXPECT_FALSE(panel->isFormShown());
    frame->HardSW_Click();
    EXPECT_EQ(&HardForm(), panel);
    EXPECT_TRUE(HardForm().isFormShown());
    EXPECT_EQ(panel->formTop(), 0);
    EXPECT_EQ(panel->formLeft(), 0);
}

TEST_F(Windows, RegisterWindowStandsRightOfAPanelNeverShown) {
    ASSERT_EQ(Sim().HardOpen, 0);
    frame->Open_Reg16(2);
    const Reg16_ORG* w = Sim().Reg16Win[2];
    EXPECT_EQ(w->formLeft(), 506 + w->outerWidth());
    EXPECT_FALSE(HardForm().isFormShown());
}

TEST_F(Windows, SummarySwitchOpensOnItsPage) {
    Sim().HintTab = 5;
    frame->RegHintSW_Click();
    RegHint& hint = RegHintForm();
    EXPECT_EQ(Sim().RegHintOpen, -1);
    EXPECT_EQ(hint.tab(), 5);
    EXPECT_EQ(hint.formTop(), 70);
    EXPECT_EQ(hint.formLeft(), 705);
    EXPECT_TRUE(hint.isFormShown());
    EXPECT_EQ(Active(), hint.subWindow());
}

TEST_F(Windows, ChipDoubleClickSwitchesBetweenTheDiagrams) {
    Integer four = 4;
    Hard_B_ZRT57_DblClick(four);
    EXPECT_EQ(four, 4);
    EXPECT_EQ(Sim().IoKairoOpen, -1);
    EXPECT_TRUE(IoKairoForm().isFormShown());
    EXPECT_EQ(IoKairoForm().formLeft(), 506);
    EXPECT_EQ(IoKairoForm().size(), QSize(756, 865));
    Sim().net.CpuBusWidth[2] = 1;
    Sim().net.CpuBigEndian[2] = -1;
    Integer two = 2;
    Hard_B_ZRT57_DblClick(two);
    EXPECT_EQ(Sim().IoKairoOpen, 0);
    EXPECT_FALSE(IoKairoForm().isFormShown());
    EXPECT_EQ(Sim().MemoKairoOpen, -1);
    EXPECT_EQ(MemoKairoForm().KairoSel, 5);
    EXPECT_EQ(MemoKairoForm().formTop(), 0);
    MemoKairoForm().subWindow()->close();
    EXPECT_EQ(Sim().MemoKairoOpen, 0);
}

TEST_F(Windows, SwitchBarTakesClicksOnlyWhenEnabled) {
    frame->MainSwArea()->setEnabled(false);
    Click(frame->WinSW(WinSwIndex(3, 1)));
    EXPECT_EQ(Sim().GmWinOpen[3][0], 0);
    frame->MainSwArea()->setEnabled(true);
    Click(frame->WinSW(WinSwIndex(3, 1)));
    EXPECT_EQ(Sim().GmWinOpen[3][0], -1);
}

TEST_F(Windows, NavigatorDoubleClickWhileActiveDoesNothing) {
    Sim().NaviActive = -1;
    frame->Navi_DblClick();
    EXPECT_EQ(Sim().NaviActive, -1);
}

TEST_F(Windows, NavigatorButtonBringsBackAMinimisedGuide) {
    SetNaviDataFolder(std::string(OV_DATA_DIR) + "/" + NaviFolderName);
    int lists = 0;
    NaviListModalTestHook = [&](NaviListWindow& w) {
        ++lists;
        w.TITLE->setCurrentRow(0);
        w.NstartSW_Click();
    };
    frame->Navi_DblClick();
    NaviListModalTestHook = nullptr;
    NaviWindow* guide = NaviWindowNow();
    ASSERT_NE(guide, nullptr);
    const int page = (guide->NextSW_Click(), guide->NaviPage);
    guide->showMinimized();
    ASSERT_TRUE(guide->isMinimized());
    // No task bar to find it on: the button shows it again, on its page,
    // and opens no second list.
    frame->Navi_DblClick();
    EXPECT_FALSE(guide->isMinimized());
    EXPECT_EQ(NaviWindowNow(), guide);
    EXPECT_EQ(guide->NaviPage, page);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(Sim().NaviActive, -1);
    guide->NaviEndSW_Click();
    NaviResetForTests();
}

TEST_F(Windows, VersionButtonShowsTheSplashAgain) {
    const int shows = OpningForm().showCount();
    frame->VersionSW_Click();
    EXPECT_EQ(OpningForm().showCount(), shows + 1);
    EXPECT_EQ(OpningForm().Timer1.interval(), 4000);
    EXPECT_EQ(OpningForm().drawCount(), 1);
}

// ---- Restart ---------------------------------------------------------------

TEST_F(Windows, RestartReopensWhatTheSettingsNameAndRunsAgain) {
    frame->TimeScale_Click(1);
    frame->Open_GMSW(1);
    frame->Open_MailSend(2);
    frame->Open_GMPW(3);
    frame->HardSW_Click();
    Integer four = 4;
    Hard_B_ZRT57_DblClick(four);
    DefSetBufT& d = Sim().DefSetBuf;
    d.OpenGmpw[2] = -1;
    d.OpenReg64[1] = -1;
    d.OpneKairo = -1;
    d.KairoCPU = -1;
    // The restart reads no file.
    QFile::remove(QString::fromStdString(SettingsPath()));
    const int shows = OpningForm().showCount();
    frame->System_ReStart();
    SimState& s = Sim();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(OpningForm().showCount(), shows);
    EXPECT_EQ(s.RunMode, 0);
    EXPECT_EQ(frame->TimeScaleColor[0], 0xFFFFu);
    EXPECT_TRUE(frame->Timer1.isActive());
    EXPECT_EQ(frame->Timer1.interval(), 20);
    EXPECT_EQ(s.GmWinOpen[1][1], 0);
    EXPECT_EQ(s.MailWinOpen[2][0], 0);
    EXPECT_EQ(s.GmWinOpen[3][0], 0);
    EXPECT_EQ(s.GmWinOpen[2][0], -1);
    EXPECT_EQ(s.Reg64WinOpen[1], -1);
    EXPECT_EQ(s.HardOpen, 0);
    EXPECT_FALSE(HardForm().isFormShown());
    EXPECT_EQ(s.HardSWColor, 0xC000u);
    EXPECT_EQ(s.IoKairoOpen, 0);
    EXPECT_EQ(s.MemoKairoOpen, -1);
    EXPECT_EQ(SwColour(1, 2), Closed(1));
    EXPECT_EQ(SwColour(2, 1), Dark(2));
    EXPECT_EQ(Active(), s.GmWin[2][0]->subWindow());
}

struct RestartCase {
    bool openBefore;
    Integer setting;
};

class RestartPanelAndSummary : public Windows, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartPanelAndSummary, FollowTheSettings) {
    const RestartCase c = GetParam();
    Sim().HintTab = 3;
    if (c.openBefore) {
        frame->HardSW_Click();
        frame->RegHintSW_Click();
        RegHintForm().setTab(9);
    }
    Sim().DefSetBuf.OpenHard = c.setting;
    Sim().DefSetBuf.OpenHint = c.setting;
    frame->System_ReStart();
    const bool open = c.setting != 0;
    EXPECT_EQ(Sim().HardOpen != 0, open);
    EXPECT_EQ(HardForm().isFormShown(), open);
    EXPECT_EQ(Sim().HardSWColor, open ? 0x9000u : 0xC000u);
    EXPECT_EQ(Sim().RegHintOpen != 0, open);
    EXPECT_EQ(RegHintForm().isFormShown(), open);
    EXPECT_EQ(Sim().RegHintSWColor, open ? 0x90CFCFu : 0xC0FFFFu);
    if (open) {
        EXPECT_EQ(RegHintForm().tab(), c.openBefore ? 9 : 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RestartPanelAndSummary,
                         ::testing::Values(RestartCase{false, -1}, RestartCase{true, 0}, RestartCase{true, -1},
                                           RestartCase{false, 0}));

TEST_F(Windows, RestartThroughTheSharedEntry) {
    frame->TimeScale_Click(3);
    BaseBoard_System_ReStart();
    EXPECT_EQ(Sim().RunMode, 0);
}

// ---- The bars ----------------------------------------------------------------

TEST_F(Windows, BarsStandWhereTheLayoutPutsThem) {
    EXPECT_EQ(frame->ToolBox()->height(), 23);
    EXPECT_EQ(frame->MainSwArea()->height(), 44);
    EXPECT_EQ(frame->MainSwArea()->y(), 23);
    EXPECT_EQ(frame->HardSW()->geometry(), QRect(0, 0, 50, 43));
    EXPECT_EQ(frame->RegHintSW()->geometry(), QRect(900, 0, 60, 43));
    for (int n = 1; n <= 3; ++n) {
        const int x0 = 60 + 280 * (n - 1);
        EXPECT_EQ(frame->WinSW(WinSwIndex(n, 0))->geometry(), QRect(x0, 0, 169, 20));
        EXPECT_EQ(frame->WinSW(WinSwIndex(n, 2))->geometry(), QRect(x0 + 45, 21, 34, 22));
        EXPECT_EQ(frame->WinSW(WinSwIndex(n, 6))->geometry(), QRect(x0 + 215, 0, 54, 44));
        EXPECT_EQ(frame->WinSW(WinSwIndex(n, 0))->printed().value(0).text,
                  QString::fromUtf8("MEM-Mode Ｎｏ．") + QChar(0xFF10 + n));
        EXPECT_FALSE(frame->WinSW(WinSwIndex(n, 2))->font().bold());
        EXPECT_TRUE(frame->WinSW(WinSwIndex(n, 1))->font().bold());
    }
    EXPECT_EQ(frame->WinSW(WinSwIndex(2, 3))->toolTip(),
              QString::fromUtf8(" Ｎｏ．２\u3000ZER５７内部の１６ビット構成レジスタの表示と書換え "));
    const int w = frame->TimeScale(3)->textWidth(" Slow ");
    EXPECT_EQ(frame->TimeScale(0)->geometry(), QRect(121, 0, w, 22));
    EXPECT_EQ(frame->TimeScale(2)->geometry(), QRect(123 + 2 * w, 0, w, 22));
    EXPECT_EQ(frame->TimeScale(3)->width(), frame->TimeScale(3)->textWidth(" 1-Time "));
    const SwBox* t3 = frame->TimeScale(3);
    EXPECT_EQ(frame->AllWinClose()->x(), t3->x() + t3->width() + 8);
    EXPECT_EQ(frame->Navi()->x(), frame->VersionSW()->x() + frame->VersionSW()->width() + 8);
    EXPECT_EQ(frame->Navi()->width(), frame->Navi()->textWidth(" Navigator "));
    EXPECT_EQ(frame->Navi()->backColor(), 0xC0C0FFu);
    // Captions centred, at whole pixels, 4 px down.
    const auto& p = frame->VersionSW()->printed();
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].text, "Version");
    EXPECT_EQ(p[0].pos.y(), 4);
    EXPECT_EQ(p[0].pos.x(), std::nearbyint(p[0].pos.x()));
    // The running bar's caption, in front of it, through every step.
    SwBox* top = frame->TimeScaleTop();
    EXPECT_EQ(top->geometry(), QRect(0, 0, 120, 22));
    EXPECT_EQ(top->label(), "Simulator Mode");
    EXPECT_EQ(top->labelPlace(), QRect(0, 3, 120, 17));
    frame->ModeBar_Step();
    EXPECT_EQ(frame->Label1(), "Simulator Mode");
}

}  // namespace

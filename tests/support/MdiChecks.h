// What a multiple-document area shows, as the user sees it: the shown child
// windows from the bottom up, and the commands a child's system menu offers;
// and the key that closes the active child, the menu's Move and the pointer,
// used as the user does.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QWindow>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

// A point in a failure message as (x, y).
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }

namespace ovr::test {

inline QList<QMdiSubWindow*> ShownBottomUp(const QMdiArea& area) {
    QList<QMdiSubWindow*> list;
    for (QMdiSubWindow* w : area.subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible()) list << w;
    return list;
}

// The window's system menu opened as the title bar's icon opens it;
// nullptr when it has none.
inline QMenu* OpenSystemMenu(QMdiSubWindow& w) {
    QMenu* menu = w.systemMenu();
    if (!menu) return nullptr;
    menu->popup(w.mapToGlobal(QPoint(0, 0)));
    QCoreApplication::processEvents();
    return menu;
}

// The menu opened, read and closed with Escape: each command as the menu
// shows it, its key (if any) after a tab.
inline QStringList SystemMenuOffers(QMdiSubWindow& w) {
    QStringList offered;
    QMenu* menu = OpenSystemMenu(w);
    if (!menu) return offered;
    for (const QAction* a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        const QString key = a->shortcut().toString(QKeySequence::NativeText);
        offered << (key.isEmpty() ? a->text() : a->text() + QLatin1Char('\t') + key);
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
    return offered;
}

// What the menu should offer, in the programs' language: Move and Close
// (with the key that closes the window), and with a minimise button
// Minimise and Restore.
inline QStringList ExpectedSystemMenu(bool minimiseButton) {
    const QString move = QString::fromUtf8("移動(&M)");
    const QString close = QString::fromUtf8("閉じる(&C)\tCtrl+F4");
    if (!minimiseButton) return {move, close};
    return {QString::fromUtf8("元に戻す(&R)"), move, QString::fromUtf8("最小化(&N)"), close};
}

// The frame's shortcuts for Ctrl+F4: its actions' and its shortcut
// objects'. Two of them in one window would leave the key to neither.
inline int CtrlF4Shortcuts(const QWidget& frame) {
    const QKeySequence key(Qt::CTRL | Qt::Key_F4);
    int n = 0;
    for (const QAction* a : frame.findChildren<QAction*>()) n += a->shortcuts().contains(key);
    for (const QShortcut* s : frame.findChildren<QShortcut*>()) n += s->keys().contains(key);
    return n;
}

// Ctrl+F4 pressed with the focus on the given widget, through the
// application's shortcuts as a key from the keyboard goes.
inline void PressCtrlF4(QWidget* focus) {
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
}

// The middle of the icon on the window's title bar, whose click opens the
// system menu.
inline QPoint SystemMenuIcon(QMdiSubWindow& w) {
    QStyleOptionTitleBar opt;
    opt.initFrom(&w);
    opt.titleBarFlags = w.windowFlags();
    opt.titleBarState = w.windowState();
    opt.subControls = QStyle::SC_All;
    opt.rect = QRect(0, 0, w.width(), w.style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, &w));
    return w.style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarSysMenu, &w).center();
}

// The system menu's Move, chosen by its key as a user does: the window is
// then moved from the keyboard until Enter or Escape. The pointer rests on
// the title bar's icon, where the menu is opened, not where an earlier move
// left it (ChooseMoveBy chooses Move with the pointer on the menu too).
inline void ChooseMove(QMdiSubWindow& w) {
    QCursor::setPos(w.mapToGlobal(SystemMenuIcon(w)));
    QMenu* menu = OpenSystemMenu(w);
    if (!menu) return;
    QTest::keyClick(menu, Qt::Key_M);
    QCoreApplication::processEvents();
}

// The window is being moved from the keyboard: it holds the pointer.
inline bool InKeyboardMove(const QMdiSubWindow& w) { return QWidget::mouseGrabber() == &w; }

// Counts the openings of a menu and shuts each one at once: opened with
// exec, as the sub-window opens its system menu for a context-menu request,
// it would otherwise hold the test in its own event loop.
class MenuOpenings {
public:
    explicit MenuOpenings(QMenu& menu)
        : watch_(QObject::connect(&menu, &QMenu::aboutToShow, &menu, [this, m = &menu] {
              ++count_;
              QMetaObject::invokeMethod(m, [m] { m->close(); }, Qt::QueuedConnection);
          })) {}
    ~MenuOpenings() { QObject::disconnect(watch_); }
    MenuOpenings(const MenuOpenings&) = delete;
    MenuOpenings& operator=(const MenuOpenings&) = delete;
    int count() const { return count_; }

private:
    int count_ = 0;
    QMetaObject::Connection watch_;
};

// The pointer on the frame's window as the window system hands it over: to
// the window that holds it, else to what lies under the point, and with no
// motion on the way there (a quick flick of the mouse, a tablet's pointer).
// Points are in the given widget's coordinates.
inline QPoint OnFrameWindow(QWidget& w, QPoint p) { return w.window()->mapFromGlobal(w.mapToGlobal(p)); }
inline void PointerTo(QWidget& w, QPoint p) {
    QTest::mouseMove(w.window()->windowHandle(), OnFrameWindow(w, p));
}
inline void ClickAt(QWidget& w, QPoint p) {
    QTest::mouseClick(w.window()->windowHandle(), Qt::LeftButton, {}, OnFrameWindow(w, p));
}
inline void DoubleClickAt(QWidget& w, QPoint p) {
    QTest::mouseDClick(w.window()->windowHandle(), Qt::LeftButton, {}, OnFrameWindow(w, p));
}

// A point of the window's contents that does nothing with a click: the
// bottom right corner of its form, in the window's coordinates.
inline QPoint QuietContentPoint(QMdiSubWindow& w) {
    QWidget* form = w.widget();
    return form->mapTo(&w, QPoint(form->width() - 2, form->height() - 2));
}

// The system menu opened with a click on the title bar's icon, as a user
// opens it; false when it did not open. The window then still takes the
// pointer for resting on its icon: under X the menu takes hold of the
// pointer, and Qt passes over what X says of that. (The offscreen platform
// tells the window that the pointer has left it as the menu shows, and the
// window is brought back to what it knows under X.)
inline bool OpenSystemMenuAtTheIcon(QMdiSubWindow& w) {
    const QPoint icon = SystemMenuIcon(w);
    PointerTo(w, icon);
    ClickAt(w, icon);
    if (!w.systemMenu()->isVisible()) return false;
    QMouseEvent onTheIcon(QEvent::MouseMove, icon, w.mapToGlobal(icon), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &onTheIcon);
    return true;
}

// The menu opened at the icon and its Move chosen by its key, as a user
// starts a move from the keyboard.
inline void ChooseMoveAtTheIcon(QMdiSubWindow& w) {
    if (!OpenSystemMenuAtTheIcon(w)) return;
    QTest::keyClick(w.systemMenu(), Qt::Key_M);
    QCoreApplication::processEvents();
}

// Keys typed at the frame's window, as the window system hands them over
// to the window with the focus.
inline void TypeAtTheFrame(QWidget& frame, const QList<QKeyCombination>& keys) {
    for (const QKeyCombination key : keys) QTest::keyClick(frame.windowHandle(), key.key(), key.keyboardModifiers());
    QCoreApplication::processEvents();
}

// Keys typed while the window's system menu is open, as X hands them over:
// the menu holds the keyboard, and each key is told as the menu window's,
// also one that the program takes only once the menu has shut (typed right
// after the key that shuts it, on a busy machine). Qt's X11 platform drops
// a key told as a window whose native window has gone; so does this.
inline void TypeAtTheSystemMenu(QMdiSubWindow& w, const QList<QKeyCombination>& keys) {
    QWindow* menu = w.systemMenu()->windowHandle();
    ASSERT_TRUE(menu);
    for (const QKeyCombination key : keys)
        if (menu->handle()) QTest::keyClick(menu, key.key(), key.keyboardModifiers());
    QCoreApplication::processEvents();
}

// What a user types at once after opening the system menu at the icon: a
// key that shuts the menu (Escape; Move's key, and three steps of the move
// it starts), then Alt+F4 to close the program. The menu holds the keyboard
// until the program has taken the key that shuts it, so that on a busy
// machine the keys typed after that one come to the program too, Alt+F4
// among them, where the window manager would otherwise have had it.
struct TypedAfterTheSystemMenu {
    std::string what;
    QList<QKeyCombination> keys;
};
inline QList<TypedAfterTheSystemMenu> TypedAfterTheSystemMenuThenAltF4() {
    const QKeyCombination altF4 = Qt::ALT | Qt::Key_F4;
    return {
        {"Escape", {Qt::Key_Escape, altF4}},
        {"Move's key and three Right", {Qt::Key_M, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, altF4}},
    };
}

// Where the window stands in its area: its place in the area's whole
// extent, which scrolling the area does not change.
inline QPoint PlaceInArea(const QMdiSubWindow& w) {
    const QMdiArea* area = w.mdiArea();
    if (!area) return w.pos();
    return w.pos() + QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

// What ends a move from the keyboard: act, done in the middle of a move of
// w (two steps right), ends it with the window where it stands (where the
// pointer took it, when act moves the pointer: the window follows the
// pointer during the move), so that nothing holds the pointer any longer
// and the arrows no longer move the window.
enum class Pointer { Stays, Moves };
inline void ExpectItEndsAKeyboardMove(QMdiSubWindow& w, const std::string& what, const std::function<void()>& act,
                                      Pointer pointer = Pointer::Stays) {
    SCOPED_TRACE(what);
    w.window()->activateWindow();
    QCoreApplication::processEvents();
    ChooseMove(w);
    ASSERT_TRUE(InKeyboardMove(w)) << "not in a keyboard move";
    const QPoint from = PlaceInArea(w);
    QTest::keyClick(&w, Qt::Key_Right);
    QTest::keyClick(&w, Qt::Key_Right);
    const QPoint moved = PlaceInArea(w);
    EXPECT_GT(moved.x(), from.x());
    act();
    QCoreApplication::processEvents();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    if (pointer == Pointer::Stays) {
        EXPECT_EQ(PlaceInArea(w), moved);
    }
    EXPECT_FALSE(w.systemMenu()->isVisible());
    const QPoint ended = PlaceInArea(w);
    QTest::keyClick(&w, Qt::Key_Right);
    EXPECT_EQ(PlaceInArea(w), ended);
}

// A key that asks for a context menu (the Menu key, Shift+F10) pressed with
// the focus on the given widget: the window system asks the program's
// window for a context menu at the pointer just before it hands over the
// key, and Qt passes the request on to the widget with the focus.
inline void PressContextMenuKey(QWidget& focus, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    focus.setFocus();
    QWindow* window = focus.window()->windowHandle();
    const QPoint pointer = QCursor::pos();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, window->mapFromGlobal(pointer), pointer, modifiers);
    QCoreApplication::sendEvent(window, &request);
    QTest::keyClick(&focus, key, modifiers);
}

// During a move from the keyboard only its own keys act: Ctrl+Tab
// activates no other window, and no other key, shortcut or request for a
// context menu does anything; the arrows still move the window afterwards,
// Enter ends the move with the window where it stands, and Escape with the
// window back where the move began. So wherever the keys arrive: at the
// window, or at its contents, where the focus goes back once the menu has
// closed (as under X). The move starts from the menu opened at the title
// bar's icon, as a user starts it: the sub-window then answers a request
// for a context menu with its system menu, as for a click on the icon.
inline void ExpectAKeyboardMoveTakesOnlyItsOwnKeys(QMdiArea& area, QMdiSubWindow& w) {
    ASSERT_EQ(area.activeSubWindow(), &w);
    ASSERT_GE(ShownBottomUp(area).size(), 2) << "no other window to activate";
    const QPoint start = PlaceInArea(w);
    ChooseMoveAtTheIcon(w);
    ASSERT_TRUE(InKeyboardMove(w)) << "not in a keyboard move";
    MenuOpenings openings(*w.systemMenu());
    const QPoint from = w.pos();
    const auto expectNothingDone = [&](const std::string& name) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(InKeyboardMove(w)) << name;
        EXPECT_EQ(area.activeSubWindow(), &w) << name;
        EXPECT_TRUE(w.isVisible()) << name;
        EXPECT_EQ(w.pos(), from) << name;
        EXPECT_EQ(openings.count(), 0) << name << ": the system menu opened";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << name << ": a menu opened";
    };
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key others[] = {
        {Qt::Key_Tab, Qt::ControlModifier},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_A, Qt::NoModifier},
        {Qt::Key_M, Qt::AltModifier},
        {Qt::Key_F10, Qt::NoModifier},
    };
    QWidget* const receivers[] = {&w, w.widget()};
    for (QWidget* to : receivers) {
        for (const Key& k : others) {
            const std::string name = QKeySequence(k.key | k.modifiers).toString().toStdString() +
                                     (to == &w ? " at the window" : " at its contents");
            QTest::keyClick(to, k.key, k.modifiers);
            expectNothingDone(name);
        }
    }

    // Requests for a context menu from the keyboard. The window system asks
    // the program's window for one just before it hands over the key (X for
    // the Menu key, other desktops for Shift+F10 as well), at the pointer,
    // and Qt passes the request on to the widget with the focus; the
    // accessibility layer's "show menu" asks a widget directly.
    struct Request {
        std::string what;
        QWidget* to;  // the widget with the focus, or the one asked directly
        Qt::Key key;  // Qt::Key_unknown: asked directly
        Qt::KeyboardModifiers modifiers;
    };
    const Request requests[] = {
        {"the Menu key, the focus on the window", &w, Qt::Key_Menu, Qt::NoModifier},
        {"the Menu key, the focus on its contents", w.widget(), Qt::Key_Menu, Qt::NoModifier},
        {"Shift+F10, the focus on its contents", w.widget(), Qt::Key_F10, Qt::ShiftModifier},
        {"a request to the window", &w, Qt::Key_unknown, Qt::NoModifier},
        {"a request to its contents", w.widget(), Qt::Key_unknown, Qt::NoModifier},
    };
    for (const Request& r : requests) {
        if (r.key == Qt::Key_unknown) {
            const QPoint middle = r.to->rect().center();
            QContextMenuEvent request(QContextMenuEvent::Keyboard, middle, r.to->mapToGlobal(middle));
            QCoreApplication::sendEvent(r.to, &request);
        } else {
            PressContextMenuKey(*r.to, r.key, r.modifiers);
        }
        expectNothingDone(r.what);
    }

    // The move's own keys, at the window or at its contents.
    QTest::keyClick(&w, Qt::Key_Right);
    EXPECT_GT(w.x(), from.x());
    const int x = w.x();
    QTest::keyClick(w.widget(), Qt::Key_Right);
    EXPECT_GT(w.x(), x) << "an arrow at the contents";
    struct Ending {
        std::string what;
        QWidget* to;
        Qt::Key key;
        bool back;  // the window back where the move began
    };
    const Ending endings[] = {
        {"Enter at its contents", w.widget(), Qt::Key_Return, false},
        {"Escape at the window", &w, Qt::Key_Escape, true},
        {"Escape at its contents", w.widget(), Qt::Key_Escape, true},
    };
    QPoint began = start;
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        if (!InKeyboardMove(w)) {
            began = PlaceInArea(w);
            ChooseMove(w);
            ASSERT_TRUE(InKeyboardMove(w)) << "not in a keyboard move";
            QTest::keyClick(&w, Qt::Key_Right);
            QTest::keyClick(w.widget(), Qt::Key_Down);
        }
        const QPoint moved = PlaceInArea(w);
        ASSERT_NE(moved, began);
        QTest::keyClick(e.to, e.key);
        QCoreApplication::processEvents();
        EXPECT_FALSE(InKeyboardMove(w));
        EXPECT_EQ(area.activeSubWindow(), &w);
        EXPECT_EQ(PlaceInArea(w), e.back ? began : moved);
    }
}

// The ways a user chooses the system menu's Move, the menu opened by a
// press on the title bar's icon: its key, with the pointer left on the icon
// or resting on the item; a click on the item; the press on the icon held
// down to the item and let go there. The menu lies over the window's
// contents, and so does the item.
enum class MoveChosen { ByKeyAtTheIcon, ByKeyOnTheItem, ByClick, ByPressDragRelease };

inline const char* Name(MoveChosen how) {
    switch (how) {
    case MoveChosen::ByKeyAtTheIcon: return "its key, the pointer at the icon";
    case MoveChosen::ByKeyOnTheItem: return "its key, the pointer on the item";
    case MoveChosen::ByClick: return "a click on the item";
    case MoveChosen::ByPressDragRelease: return "a press on the icon let go on the item";
    }
    return "";
}

// Move chosen in one of those ways. The pointer goes where the user takes
// it (QCursor::setPos, which the offscreen platform hands on as the
// pointer's motion, as a window system does), and the button is pressed
// and let go at the window under the pointer, as the window system hands
// them over: the frame's window, then the menu's.
inline void ChooseMoveBy(QMdiSubWindow& w, MoveChosen how) {
    QMenu* menu = w.systemMenu();
    ASSERT_TRUE(menu);
    QWindow* frame = w.window()->windowHandle();
    const QPoint icon = w.mapToGlobal(SystemMenuIcon(w));
    QCursor::setPos(icon);
    QCoreApplication::processEvents();
    QTest::mousePress(frame, Qt::LeftButton, {}, frame->mapFromGlobal(icon));
    ASSERT_TRUE(menu->isVisible()) << "the icon opened no menu";
    QAction* move = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QString::fromUtf8("移動"))) move = a;
    ASSERT_TRUE(move);
    const QPoint item = menu->mapToGlobal(menu->actionGeometry(move).center());
    ASSERT_TRUE(w.widget()->rect().contains(w.widget()->mapFromGlobal(item))) << "the item is not over the contents";
    QWindow* popup = menu->windowHandle();
    ASSERT_TRUE(popup);
    if (how != MoveChosen::ByPressDragRelease) {
        QTest::mouseRelease(frame, Qt::LeftButton, {}, frame->mapFromGlobal(icon));
        ASSERT_TRUE(menu->isVisible()) << "the release on the icon shut the menu";
    }
    if (how != MoveChosen::ByKeyAtTheIcon) {
        QCursor::setPos(item);
        QCoreApplication::processEvents();
    }
    switch (how) {
    case MoveChosen::ByKeyAtTheIcon:
    case MoveChosen::ByKeyOnTheItem: QTest::keyClick(menu, Qt::Key_M); break;
    case MoveChosen::ByClick: QTest::mouseClick(popup, Qt::LeftButton, {}, popup->mapFromGlobal(item)); break;
    case MoveChosen::ByPressDragRelease:
        QTest::mouseRelease(popup, Qt::LeftButton, {}, popup->mapFromGlobal(item));
        break;
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
}

// A move works however Move was chosen: each arrow moves the window a step
// (three Right keys, 15 px) and takes the pointer with it, the window
// follows the pointer, and Enter or a click ends the move with the window
// where it stands, Escape with the window back where it stood. Every way
// of choosing Move with every ending, the window put back at its first
// place in between.
inline void ExpectAMoveWorksHoweverChosen(QMdiSubWindow& w) {
    const QPoint first = w.pos();
    const MoveChosen ways[] = {MoveChosen::ByKeyAtTheIcon, MoveChosen::ByKeyOnTheItem, MoveChosen::ByClick,
                               MoveChosen::ByPressDragRelease};
    enum class End { Enter, Escape, Click };
    const End endings[] = {End::Enter, End::Escape, End::Click};
    for (const MoveChosen how : ways) {
        for (const End end : endings) {
            SCOPED_TRACE(std::string(Name(how)) +
                         (end == End::Enter ? ", Enter" : end == End::Escape ? ", Escape" : ", a click"));
            w.move(first);
            QCoreApplication::processEvents();
            ASSERT_NO_FATAL_FAILURE(ChooseMoveBy(w, how));
            ASSERT_TRUE(InKeyboardMove(w)) << "not in a move";
            const QPoint began = PlaceInArea(w);
            const QPoint pointer = QCursor::pos();
            for (int i = 0; i < 3; ++i) QTest::keyClick(&w, Qt::Key_Right);
            QCoreApplication::processEvents();
            EXPECT_EQ(PlaceInArea(w), began + QPoint(15, 0)) << "the arrows";
            EXPECT_EQ(QCursor::pos(), pointer + QPoint(15, 0)) << "the pointer stayed behind the arrows";
            QCursor::setPos(QCursor::pos() + QPoint(20, 10));
            QCoreApplication::processEvents();
            const QPoint moved = began + QPoint(35, 10);
            EXPECT_EQ(PlaceInArea(w), moved) << "the window did not follow the pointer";
            ASSERT_TRUE(InKeyboardMove(w));
            switch (end) {
            case End::Enter: QTest::keyClick(&w, Qt::Key_Return); break;
            case End::Escape: QTest::keyClick(&w, Qt::Key_Escape); break;
            case End::Click: ClickAt(w, w.mapFromGlobal(QCursor::pos())); break;
            }
            QCoreApplication::processEvents();
            EXPECT_FALSE(InKeyboardMove(w));
            const QPoint ended = PlaceInArea(w);
            EXPECT_EQ(ended, end == End::Escape ? began : moved);
            QTest::keyClick(&w, Qt::Key_Right);
            QCursor::setPos(QCursor::pos() + QPoint(5, 5));
            QCoreApplication::processEvents();
            EXPECT_EQ(PlaceInArea(w), ended) << "the move went on";
        }
    }
    w.move(first);
}

// Escape puts the window back at its place in the area's whole extent also
// where the move scrolled the area: a window that reaches past the area's
// right edge, the area scrolled to its end, shortens the extent as it moves
// left, and the area scrolls back by as much (every window with it).
inline void ExpectEscapePutsBackAWindowThatScrolledTheArea(QMdiArea& area, QMdiSubWindow& w) {
    QScrollBar* bar = area.horizontalScrollBar();
    w.move(area.viewport()->width() - w.width() / 2, w.y());
    QCoreApplication::processEvents();
    ASSERT_GT(bar->maximum(), 0) << "the window reaches no farther than the area";
    bar->setValue(bar->maximum());
    const QPoint start = PlaceInArea(w);
    ChooseMove(w);
    ASSERT_TRUE(InKeyboardMove(w)) << "not in a keyboard move";
    const int scrolled = bar->value();
    QTest::keyClick(&w, Qt::Key_Left);
    QTest::keyClick(&w, Qt::Key_Left);
    ASSERT_LT(bar->value(), scrolled) << "the move left the area where it was scrolled";
    ASSERT_NE(PlaceInArea(w), start);
    QTest::keyClick(&w, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(InKeyboardMove(w));
    EXPECT_EQ(PlaceInArea(w), start);
}

// A click in a window's contents goes to the contents, never to its title
// bar's system menu, however the pointer got there: after the menu was
// opened from its icon and closed, the pointer resting on the icon, then
// taken to the contents with no motion over the title bar on the way; and
// for the click that ends a move from the keyboard chosen from that menu. A
// double click there does not close the window either. Nor does the Menu
// key open the menu, after it was opened there or after such a move. The
// icon still opens the menu.
inline void ExpectContentClicksLeaveTheSystemMenuShut(QMdiSubWindow& w) {
    QMenu* menu = w.systemMenu();
    ASSERT_TRUE(menu);
    const QPoint icon = SystemMenuIcon(w);
    const auto openedAndShut = [&] {
        PointerTo(w, icon);
        ClickAt(w, icon);
        const bool opened = menu->isVisible();
        QTest::keyClick(menu, Qt::Key_Escape);
        QCoreApplication::processEvents();
        // Where the pointer rests once the menu has gone, as the window
        // system reports it.
        PointerTo(w, icon + QPoint(1, 0));
        return opened && !menu->isVisible();
    };
    ASSERT_TRUE(openedAndShut()) << "the icon opened no menu";
    ClickAt(w, QuietContentPoint(w));
    EXPECT_FALSE(menu->isVisible()) << "a click in the contents";
    menu->hide();

    ASSERT_TRUE(openedAndShut());
    DoubleClickAt(w, QuietContentPoint(w));
    EXPECT_FALSE(menu->isVisible()) << "a double click in the contents";
    EXPECT_TRUE(w.isVisible()) << "a double click in the contents closed the window";
    menu->hide();

    // Move chosen from the menu opened at the icon: the pointer was last
    // seen on the icon. The window follows the pointer during the move, so
    // the click that ends it is made just below the middle of the title
    // bar, where the move put the pointer.
    PointerTo(w, icon);
    QAction* move = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QString::fromUtf8("移動"))) move = a;
    ASSERT_TRUE(move);
    move->trigger();
    ASSERT_TRUE(InKeyboardMove(w));
    QTest::keyClick(&w, Qt::Key_Right);
    ClickAt(w, w.widget()->mapTo(&w, QPoint(w.widget()->width() / 2, 2)));
    EXPECT_FALSE(InKeyboardMove(w));
    EXPECT_FALSE(menu->isVisible()) << "the click that ended a keyboard move";
    menu->hide();
    ClickAt(w, QuietContentPoint(w));
    EXPECT_FALSE(menu->isVisible()) << "the click after a keyboard move";
    menu->hide();

    // The Menu key, the focus on the contents, after the menu was opened
    // from the icon and shut, and after a keyboard move chosen there and
    // ended with Enter.
    const auto menuKey = [&](const std::string& after) {
        MenuOpenings openings(*menu);
        PressContextMenuKey(*w.widget(), Qt::Key_Menu);
        QCoreApplication::processEvents();
        EXPECT_EQ(openings.count(), 0) << "the Menu key " << after;
        menu->hide();
    };
    ASSERT_TRUE(openedAndShut());
    menuKey("after the menu opened from the icon");
    ChooseMoveAtTheIcon(w);
    ASSERT_TRUE(InKeyboardMove(w));
    QTest::keyClick(&w, Qt::Key_Right);
    QTest::keyClick(&w, Qt::Key_Return);
    ASSERT_FALSE(InKeyboardMove(w));
    menuKey("after a keyboard move");

    PointerTo(w, icon);
    ClickAt(w, icon);
    EXPECT_TRUE(menu->isVisible()) << "the icon, once more";
    QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
}

}  // namespace ovr::test

// What a multiple-document area shows, as the user sees it: the shown child
// windows from the bottom up, and the commands a child's system menu offers;
// and the key that closes the active child and the menu's Move, used as the
// user does.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>
#include <QStringList>
#include <QTest>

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

// The system menu's Move, chosen by its key as a user does: the window is
// then moved from the keyboard until Enter or Escape.
inline void ChooseMove(QMdiSubWindow& w) {
    QMenu* menu = OpenSystemMenu(w);
    if (!menu) return;
    QTest::keyClick(menu, Qt::Key_M);
    QCoreApplication::processEvents();
}

}  // namespace ovr::test

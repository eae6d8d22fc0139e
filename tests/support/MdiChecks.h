// What a multiple-document area shows, as the user sees it: the shown child
// windows from the bottom up, and the commands a child's system menu offers.
#pragma once

#include <QAction>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStringList>

namespace ovr::test {

inline QList<QMdiSubWindow*> ShownBottomUp(const QMdiArea& area) {
    QList<QMdiSubWindow*> list;
    for (QMdiSubWindow* w : area.subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible()) list << w;
    return list;
}

// The menu is opened as the title bar's icon opens it, read and closed.
inline QStringList SystemMenuOffers(QMdiSubWindow& w) {
    QStringList offered;
    QMenu* menu = w.systemMenu();
    if (!menu) return offered;
    menu->popup(w.mapToGlobal(QPoint(0, 0)));
    for (const QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator()) offered << a->text();
    menu->hide();
    return offered;
}

// What the menu should offer: Move and Close, and with a minimise button
// Minimise and Restore.
inline QStringList ExpectedSystemMenu(bool minimiseButton) {
    return minimiseButton ? QStringList{"&Restore", "&Move", "Mi&nimize", "&Close"} : QStringList{"&Move", "&Close"};
}

}  // namespace ovr::test

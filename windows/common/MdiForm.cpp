#include "MdiForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWindow>

namespace ovr {

namespace {
QMdiArea* (*g_areaSource)() = nullptr;

// The key that closes the active child window, as on the desktop these
// windows follow.
const QKeySequence CloseKey(Qt::CTRL | Qt::Key_F4);

// A system-menu command's name, without the key the menu shows after it.
QString CommandName(const QAction* action) { return action->text().section(QLatin1Char('\t'), 0, 0); }

// The area's key for closing its active window, made once, with the area:
// it works wherever the focus is in the frame, as the system menu says.
// During a move or size from the keyboard (the system menu's Move) the key
// does nothing, as the close box cannot be clicked then: the window moving
// holds the pointer until the move ends, and closed in the middle it would
// keep it, and every later click would be lost.
void GiveAreaTheCloseKey(QMdiArea* area) {
    const QString name = QStringLiteral("ovr-close-key");
    if (area->findChild<QShortcut*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* key = new QShortcut(CloseKey, area);
    key->setObjectName(name);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, area, [area] {
        if (qobject_cast<QMdiSubWindow*>(QWidget::mouseGrabber())) return;
        if (QMdiSubWindow* active = area->activeSubWindow(); active && active->isVisible()) active->close();
    });
}
}  // namespace

void MdiForm::setAreaSource(QMdiArea* (*source)()) { g_areaSource = source; }

MdiForm::MdiForm(QWidget* parent) : QWidget(parent) {
    sub_ = new QMdiSubWindow;
    subObj_ = sub_;
    sub_->setWidget(this);
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    sub_->installEventFilter(this);
    sub_->hide();
    // The system menu offers what the title bar offers, whatever the window
    // flags were when the menu was made.
    if (QMenu* menu = sub_->systemMenu()) {
        connect(menu, &QMenu::aboutToShow, this, &MdiForm::trimSystemMenu);
        // The menu names the key that the area answers for its active
        // window. The command itself keeps no key: a second shortcut for it
        // in the frame would leave the key to neither.
        for (QAction* action : menu->actions()) {
            if (CommandName(action) != QCoreApplication::translate("QMdiSubWindow", "&Close")) continue;
            action->setShortcuts({});
            action->setText(CommandName(action) + QLatin1Char('\t') + CloseKey.toString(QKeySequence::NativeText));
        }
    }
}

MdiForm::~MdiForm() {
    // As a child of its sub-window, the form goes when the sub-window goes
    // (which may be half destroyed by now: leave it alone). Deleted on its
    // own elsewhere, the empty sub-window goes too.
    if (sub_ && parent() != subObj_) {
        sub_->removeEventFilter(this);
        sub_->deleteLater();
    }
}

void MdiForm::setCaption(const QString& caption) {
    setWindowTitle(caption);
    if (sub_) sub_->setWindowTitle(caption);
}

int MdiForm::frameWidthX() const {
    const int fw = sub_ ? sub_->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub_) : 0;
    return 2 * fw;
}

int MdiForm::frameHeightY() const {
    if (!sub_) return 0;
    const int fw = sub_->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub_);
    QStyleOptionTitleBar opt;
    opt.initFrom(sub_);
    const int th = sub_->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub_);
    return th + fw;
}

void MdiForm::setClientSize(int width, int height) {
    const bool changed = size() != QSize(width, height);
    setFixedSize(width, height);
    if (sub_) sub_->setFixedSize(width + frameWidthX(), height + frameHeightY());
    // The area a wider or taller window uncovers is the form's too: paint it
    // all, not only what was inside the old size.
    if (changed) update();
}

void MdiForm::setOuterSize(int width, int height) {
    setClientSize(width - frameWidthX(), height - frameHeightY());
}

int MdiForm::outerWidth() const { return width() + frameWidthX(); }
int MdiForm::outerHeight() const { return height() + frameHeightY(); }

void MdiForm::setTopLeft(int top, int left) {
    if (sub_) sub_->move(left, top);
}

int MdiForm::formTop() const { return sub_ ? sub_->y() : 0; }
int MdiForm::formLeft() const { return sub_ ? sub_->x() : 0; }

void MdiForm::setFixedBorder(bool fixed) {
    if (!sub_) return;
    Qt::WindowFlags f = sub_->windowFlags();
    if (fixed) f &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    sub_->setWindowFlags(f);
}

void MdiForm::setMinimiseButton(bool on) {
    if (!sub_) return;
    Qt::WindowFlags f = sub_->windowFlags();
    if (on) f |= Qt::WindowMinimizeButtonHint;
    else f &= ~Qt::WindowMinimizeButtonHint;
    sub_->setWindowFlags(f);
}

void MdiForm::showForm() {
    if (!sub_) return;
    QMdiArea* area = g_areaSource ? g_areaSource() : nullptr;
    if (area && sub_->mdiArea() != area) {
        GiveAreaTheCloseKey(area);
        const QPoint pos = sub_->pos();
        area->addSubWindow(sub_);
        sub_->move(pos);
    }
    sub_->show();
    show();
}

void MdiForm::hideForm() {
    if (!sub_) return;
    if (sub_->isVisible()) passActivationOn();
    sub_->hide();
}

void MdiForm::passActivationOn() {
    QMdiArea* area = sub_->mdiArea();
    if (!area || area->activeSubWindow() != sub_) return;
    // The window that lies just below this one: the topmost other shown
    // window. Activating it raises it over nothing but this one, so the
    // others keep their order (left alone, the area would hand the focus to
    // the window made first and raise that).
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if (*it != sub_ && (*it)->isVisible()) {
            area->setActiveSubWindow(*it);
            return;
        }
    }
}

void MdiForm::trimSystemMenu() {
    QMenu* menu = sub_ ? sub_->systemMenu() : nullptr;
    if (!menu) return;
    const bool minimise = sub_->windowFlags() & Qt::WindowMinimizeButtonHint;
    // The sub-window's own commands, known by the text it gives them. It
    // shows and hides them by its flags whenever it likes, so the ones the
    // title bar does not offer leave the menu (they stay the sub-window's).
    struct Offer {
        const char* text;
        bool offered;
    };
    const Offer offers[] = {
        {"&Restore", minimise}, {"&Move", true},          {"&Size", false}, {"Mi&nimize", minimise},
        {"Ma&ximize", false},   {"Stay on &Top", false}, {"&Close", true},
    };
    if (systemActions_.isEmpty()) systemActions_ = menu->actions();
    QList<QAction*> keep;
    for (QAction* action : std::as_const(systemActions_)) {
        bool offered = action->isSeparator();
        for (const Offer& offer : offers)
            if (CommandName(action) == QCoreApplication::translate("QMdiSubWindow", offer.text)) offered = offer.offered;
        if (offered) keep << action;
    }
    if (menu->actions() == keep) return;
    for (QAction* action : std::as_const(systemActions_)) menu->removeAction(action);
    menu->addActions(keep);
}

void MdiForm::focusForm() {
    if (!sub_) return;
    if (sub_->isMinimized() || sub_->isMaximized()) sub_->showNormal();
    if (QMdiArea* area = sub_->mdiArea()) area->setActiveSubWindow(sub_);
    sub_->raise();
    setFocus();
}

bool MdiForm::isFormShown() const { return sub_ && sub_->isVisible(); }

void MdiForm::dispose() {
    hideForm();
    if (sub_) {
        QMdiSubWindow* s = sub_;
        s->removeEventFilter(this);
        if (QMdiArea* area = s->mdiArea()) area->removeSubWindow(s);
        sub_ = nullptr;
        subObj_ = nullptr;
        s->deleteLater();  // takes this form with it
    } else {
        deleteLater();
    }
}

void MdiForm::onUserClose(Integer&) { hideForm(); }

bool MdiForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == subObj_ && event->type() == QEvent::Close) {
        event->ignore();
        Integer cancel = 0;
        onUserClose(cancel);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QPoint MdiForm::frameOuterTopLeft() const {
    const QWidget* top = sub_ ? sub_->window() : nullptr;
    if (!top || top == sub_) return {};
    // The window's own frame geometry asks for the border's size when the
    // window system has reported a new one; the widget's copy may be older.
    if (const QWindow* handle = top->windowHandle()) return handle->frameGeometry().topLeft();
    return top->frameGeometry().topLeft();
}

}  // namespace ovr

#include "MdiForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWindow>

#include "ProgramSetUp.h"

namespace ovr {

namespace {
QMdiArea* (*g_areaSource)() = nullptr;

// The key that closes the active child window, as on the desktop these
// windows follow.
const QKeySequence CloseKey(Qt::CTRL | Qt::Key_F4);

// A system-menu command's name, without the key the menu shows after it.
QString CommandName(const QAction* action) { return action->text().section(QLatin1Char('\t'), 0, 0); }

// The area takes no keys, as on the desktop these windows follow: a key
// that the window with the focus leaves alone goes on to the area, whose
// scroll bars would take the arrows and the page keys and move every
// window at once. Such a key goes on past the area, to the frame.
class AreaTakesNoKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent() || event->type() != QEvent::KeyPress) return false;
        event->ignore();
        return true;
    }
};

// The area made ready once, when the first window joins it: it takes no
// keys, and it has the key for closing its active window, which works
// wherever the focus is in the frame, as the system menu says.
void SetUpArea(QMdiArea* area) {
    const QString name = QStringLiteral("ovr-area-set-up");
    if (area->findChild<AreaTakesNoKeys*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* noKeys = new AreaTakesNoKeys(area);
    noKeys->setObjectName(name);
    area->installEventFilter(noKeys);
    auto* key = new QShortcut(CloseKey, area);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, area, [area] {
        if (QMdiSubWindow* active = area->activeSubWindow(); active && active->isVisible()) active->close();
    });
}

// The sub-window brought up to date with where the pointer is: which part
// of its title bar lies under it, and whether its frame would move or size
// the window from there. It learns that only from the pointer's motion over
// the title bar and frame, so a pointer that reached the window's contents
// without passing over them (a quick flick, a tablet or a remote desktop's
// pointer, the end of a move from the keyboard) left it with the part it
// saw last, and a click in the contents, handed on to it, acted on that
// part: it opened the system menu again, closed the window on a double
// click, or started a move.
void ShowWhereThePointerIs(QMdiSubWindow* w, const QMouseEvent& at) {
    QMouseEvent move(QEvent::MouseMove, at.position(), at.scenePosition(), at.globalPosition(), Qt::NoButton,
                     Qt::NoButton, at.modifiers(), at.pointingDevice());
    QCoreApplication::sendEvent(w, &move);
}

// A move or size of a child window from the keyboard (its system menu's
// Move) is modal, as on the desktop these windows follow: the window holds
// the pointer and follows it, the arrow keys move it, Enter or a click ends
// it where it stands, Escape ends it with the window back where it stood
// (and as large as it was) when the move began, and nothing else acts in
// the meantime. Every other key does nothing, and so does a request for a
// context menu (the Menu key, for one), wherever it is asked for; only the
// window manager's close key, where it comes to the program as a key, asks
// for the close it stands for.
// Whatever shows another window (a dialog, a message box, a child window),
// closes a window, or takes the focus elsewhere ends the move first, with
// the window where it stands: the pointer the window held would otherwise
// stay with it, and the next clicks would be lost. The click that ends the
// move does nothing else.
//
// The watch runs over the whole program from the start of the move and
// goes when the move has ended.
class KeyboardMove : public QObject {
public:
    using QObject::QObject;

    static void Begin(QMdiSubWindow* w) {
        if (!Current()) Current() = new KeyboardMove(qApp);
        Current()->window_ = w;
        Current()->began_ = PlaceInArea(*w);
        Current()->watchFocus();
        // Installed anew so that it comes before every other watch of the
        // program's events (the area's own, for Ctrl+Tab, among them).
        qApp->removeEventFilter(Current());
        qApp->installEventFilter(Current());
    }

    // Ends a move under way, with the window where it stands.
    static void End() {
        if (KeyboardMove* m = Current()) m->end();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget* w = window_;
        const bool moving = w && QWidget::mouseGrabber() == w;
        if (!moving && !eatRelease_) {
            Finish();
            return false;
        }
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // No shortcut acts during the move: the key reaches the window
            // as a key, and only the move's own keys act there.
            if (!moving) return false;
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (!moving) return false;
            // The move's keys go to the window moving, wherever the focus
            // is (once the menu has gone, the window's contents may have
            // it back); the window manager's close key goes on to the
            // program's answer, whose close request ends the move (below);
            // every other key goes nowhere.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (IsWindowCloseKey(*key)) return false;
            if (!IsMoveKey(key->key())) return true;
            if (watched == w) {
                // The window goes back before its own answer to the key
                // ends the move.
                if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape) putBack();
                return false;
            }
            // Handed on from the window to what holds it: it goes no further.
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isAncestorOf(w)) return true;
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                           key->count());
            QCoreApplication::sendEvent(w, &copy);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!moving) {
                // A new click: the release of the last one went elsewhere.
                Finish();
                return false;
            }
            end();
            if (auto* sub = qobject_cast<QMdiSubWindow*>(watched); sub && sub == w)
                ShowWhereThePointerIs(sub, *static_cast<QMouseEvent*>(event));
            eatRelease_ = true;
            return true;
        case QEvent::MouseButtonRelease:
            if (!eatRelease_) return false;
            eatRelease_ = false;
            return true;
        case QEvent::Wheel:
            return moving;
        case QEvent::Enter:
            // The window moving holds the pointer: nothing inside it is told
            // that the pointer has come in. The window system tells the
            // widgets under the pointer so when the menu that chose the
            // move goes, at the point where the pointer rested on the menu,
            // and only once the move has begun (the menu goes first, then
            // its command starts the move). Move clicked, or let go on, lies
            // over the window's contents, and the sub-window, told by its
            // contents that the pointer has come in, drops the move it is
            // making while it still holds the pointer: the arrows then move
            // the window once at most, the pointer stays where it was, and
            // the window no longer follows it.
            if (auto* widget = qobject_cast<QWidget*>(watched)) return moving && w->isAncestorOf(widget);
            return false;
        case QEvent::ContextMenu:
            // Wherever it is asked for: at the program's window (the window
            // system asks there for the Menu key, before it hands over the
            // key itself), or at any widget.
            return true;
        case QEvent::Show:
            if (moving && ShowsAnotherWindow(watched)) end();
            return false;
        case QEvent::Close:
            if (moving && !IsToolTip(watched)) end();
            return false;
        case QEvent::Hide:
            if (moving && watched == w) end();
            return false;
        default: return false;
        }
    }

private:
    static QPointer<KeyboardMove>& Current() {
        static QPointer<KeyboardMove> current;
        return current;
    }

    static bool IsMoveKey(int key) {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: return true;
        default: return false;
        }
    }

    // A tool tip comes and goes with the pointer and takes nothing from it.
    static bool IsToolTip(QObject* watched) {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget->windowType() == Qt::ToolTip;
    }

    bool ShowsAnotherWindow(QObject* watched) const {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) return sub != window_;
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget->isWindow() && !IsToolTip(widget);
    }

    // How far the window's area is scrolled. Where the window stands in
    // the area's whole extent, its geometry moved by that much, does not
    // change as the area scrolls, and moving the window can scroll the area
    // (a window that marked the end of the extent leaves it).
    static QPoint Scrolled(const QMdiSubWindow& w) {
        const QMdiArea* area = w.mdiArea();
        return area ? QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()) : QPoint();
    }
    static QRect PlaceInArea(const QMdiSubWindow& w) { return w.geometry().translated(Scrolled(w)); }

    // The window back where it stood when the move began.
    void putBack() {
        if (auto* w = qobject_cast<QMdiSubWindow*>(window_.data())) w->setGeometry(began_.translated(-Scrolled(*w)));
    }

    void end() {
        QWidget* w = window_;
        if (!w || QWidget::mouseGrabber() != w) return;
        // The window's own key for the end of the move (it passes this
        // watch as one of the move's keys).
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &enter);
        if (QWidget::mouseGrabber() == w) w->releaseMouse();
    }

    // The focus given to anything outside the window moving (another
    // window activated, the program's window left for another program)
    // ends the move once that change is over, and the focus stays where it
    // went (ending a move gives the window's contents the focus).
    void watchFocus() {
        if (focusWatch_) return;
        focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            QWidget* w = window_;
            if (!w || QWidget::mouseGrabber() != w || (now && (now == w || w->isAncestorOf(now)))) return;
            QMetaObject::invokeMethod(
                this,
                [this, to = QPointer<QWidget>(now)] {
                    end();
                    if (to && QApplication::focusWidget() != to) to->setFocus(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
        });
    }

    void Finish() {
        disconnect(focusWatch_);
        focusWatch_ = {};
        qApp->removeEventFilter(this);
        window_ = nullptr;
        eatRelease_ = false;
    }

    // The window moving. Only compared and sent events (and put back for
    // its own Escape): it may be on its way out when the watch hears of it.
    QPointer<QWidget> window_;
    QRect began_;              // where it stood in its area when the move began
    bool eatRelease_ = false;  // the release of the click that ended the move
    QMetaObject::Connection focusWatch_;
};

}  // namespace

// A form's sub-window. A close request goes to its form's own handler
// (Form_Unload), which decides; the window is not destroyed by it. A click,
// a double click or a request for a context menu made with the pointer (its
// own, or one the contents pass on) first brings it up to date with where
// the pointer is; one made from the keyboard opens no system menu. When it
// goes, it tells its form, which goes with it as its child and then leaves
// it alone.
class MdiFormSubWindow : public QMdiSubWindow {
public:
    explicit MdiFormSubWindow(MdiForm* form) : form_(form) {}
    ~MdiFormSubWindow() override {
        if (form_) form_->subGoing_ = true;
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        // A disposed form has let its sub-window go.
        if (!form_ || form_->sub_ != this) return;
        Integer cancel = 0;
        form_->onUserClose(cancel);
    }
    void mousePressEvent(QMouseEvent* event) override {
        ShowWhereThePointerIs(this, *event);
        QMdiSubWindow::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        ShowWhereThePointerIs(this, *event);
        QMdiSubWindow::mouseDoubleClickEvent(event);
    }
    // The sub-window answers a request for a context menu with its system
    // menu where it takes the pointer for resting on the icon, or the
    // request is made on the title bar. A request from the keyboard (the
    // Menu key, Shift+F10) is made at no point of the title bar, and the
    // window may still take the pointer for resting on the icon long after
    // it left (after the menu opened there, or a move chosen in it): it
    // opens nothing. One made with the pointer first brings the window up to
    // date with where the pointer is, as a click does.
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (event->reason() != QContextMenuEvent::Mouse) {
            event->ignore();
            return;
        }
        QMouseEvent at(QEvent::MouseMove, QPointF(event->pos()), QPointF(event->globalPos()), Qt::NoButton,
                       Qt::NoButton, event->modifiers());
        ShowWhereThePointerIs(this, at);
        QMdiSubWindow::contextMenuEvent(event);
    }
    // The system menu (which the sub-window watches from the start) shuts
    // by hiding, where the toolkit would close it and take its window from
    // the window system. The menu holds the keyboard while it is open, and
    // the window system tells the keys typed then as the menu window's, also
    // those typed right after the key that shuts it (Move's key and the
    // arrows of the move, then Alt+F4, say), which on a busy machine come in
    // only once the menu has shut: the toolkit drops a key told as a window
    // it no longer has.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != systemMenu() || event->type() != QEvent::Close)
            return QMdiSubWindow::eventFilter(watched, event);
        systemMenu()->hide();
        event->ignore();
        return true;
    }

private:
    QPointer<MdiForm> form_;
};

void MdiForm::setAreaSource(QMdiArea* (*source)()) { g_areaSource = source; }

MdiForm::MdiForm(QWidget* parent) : QWidget(parent) {
    sub_ = new MdiFormSubWindow(this);
    sub_->setWidget(this);
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    sub_->hide();
    // The system menu offers what the title bar offers, whatever the window
    // flags were when the menu was made.
    if (QMenu* menu = sub_->systemMenu()) {
        connect(menu, &QMenu::aboutToShow, this, &MdiForm::trimSystemMenu);
        // The menu names the key that the area answers for its active
        // window. The command itself keeps no key: a second shortcut for it
        // in the frame would leave the key to neither.
        for (QAction* action : menu->actions()) {
            const QString name = CommandName(action);
            if (name == QCoreApplication::translate("QMdiSubWindow", "&Move") ||
                name == QCoreApplication::translate("QMdiSubWindow", "&Size")) {
                // After the sub-window's own answer, which starts the move
                // by taking the pointer.
                connect(action, &QAction::triggered, this, [this] {
                    if (sub_ && QWidget::mouseGrabber() == sub_) KeyboardMove::Begin(sub_);
                });
            }
            if (name != QCoreApplication::translate("QMdiSubWindow", "&Close")) continue;
            action->setShortcuts({});
            action->setText(name + QLatin1Char('\t') + CloseKey.toString(QKeySequence::NativeText));
        }
    }
}

MdiForm::~MdiForm() {
    // As a child of its sub-window, the form goes when the sub-window goes
    // (which is half destroyed by now: leave it alone). Deleted on its own
    // (a form made for a moment, on the stack), it takes the sub-window,
    // empty from now on, with it.
    if (!subGoing_ && sub_) {
        sub_->hide();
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
        SetUpArea(area);
        const QPoint pos = sub_->pos();
        area->addSubWindow(sub_);
        sub_->move(pos);
    }
    sub_->show();
    show();
}

void MdiForm::hideForm() {
    if (!sub_) return;
    // A move from the keyboard ends before the activation changes hands
    // (the watch would end it only afterwards, once the focus had moved).
    KeyboardMove::End();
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
    // As in hideForm.
    KeyboardMove::End();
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
        if (QMdiArea* area = s->mdiArea()) area->removeSubWindow(s);
        sub_ = nullptr;
        s->deleteLater();  // takes this form with it
    } else {
        deleteLater();
    }
}

void MdiForm::onUserClose(Integer&) { hideForm(); }

QPoint MdiForm::frameOuterTopLeft() const {
    const QWidget* top = sub_ ? sub_->window() : nullptr;
    if (!top || top == sub_) return {};
    // The window's own frame geometry asks for the border's size when the
    // window system has reported a new one; the widget's copy may be older.
    if (const QWindow* handle = top->windowHandle()) return handle->frameGeometry().topLeft();
    return top->frameGeometry().topLeft();
}

}  // namespace ovr

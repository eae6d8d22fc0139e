#include "FixedFrameDialog.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionTitleBar>

namespace ovr {

class FixedFrameDialog::ClientArea : public QWidget {
public:
    explicit ClientArea(FixedFrameDialog& dialog) : QWidget(&dialog), dialog_(dialog) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        dialog_.paintClient(p);
    }

private:
    FixedFrameDialog& dialog_;
};

FixedFrameDialog::FixedFrameDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), client_(new ClientArea(*this)) {
    client_->move(Border, Border + TitleHeight);
}

void FixedFrameDialog::setCaption(const QString& caption) {
    setWindowTitle(caption);
    update(titleBarRect());
}

void FixedFrameDialog::setClientSize(int width, int height) {
    client_->setFixedSize(width, height);
    setFixedSize(width + 2 * Border, height + TitleHeight + 2 * Border);
}

void FixedFrameDialog::setOuterSize(int width, int height) {
    setClientSize(width - 2 * Border, height - TitleHeight - 2 * Border);
}

QRect FixedFrameDialog::titleBarRect() const { return QRect(Border, Border, width() - 2 * Border, TitleHeight); }

QStyleOptionTitleBar FixedFrameDialog::titleBarOption() const {
    QStyleOptionTitleBar title;
    title.initFrom(this);
    title.rect = titleBarRect();
    title.text = windowTitle();
    title.titleBarFlags = Qt::Window | Qt::WindowTitleHint;
    title.subControls = QStyle::SC_TitleBarLabel;
    // The buttons are drawn here (the style's own glyphs are too small for a
    // title bar of this height); their flags keep the caption clear of them.
    if (closeBox_ || titleIcon_) title.titleBarFlags |= Qt::WindowSystemMenuHint;
    if (minimiseButton_) title.titleBarFlags |= Qt::WindowMinimizeButtonHint;
    if (titleIcon_) {
        title.subControls |= QStyle::SC_TitleBarSysMenu;
        title.icon = windowIcon();
    }
    title.activeSubControls = QStyle::SC_None;
    title.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
    // Active and inactive as the child windows' title bars show it; a list
    // dropped down from one of the dialog's controls leaves it active.
    const QWidget* popup = QApplication::activePopupWidget();
    const bool active = isActiveWindow() || (popup && popup->parentWidget() && popup->parentWidget()->window() == this);
    title.titleBarState = active ? int(QStyle::State_Active) : 0;
    if (active) title.state |= QStyle::State_Active;
    else title.state &= ~QStyle::State_Active;
    title.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
    return title;
}

void FixedFrameDialog::setCloseBox(bool on) {
    closeBox_ = on;
    setMouseTracking(closeBox_ || minimiseButton_);
    update(titleBarRect());
}

void FixedFrameDialog::setMinimiseButton(bool on) {
    minimiseButton_ = on;
    setMouseTracking(closeBox_ || minimiseButton_);
    update(titleBarRect());
}

void FixedFrameDialog::setTitleIcon(bool on) {
    titleIcon_ = on;
    update(titleBarRect());
}

QRect FixedFrameDialog::closeBoxRect() const {
    if (!closeBox_) return QRect();
    const QRect bar = titleBarRect();
    return QRect(bar.right() - ButtonMargin - ButtonSide + 1, bar.top() + ButtonMargin, ButtonSide, ButtonSide);
}

QRect FixedFrameDialog::minimiseButtonRect() const {
    if (!minimiseButton_) return QRect();
    const QRect bar = titleBarRect();
    int right = bar.right() - ButtonMargin;
    if (closeBox_) right -= ButtonSide + ButtonMargin;
    return QRect(right - ButtonSide + 1, bar.top() + ButtonMargin, ButtonSide, ButtonSide);
}

void FixedFrameDialog::paintButton(QPainter& p, QStyle::SubControl button, const QRect& r, bool active) const {
    const QPalette& pal = palette();
    const QColor highlight = pal.color(QPalette::Active, QPalette::Highlight);
    const bool hover = hovered_ == button;
    const bool sunken = hover && pressed_ == button;
    p.save();
    if (sunken) p.fillRect(r.adjusted(1, 1, -1, -1), highlight.darker(120));
    else if (hover) p.fillRect(r.adjusted(1, 1, -1, -1), QColor(255, 255, 255, active ? 40 : 140));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(active ? highlight.darker(180) : pal.color(QPalette::Inactive, QPalette::Button).darker(150), 1));
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    const QColor ink = active || sunken ? pal.color(QPalette::Active, QPalette::HighlightedText)
                                        : pal.color(QPalette::Inactive, QPalette::WindowText);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::FlatCap));
    const QRectF glyph = QRectF(r).adjusted(4.5, 4.5, -4.5, -4.5);
    if (button == QStyle::SC_TitleBarCloseButton) {
        p.drawLine(glyph.topLeft(), glyph.bottomRight());
        p.drawLine(glyph.topRight(), glyph.bottomLeft());
    } else {
        p.drawLine(QPointF(glyph.left(), glyph.bottom()), QPointF(glyph.right(), glyph.bottom()));
    }
    p.restore();
}

QStyle::SubControl FixedFrameDialog::buttonAt(const QPoint& pos) const {
    if (closeBoxRect().contains(pos)) return QStyle::SC_TitleBarCloseButton;
    if (minimiseButtonRect().contains(pos)) return QStyle::SC_TitleBarMinButton;
    return QStyle::SC_None;
}

void FixedFrameDialog::setHovered(QStyle::SubControl button) {
    if (hovered_ == button) return;
    hovered_ = button;
    update(titleBarRect());
}

void FixedFrameDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The border, drawn as the style draws a child window's frame.
    p.fillRect(rect(), palette().color(QPalette::Window));
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = Border;
    frame.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_FrameWindow, &frame, &p, this);

    // The title bar: the caption and the window's buttons, in the child
    // windows' title-bar font.
    const QStyleOptionTitleBar title = titleBarOption();
    p.setFont(QApplication::font("QMdiSubWindowTitleBar"));
    style()->drawComplexControl(QStyle::CC_TitleBar, &title, &p, this);
    const bool active = title.titleBarState & QStyle::State_Active;
    if (closeBox_) paintButton(p, QStyle::SC_TitleBarCloseButton, closeBoxRect(), active);
    if (minimiseButton_) paintButton(p, QStyle::SC_TitleBarMinButton, minimiseButtonRect(), active);
}

void FixedFrameDialog::setVisible(bool visible) {
    // Every showing on a new window of the window system, as the first one:
    // a window shown again in the place it was moved to while hidden is
    // reported back at the screen's corner by some window managers, and the
    // toolkit would then place the dialog's lists and tips from there.
    if (visible && !isVisible() && shownBefore_ && testAttribute(Qt::WA_WState_Created)) destroy(true, true);
    if (visible) shownBefore_ = true;
    QDialog::setVisible(visible);
}

void FixedFrameDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange || e->type() == QEvent::WindowTitleChange ||
        e->type() == QEvent::WindowIconChange)
        update(titleBarRect());
    QDialog::changeEvent(e);
}

void FixedFrameDialog::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (e->button() != Qt::LeftButton || !titleBarRect().contains(at)) {
        QDialog::mousePressEvent(e);
        return;
    }
    if (const QStyle::SubControl button = buttonAt(at); button != QStyle::SC_None) {
        pressed_ = button;
        hovered_ = button;
        update(titleBarRect());
        return;
    }
    if (!movable_) return;
    // The drag moves the window itself, by exactly the pointer's movement,
    // from where the window stands as the press itself tells (the pointer on
    // the screen less the pointer in the window). The toolkit's own copy of
    // the window's place can be stale after the window was hidden and shown
    // again, and so can the start point it would hand a window manager's
    // move: the window would jump by its distance from the screen's corner.
    dragging_ = true;
    dragStart_ = e->globalPosition().toPoint();
    dragOrigin_ = dragStart_ - at;
}

void FixedFrameDialog::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_) {
        move(dragOrigin_ + (e->globalPosition().toPoint() - dragStart_));
        return;
    }
    if (closeBox_ || minimiseButton_) {
        // While a button is held, only that button reacts to the pointer.
        const QStyle::SubControl under = buttonAt(e->position().toPoint());
        setHovered(pressed_ == QStyle::SC_None || under == pressed_ ? under : QStyle::SC_None);
    }
    QDialog::mouseMoveEvent(e);
}

void FixedFrameDialog::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QDialog::mouseReleaseEvent(e);
        return;
    }
    if (dragging_) {
        dragging_ = false;
        return;
    }
    if (pressed_ != QStyle::SC_None) {
        const QStyle::SubControl button = pressed_;
        pressed_ = QStyle::SC_None;
        const bool onIt = buttonAt(e->position().toPoint()) == button;
        setHovered(onIt ? button : QStyle::SC_None);
        update(titleBarRect());
        if (!onIt) return;
        if (button == QStyle::SC_TitleBarCloseButton) {
            setHovered(QStyle::SC_None);
            close();
        } else if (button == QStyle::SC_TitleBarMinButton) {
            setHovered(QStyle::SC_None);
            showMinimized();
        }
        return;
    }
    QDialog::mouseReleaseEvent(e);
}

void FixedFrameDialog::leaveEvent(QEvent* e) {
    if (pressed_ == QStyle::SC_None) setHovered(QStyle::SC_None);
    QDialog::leaveEvent(e);
}

}  // namespace ovr

/*
 * Paints a switch with one line of text and signals its clicks and double-clicks. Both picture
 * setters store where the text goes and then call show(), which repaints at once if the switch is
 * visible; centred_ tells paintEvent which of the two places holds.
 */
#include "ViewSwitch.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "VbColor.h"

namespace ovr {

ViewSwitch::ViewSwitch(QWidget* parent, Frame frame) : QWidget(parent), frame_(frame) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

// Both picture styles start from this width, but only text set at a point is moved in by it.
int ViewSwitch::frameWidth() const { return frame_ == Frame::Sunken ? 2 : frame_ == Frame::Box ? 1 : 0; }

void ViewSwitch::setPicture(std::uint32_t back, const QString& text, QPoint at) {
    at_ = at;
    centred_ = false;
    show(back, text);
}

void ViewSwitch::setPictureCentred(std::uint32_t back, const QString& text, const QRect& place) {
    place_ = place;
    centred_ = true;
    show(back, text);
}

void ViewSwitch::show(std::uint32_t back, const QString& text) {
    back_ = back;
    text_ = text;
    // At once, without running other events.
    if (isVisible()) repaint();
    else update();
}

void ViewSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), VbColor(back_));
    if (frame_ == Frame::Sunken) {
        qDrawShadePanel(&p, rect(), palette(), true, 2);
    } else if (frame_ == Frame::Box) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    p.setFont(font());
    p.setPen(VbColor(fore_));
    const int f = frameWidth();
    if (centred_) {
        p.drawText(place_, Qt::AlignCenter, text_);
    } else {
        // drawText takes the baseline, so the ascent is added to the top: frame 2, y 3 and ascent
        // 11 give 16.
        p.drawText(QPoint(f + at_.x(), f + at_.y() + QFontMetrics(font()).ascent()), text_);
    }
    if (focusFrame_ && hasFocus()) {
        QPen pen(VbColor(fore_));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void ViewSwitch::mouseReleaseEvent(QMouseEvent*) {
    // The release that ends a double-click is no click of its own.
    if (afterDouble_) {
        afterDouble_ = false;
        return;
    }
    emit clicked();
}

void ViewSwitch::mouseDoubleClickEvent(QMouseEvent* e) {
    // A double-click ignored here leaves afterDouble_ unset, so its release gives a click.
    if (leftOnly_ && e->button() != Qt::LeftButton) return;
    afterDouble_ = true;
    emit doubleClicked();
}

}  // namespace ovr


/*
 * Draws a box of one back colour with an optional border, a bar, captions, a centred label and an
 * outline, and turns the left button's events into click signals. The setters store what is to be
 * shown and mostly end in changed(), which drops the pictures kept in composed_. paintEvent looks
 * up the picture for the bar's present place, has compose() draw it if there is none, and copies
 * it to the screen. State that compose() reads, apart from the bar's rectangle, must therefore
 * clear composed_ when it changes.
 */
#include "SwBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include "VbColor.h"

namespace ovr {


SwBox::SwBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SwBox::changed() {
    composed_.clear();
    update();
}

void SwBox::setBackColor(std::uint32_t colour) {
    // Setting the colour the box already has keeps the captions and the outline; the bar and the
    // label outlast a new colour too.
    if (colour == back_) return;
    back_ = colour;
    // A new colour wipes what was printed.
    printed_.clear();
    outline_ = QRect();
    changed();
}

void SwBox::setForeColor(std::uint32_t colour) {
    fore_ = colour;
    changed();
}

void SwBox::setBorder(bool on) {
    border_ = on;
    changed();
}

// The border takes one pixel on each side: a bordered box 100 wide has 98 inside.
int SwBox::clientWidth() const { return width() - (border_ ? 2 : 0); }
int SwBox::clientHeight() const { return height() - (border_ ? 2 : 0); }

int SwBox::textWidth(const QString& text) const { return QFontMetrics(font(), this).horizontalAdvance(text); }

void SwBox::Cls() {
    printed_.clear();
    bar_ = QRect();
    outline_ = QRect();
    changed();
}

void SwBox::setOutline(const QRect& r) {
    outline_ = r;
    changed();
}

void SwBox::Print(double x, double y, const QString& text) {
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    laidOut.prepare(QTransform(), font());
    printed_.push_back({QPointF(x, y), text, laidOut});
    changed();
}

void SwBox::setLabel(const QString& text, const QRect& place) {
    label_ = QStaticText(text);
    label_.setTextFormat(Qt::PlainText);
    label_.setPerformanceHint(QStaticText::AggressiveCaching);
    label_.prepare(QTransform(), font());
    labelPlace_ = place;
    changed();
}

void SwBox::setBar(const QRect& r, std::uint32_t colour) {
    const QRect before = bar_;
    const bool sameColour = colour == barColour_;
    bar_ = r;
    barColour_ = colour;
    // Only the stretch from where the bar was to where it is now; the
    // pictures kept per place show the old colour, so a new one draws afresh.
    const int off = border_ ? 1 : 0;
    if (sameColour) update(before.united(r).translated(off, off));
    else changed();
}

void SwBox::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) composed_.clear();
    QWidget::changeEvent(e);
}

void SwBox::resizeEvent(QResizeEvent* e) {
    composed_.clear();
    QWidget::resizeEvent(e);
}

void SwBox::compose(QPainter& p) const {
    p.fillRect(rect(), VbColor(back_));
    const int off = border_ ? 1 : 0;
    if (border_) {
        p.setPen(QColor(64, 64, 64));
        // A one-pixel pen draws a rectangle's right and bottom edges one pixel beyond its size, so
        // both are pulled in to stay visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // From here on positions are client coordinates, and what is drawn later covers what is drawn
    // earlier.
    p.translate(off, off);
    if (!bar_.isNull()) p.fillRect(bar_, VbColor(barColour_));
    p.setPen(VbColor(fore_));
    p.setFont(font());
    for (const Printed& t : printed_) p.drawStaticText(t.pos, t.laidOut);
    if (!label_.text().isEmpty()) {
        const QSizeF size = label_.size();
        p.drawStaticText(QPointF(labelPlace_.x() + (labelPlace_.width() - size.width()) / 2.0,
                                 labelPlace_.y() + (labelPlace_.height() - size.height()) / 2.0),
                         label_);
    }
    if (!outline_.isNull()) p.drawRect(outline_);
}

void SwBox::paintEvent(QPaintEvent*) {
    // The box is drawn once per place of the running bar (which moves at
    // every main-timer event, over a few places) and copied after that.
    const quint64 key = (quint64(quint16(bar_.x())) << 48) | (quint64(quint16(bar_.width())) << 32) |
                        (quint64(quint16(bar_.y())) << 16) | quint64(quint16(bar_.height()));
    // The key packs x, width, y and height into 16 bits each: x 3, width 10, y 0 and height 20
    // give 0x0003000A00000014.
    auto it = composed_.constFind(key);
    if (it == composed_.constEnd()) {
        // At 65 pictures the whole store is emptied before the next goes in, which bounds the
        // memory it takes.
        if (composed_.size() > 64) composed_.clear();
        const qreal dpr = devicePixelRatioF();
        // The picture is in device pixels, rounded up: 101 wide at a ratio of 1.25 gives 127.
        QImage img(qCeil(width() * dpr), qCeil(height() * dpr), QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        {
            // The inner block ends this painter before the picture is stored.
            QPainter ip(&img);
            compose(ip);
        }
        it = composed_.insert(key, img);
    }
    QPainter p(this);
    p.drawImage(0, 0, *it);
}

void SwBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) pressed_ = true;
}

void SwBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // A double-click arrives as press, release, double-click, release. The first release gives the
    // click; secondPress_ keeps the last one silent.
    const bool click = pressed_ && !secondPress_ && rect().contains(e->position().toPoint());
    pressed_ = false;
    secondPress_ = false;
    if (click) emit clicked();
}

void SwBox::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    pressed_ = true;
    secondPress_ = true;
    emit doubleClicked();
}

}  // namespace ovr

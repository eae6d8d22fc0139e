/*
 * Keeps a widget's picture, texts, lines and colours and paints them back to front. Put() and
 * Relabel() both end in apply(), which has setTexts() compare old and new and asks for a repaint
 * only if something differs. texts_ and staticTexts_ run in parallel, entry i of one being the
 * laid-out form of entry i of the other, so they are rebuilt together. The mouse handlers share
 * two flags that decide whether a release is a click.
 */
#include "PartBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace ovr {

PartBox::PartBox(QWidget* parent, const QString& name, const QRect& geometry) : QWidget(parent) {
    setObjectName(name);
    setGeometry(geometry);
}

void PartBox::setFonts(const QFont& first, const QFont& second) {
    fonts_[0] = first;
    fonts_[1] = second;
    // A laid-out text is prepared for one font, so new fonts mean preparing them all again,
    // through the same textFont() that paintEvent() uses.
    for (int i = 0; i < texts_.size(); ++i) staticTexts_[i].prepare(QTransform(), textFont(texts_[i].font));
    update();
}

void PartBox::setTextColour(const QColor& c) {
    if (c == colour_) return;
    colour_ = c;
    update();
}

void PartBox::setBack(const QColor& c) {
    if (c == back_) return;
    back_ = c;
    update();
}

bool PartBox::setTexts(const Text* begin, const Text* end) {
    const auto n = static_cast<qsizetype>(end - begin);
    // The count is compared first, so the loop never reads past texts_. A part's own texts()
    // compare equal and return before the clear below.
    bool same = n == texts_.size();
    for (qsizetype i = 0; same && i < n; ++i) same = begin[i] == texts_[i];
    if (same) return false;
    texts_.clear();
    staticTexts_.clear();
    for (const Text* t = begin; t != end; ++t) {
        texts_.push_back(*t);
        QStaticText st(t->text);
        st.setTextFormat(Qt::PlainText);
        st.setPerformanceHint(QStaticText::AggressiveCaching);
        st.prepare(QTransform(), textFont(t->font));
        staticTexts_.push_back(st);
    }
    return true;
}

bool PartBox::apply(const QPixmap* picture, const Text* begin, const Text* end) {
    // The picture is compared and kept by address and is not owned: it must live as long as it is
    // shown, and new content at the same address causes no repaint.
    bool changed = picture != picture_;
    picture_ = picture;
    changed |= setTexts(begin, end);
    if (changed) update();
    return changed;
}

bool PartBox::Put(const QPixmap* picture, std::initializer_list<Text> texts) {
    return apply(picture, texts.begin(), texts.end());
}

bool PartBox::Put(const QPixmap* picture, const QVector<Text>& texts) {
    return apply(picture, texts.constData(), texts.constData() + texts.size());
}

bool PartBox::Relabel(std::initializer_list<Text> texts) { return apply(picture_, texts.begin(), texts.end()); }

bool PartBox::Relabel(const QVector<Text>& texts) {
    return apply(picture_, texts.constData(), texts.constData() + texts.size());
}

void PartBox::setLines(const QVector<QLine>& lines) {
    if (lines == lines_) return;
    lines_ = lines;
    update();
}

QString PartBox::printed() const {
    QStringList all;
    for (const Text& t : texts_) all << t.text;
    return all.join(QLatin1Char('|'));
}

void PartBox::paintEvent(QPaintEvent*) {
    ++paints_;
    QPainter p(this);
    if (back_.isValid()) p.fillRect(rect(), back_);
    if (picture_) p.drawPixmap(0, 0, *picture_);
    if (!lines_.isEmpty()) {
        p.setPen(colour_);
        p.drawLines(lines_);
    }
    if (!texts_.isEmpty()) {
        p.setPen(colour_);
        for (int i = 0; i < texts_.size(); ++i) {
            p.setFont(textFont(texts_[i].font));
            p.drawStaticText(texts_[i].x, texts_[i].y, staticTexts_[i]);
        }
    }
}

void PartBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        leftPressed_ = true;
        secondPress_ = false;
    }
    emit pressed(e->button());
}

void PartBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt reports a double-click as press, release, double-click, release. The first release emits
    // clicked(); secondPress_ keeps the second from doing so.
    if (e->button() == Qt::LeftButton) {
        leftPressed_ = true;
        secondPress_ = true;
    }
    emit pressed(e->button());
    if (e->button() == Qt::LeftButton) emit doubleClicked();
}

void PartBox::mouseReleaseEvent(QMouseEvent* e) {
    // Worked out before the flags are cleared. The position counts because Qt sends the release to
    // the pressed widget even when the pointer has left it.
    const bool click = e->button() == Qt::LeftButton && leftPressed_ && !secondPress_ &&
                       rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) {
        leftPressed_ = false;
        secondPress_ = false;
    }
    emit released(e->button());
    if (click) emit clicked();
}

}  // namespace ovr

/*
 * Keeps a window's text labels and draws them from two caches: single glyphs, and whole texts put
 * together from those glyphs. A change to a label returns the rectangle to repaint; paint then
 * finds the labels in the damaged rows through an index sorted by top and copies each one's
 * picture. Both caches hold pictures for one pixel density and are emptied when it changes.
 */
#include "LabelCells.h"

#include <QFontMetrics>
#include <QRegion>
#include <QtMath>

#include <algorithm>

#include "VbColor.h"

namespace ovr {

int LabelCells::add(int left, int top, const QString& text, std::uint32_t vbColor) {
    labels_.push_back(Label{left, top, text, vbColor});
    // An empty index no longer matches the label count, which makes the next row search rebuild
    // it.
    byTop_.clear();
    return count() - 1;
}

// Calls f for labels by rising top, those with equal tops in the order they were added. A label
// fills rows top to top + lineH_ - 1, so with a line height of 16 a search from row 100 starts at
// tops of 85. Only rows are tested; callers check the columns.
template <class F>
void LabelCells::forLabelsInRows(int top, int bottom, F&& f) const {
    if (byTop_.size() != labels_.size()) {
        byTop_.resize(labels_.size());
        for (size_t i = 0; i < byTop_.size(); ++i) byTop_[i] = static_cast<int>(i);
        std::stable_sort(byTop_.begin(), byTop_.end(),
                         [this](int a, int b) { return labels_[size_t(a)].top < labels_[size_t(b)].top; });
    }
    // The first label whose line reaches down to top.
    auto it = std::lower_bound(byTop_.begin(), byTop_.end(), top - lineH_ + 1,
                               [this](int i, int y) { return labels_[size_t(i)].top < y; });
    for (; it != byTop_.end() && labels_[size_t(*it)].top <= bottom; ++it) f(*it);
}

QRect LabelCells::rect(int i) const {
    const Label& l = labels_[static_cast<size_t>(i)];
    return QRect(l.left, l.top, cellW_ * static_cast<int>(l.text.size()), lineH_);
}

QRect LabelCells::setText(int i, const QString& text) {
    Label& l = labels_[static_cast<size_t>(i)];
    if (l.text == text) return {};
    const QRect before = rect(i);
    l.text = text;
    // The union also covers the old text, so that the tail of a longer one is repainted.
    return before.united(rect(i));
}

QRect LabelCells::setColor(int i, std::uint32_t vbColor) {
    Label& l = labels_[static_cast<size_t>(i)];
    if (l.color == vbColor) return {};
    l.color = vbColor;
    return rect(i);
}

const QImage& LabelCells::glyph(QChar c, QRgb rgb, qreal dpr) const {
    // Text pictures are built from glyphs, so both caches go together.
    if (dpr != glyphDpr_) {
        glyphs_.clear();
        texts_.clear();
        glyphDpr_ = dpr;
    }
    const quint64 key = (static_cast<quint64>(c.unicode()) << 32) | rgb;
    auto it = glyphs_.constFind(key);
    if (it != glyphs_.constEnd()) return *it;
    // Two cells wide, so that a glyph a little wider than its cell keeps its
    // right edge; at the screen's pixel density.
    QImage img(qCeil(2 * cellW_ * dpr), qCeil(lineH_ * dpr), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is stored in the cache.
        QPainter gp(&img);
        gp.setFont(font_);
        gp.setPen(QColor::fromRgb(rgb));
        const QFontMetrics fm(font_);
        gp.drawText(QPoint(0, fm.ascent() + (lineH_ - fm.height()) / 2), QString(c));
    }
    return *glyphs_.insert(key, img);
}

const QImage& LabelCells::textImage(const QString& text, QRgb rgb, qreal dpr) const {
    QString key = text;
    // The colour adds exactly two characters to the key, so different pairs of text and colour
    // cannot give the same key. The background is not in the key, which is why setBackColor
    // empties this cache.
    key += QChar(static_cast<char16_t>(rgb >> 16));
    key += QChar(static_cast<char16_t>(rgb & 0xFFFF));
    auto it = texts_.constFind(key);
    if (it != texts_.constEnd()) return *it;
    // Emptying the cache ends references returned earlier, so a caller must use its picture before
    // asking for another.
    if (texts_.size() >= 1024) texts_.clear();
    // One cell more than the text, for a glyph a little wider than its cell.
    // Exactly the label's cells, on the window's background.
    QImage img(qCeil(text.size() * cellW_ * dpr), qCeil(lineH_ * dpr), QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(QColor::fromRgb(back_));
    {
        QPainter ip(&img);
        for (int k = 0; k < text.size(); ++k) {
            const QChar c = text[k];
            if (c == QLatin1Char(' ')) continue;
            // Glyph pictures are transparent around the character, so the part of the previous one
            // that reaches into this cell stays visible.
            ip.drawImage(QPoint(k * cellW_, 0), glyph(c, rgb, dpr));
        }
    }
    return *texts_.insert(key, img);
}

void LabelCells::drawCells(QPainter& p, int left, int top, const QString& text, std::uint32_t vbColor) const {
    if (text.isEmpty()) return;
    const QRgb rgb = VbColor(vbColor).rgb();
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // This must come before the text lookup, whose key has no density and could otherwise find a
    // picture made for the old one.
    if (dpr != glyphDpr_) glyph(QLatin1Char(' '), rgb, dpr);  // a new density: everything afresh
    p.drawImage(QPoint(left, top), textImage(text, rgb, dpr));
}

void LabelCells::paint(QPainter& p, const QRegion& area) const {
    // With many rectangles one pass over the bounds draws each label at most once, whole and under
    // the painter's present clip.
    if (area.rectCount() > 8) {
        const QRect bounds = area.boundingRect();
        forLabelsInRows(bounds.top(), bounds.bottom(), [&](int i) {
            const QRect r = rect(i);
            if (!r.intersects(bounds) || !area.intersects(r)) return;
            const Label& l = labels_[static_cast<size_t>(i)];
            drawCells(p, l.left, l.top, l.text, l.color);
        });
        return;
    }
    // A few rectangles (a refresh's changed labels): each drawn with its own
    // rectangular clip, which copies a label's picture straight in.
    const bool clipped = p.hasClipping();
    const QRegion clip = clipped ? p.clipRegion() : QRegion();
    for (const QRect& part : area) {
        // This replaces the caller's clip, hence the copy above that is put back after the loop.
        p.setClipRect(part);
        forLabelsInRows(part.top(), part.bottom(), [&](int i) {
            if (!rect(i).intersects(part)) return;
            const Label& l = labels_[static_cast<size_t>(i)];
            drawCells(p, l.left, l.top, l.text, l.color);
        });
    }
    if (clipped) p.setClipRegion(clip);
    else p.setClipping(false);
}

bool LabelCells::coversExactly(const QRegion& area) const {
    for (const QRect& r : area) {
        bool found = false;
        // A label equal to r must have its top there, so searching that single row is enough.
        forLabelsInRows(r.top(), r.top(), [&](int i) {
            if (!found && rect(i) == r) found = true;
        });
        if (!found) return false;
    }
    return !area.isEmpty();
}

}  // namespace ovr

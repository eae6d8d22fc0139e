#include "LabelCells.h"

#include <QFontMetrics>

#include "VbColor.h"

namespace ovr {

int LabelCells::add(int left, int top, const QString& text, std::uint32_t vbColor) {
    labels_.push_back(Label{left, top, text, vbColor});
    return count() - 1;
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
    return before.united(rect(i));
}

QRect LabelCells::setColor(int i, std::uint32_t vbColor) {
    Label& l = labels_[static_cast<size_t>(i)];
    if (l.color == vbColor) return {};
    l.color = vbColor;
    return rect(i);
}

void LabelCells::drawCells(QPainter& p, int left, int top, const QString& text) const {
    const QFontMetrics fm(p.font());
    const int base = top + fm.ascent() + (lineH_ - fm.height()) / 2;
    for (int k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        if (c == QLatin1Char(' ')) continue;
        p.drawText(QPoint(left + k * cellW_, base), QString(c));
    }
}

void LabelCells::paint(QPainter& p, const QRect& clip) const {
    p.setFont(font_);
    std::uint32_t current = 0xFFFFFFFFu;
    for (int i = 0; i < count(); ++i) {
        if (!rect(i).intersects(clip)) continue;
        const Label& l = labels_[static_cast<size_t>(i)];
        if (l.color != current) {
            current = l.color;
            p.setPen(VbColor(current));
        }
        drawCells(p, l.left, l.top, l.text);
    }
}

}  // namespace ovr

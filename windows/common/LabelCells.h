// Text labels that their window draws itself, cell by cell: character i of a
// label stands at left + i x cellWidth, whatever the font's own advance, so a
// layout given in character cells holds with any fixed-pitch face. The window
// changes a label's text or colour, repaints the rectangle returned (empty
// when nothing changed) and paints the labels from its paint handler.
#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

namespace ovr {

class LabelCells {
public:
    LabelCells(int cellWidth, int lineHeight) : cellW_(cellWidth), lineH_(lineHeight) {}

    void setFont(const QFont& font) {
        font_ = font;
        glyphs_.clear();
        texts_.clear();
    }
    const QFont& font() const { return font_; }
    // The window's background: the labels are drawn onto it, each in one
    // opaque piece.
    void setBackColor(QRgb rgb) {
        if (rgb == back_) return;
        back_ = rgb;
        texts_.clear();
    }

    // Adds a label; returns its number.
    int add(int left, int top, const QString& text, std::uint32_t vbColor);
    int count() const { return static_cast<int>(labels_.size()); }

    const QString& text(int i) const { return labels_[static_cast<size_t>(i)].text; }
    std::uint32_t color(int i) const { return labels_[static_cast<size_t>(i)].color; }
    QRect rect(int i) const;

    // Return the area to repaint: empty when the label already had that text
    // or colour.
    QRect setText(int i, const QString& text);
    QRect setColor(int i, std::uint32_t vbColor);

    // Draws every label that meets the area to repaint.
    void paint(QPainter& p, const QRegion& area) const;
    // True when every rectangle of the area is exactly a label's: drawing
    // those labels covers the area, with nothing to clear around them.
    bool coversExactly(const QRegion& area) const;

    // Draws one text at (left, top) in cells in the given colour, outside any label.
    void drawCells(QPainter& p, int left, int top, const QString& text, std::uint32_t vbColor) const;

private:
    struct Label {
        int left, top;
        QString text;
        std::uint32_t color;
    };
    // The labels whose line meets the rows top..bottom, by the line tops.
    template <class F>
    void forLabelsInRows(int top, int bottom, F&& f) const;

    int cellW_, lineH_;
    QFont font_;
    QRgb back_ = 0xFFFFFFFF;
    std::vector<Label> labels_;
    // Label numbers ordered by their tops (built when first needed).
    mutable std::vector<int> byTop_;
    // One character of one colour, drawn once: the labels are copied together
    // from these.
    const QImage& glyph(QChar c, QRgb rgb, qreal dpr) const;
    // A whole text of one colour, put together once from its glyphs: a label
    // is copied in one piece. Texts that come and go (a counter) stay for
    // their next time, up to a bound.
    const QImage& textImage(const QString& text, QRgb rgb, qreal dpr) const;
    mutable QHash<quint64, QImage> glyphs_;
    mutable QHash<QString, QImage> texts_;
    mutable qreal glyphDpr_ = 1.0;
};

}  // namespace ovr

#include "GmPane.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace ovr {

GmPane::GmPane(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(BorderWidth);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setTextFont(font());
}

void GmPane::setPaneGeometry(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    resizeImages(std::max(0, width - 2 * BorderWidth), std::max(0, height - 2 * BorderWidth));
}

void GmPane::resizeImages(int w, int h) {
    if (drawing_.width() == w && drawing_.height() == h) return;
    QImage d(w, h, QImage::Format_RGB32);
    d.fill(back_);
    if (!drawing_.isNull()) {
        QPainter p(&d);
        p.drawImage(0, 0, drawing_);
    }
    drawing_ = d;
    shown_ = QImage(w, h, QImage::Format_RGB32);
    composeAll();
}

void GmPane::setBackColor(const QColor& c) {
    const QRgb rgb = c.rgb();
    if (rgb == back_) return;
    back_ = rgb;
    glyphSets_.clear();
    otherGlyphs_.clear();
    // A new background clears the drawing.
    drawing_.fill(back_);
    lines_.clear();
    composeAll();
}

void GmPane::setTextFont(const QFont& f) {
    font_ = f;
    const QFontMetrics fm(font_);
    ascent_ = fm.ascent();
    if (fm.height() > LineHeight) ascent_ -= (fm.height() - LineHeight + 1) / 2;
    glyphSets_.clear();
    otherGlyphs_.clear();
    composeAll();
}

// ---- Drawing --------------------------------------------------------------

void GmPane::Cls() {
    drawing_.fill(back_);
    lines_.clear();
    if (layoutDepth_ == 0) composeAll();
}

void GmPane::Print(int x, int y, const QString& text, QRgb color) {
    QString& line = lines_[y];
    const int col0 = x / CharWidth;
    if (line.size() < col0 + text.size()) line = line.leftJustified(col0 + static_cast<int>(text.size()), QLatin1Char(' '));
    for (int k = 0; k < text.size(); ++k) {
        const char16_t ch = text.at(k).unicode();
        line[col0 + k] = QChar(ch);
        blitGlyph(drawing_, x + k * CharWidth, y, ch, color);
    }
    if (layoutDepth_ == 0) refreshRect(QRect(x, y, CharWidth * static_cast<int>(text.size()), LineHeight));
}

void GmPane::Line(int x1, int y1, int x2, int y2, QRgb color) {
    {
        QPainter p(&drawing_);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor::fromRgb(color), 0));
        if (x1 == x2 && y1 == y2)
            p.drawPoint(x1, y1);
        else
            p.drawLine(x1, y1, x2, y2);
    }
    if (layoutDepth_ == 0) refreshRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))));
}

// ---- Cells ----------------------------------------------------------------

void GmPane::setCells(int n, int chars) {
    chars_ = std::clamp(chars, 1, 8);
    cells_.assign(static_cast<std::size_t>(std::max(0, n)), Cell{});
    if (layoutDepth_ == 0) composeAll();
}

void GmPane::beginLayout() { ++layoutDepth_; }

void GmPane::endLayout() {
    if (layoutDepth_ > 0) --layoutDepth_;
    if (layoutDepth_ == 0) composeAll();
}

void GmPane::moveCell(int i, int x, int y) {
    Cell& c = cells_[static_cast<std::size_t>(i)];
    if (c.x == x && c.y == y) return;
    const QRect old = cellRect(c);
    c.x = x;
    c.y = y;
    if (layoutDepth_ == 0) {
        refreshRect(old);
        drawCell(c);
    }
}

void GmPane::setCell(int i, const char16_t* chars, QRgb color) {
    Cell& c = cells_[static_cast<std::size_t>(i)];
    bool same = c.color == color;
    for (int k = 0; same && k < chars_; ++k) same = c.ch[k] == chars[k];
    if (same) return;
    c.color = color;
    for (int k = 0; k < chars_; ++k) c.ch[k] = chars[k];
    if (layoutDepth_ == 0) drawCell(c);
}

void GmPane::setCell(int i, const QString& text, QRgb color) {
    char16_t ch[8] = {};
    for (int k = 0; k < chars_ && k < text.size(); ++k) ch[k] = text.at(k).unicode();
    setCell(i, ch, color);
}

void GmPane::setCellText(int i, const QString& text) { setCell(i, text, cells_[static_cast<std::size_t>(i)].color); }

void GmPane::setCellColor(int i, QRgb color) {
    const Cell& c = cells_[static_cast<std::size_t>(i)];
    setCell(i, c.ch, color);
}

QString GmPane::cellText(int i) const {
    const Cell& c = cells_[static_cast<std::size_t>(i)];
    QString s;
    for (int k = 0; k < chars_ && c.ch[k]; ++k) s += QChar(c.ch[k]);
    return s;
}

QRect GmPane::cellRect(const Cell& c) const { return QRect(c.x, c.y, CharWidth * chars_, LineHeight); }

void GmPane::drawCell(const Cell& c) {
    for (int k = 0; k < chars_; ++k) {
        const int x = c.x + k * CharWidth;
        if (c.ch[k])
            blitGlyph(shown_, x, c.y, c.ch[k], c.color);
        else
            copyFromDrawing(QRect(x, c.y, CharWidth, LineHeight));
    }
    markDirty(cellRect(c));
}

void GmPane::refreshRect(const QRect& rect) {
    const QRect r = rect.intersected(shown_.rect());
    if (r.isEmpty()) return;
    copyFromDrawing(r);
    for (const Cell& c : cells_)
        if (cellRect(c).intersects(r)) drawCell(c);
    markDirty(r);
}

void GmPane::composeAll() {
    if (shown_.isNull()) return;
    std::memcpy(shown_.bits(), drawing_.constBits(), static_cast<std::size_t>(drawing_.sizeInBytes()));
    ++batch_;
    for (const Cell& c : cells_) drawCell(c);
    --batch_;
    dirty_ = QRect();
    update();
}

// ---- Glyphs ---------------------------------------------------------------

const QImage& GmPane::glyph(char16_t ch, QRgb fg) {
    auto render = [&](QImage& g) {
        g = QImage(CharWidth, LineHeight, QImage::Format_RGB32);
        g.fill(back_);
        QPainter p(&g);
        p.setFont(font_);
        p.setPen(QColor::fromRgb(fg));
        p.drawText(0, ascent_, QString(QChar(ch)));
    };
    if (ch < 128) {
        GlyphSet* set = nullptr;
        for (GlyphSet& s : glyphSets_)
            if (s.fg == fg) set = &s;
        if (!set) {
            glyphSets_.push_back(GlyphSet{fg, std::vector<QImage>(128)});
            set = &glyphSets_.back();
        }
        QImage& g = set->ascii[ch];
        if (g.isNull()) render(g);
        return g;
    }
    const quint64 key = (quint64(fg) << 16) | ch;
    auto it = otherGlyphs_.find(key);
    if (it == otherGlyphs_.end()) {
        QImage g;
        render(g);
        it = otherGlyphs_.insert(key, g);
    }
    return *it;
}

void GmPane::blitGlyph(QImage& img, int x, int y, char16_t ch, QRgb fg) {
    const QImage& g = glyph(ch, fg);
    const QRect r = QRect(x, y, CharWidth, LineHeight).intersected(img.rect());
    if (r.isEmpty()) return;
    const qsizetype dstStride = img.bytesPerLine();
    const qsizetype srcStride = g.bytesPerLine();
    uchar* dst = img.bits() + r.top() * dstStride + 4 * r.left();
    const uchar* src = g.constBits() + (r.top() - y) * srcStride + 4 * (r.left() - x);
    const std::size_t n = 4 * static_cast<std::size_t>(r.width());
    for (int row = r.top(); row <= r.bottom(); ++row, dst += dstStride, src += srcStride) std::memcpy(dst, src, n);
}

void GmPane::copyFromDrawing(const QRect& rect) {
    const QRect r = rect.intersected(shown_.rect());
    if (r.isEmpty()) return;
    const qsizetype stride = shown_.bytesPerLine();
    uchar* dst = shown_.bits() + r.top() * stride + 4 * r.left();
    const uchar* src = drawing_.constBits() + r.top() * drawing_.bytesPerLine() + 4 * r.left();
    const std::size_t n = 4 * static_cast<std::size_t>(r.width());
    for (int row = r.top(); row <= r.bottom(); ++row, dst += stride, src += drawing_.bytesPerLine())
        std::memcpy(dst, src, n);
}

void GmPane::markDirty(const QRect& r) {
    if (batch_ > 0)
        dirty_ = dirty_.united(r);
    else
        update(r.translated(contentsRect().topLeft()));
}

void GmPane::beginBatch() { ++batch_; }

void GmPane::endBatch() {
    if (batch_ > 0) --batch_;
    if (batch_ == 0 && !dirty_.isEmpty()) {
        update(dirty_.translated(contentsRect().topLeft()));
        dirty_ = QRect();
    }
}

// ---- Painting -------------------------------------------------------------

void GmPane::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    const QRect cr = contentsRect();
    const QRect target = e->rect().intersected(cr);
    if (target.isEmpty() || shown_.isNull()) return;
    p.drawImage(target, shown_, target.translated(-cr.topLeft()));
}

}  // namespace ovr

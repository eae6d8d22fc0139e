// A GM view pane: a picture area with a 2-px sunken border whose drawing
// stays until it is cleared, holding a set of text cells (the data labels)
// that are drawn character by character on a grid of 7 x 13 pixels in a
// fixed-pitch font.
//
// What a layout prints or rules goes into the pane's drawing; the cells are
// drawn on top of it. Changing a cell's text or colour redraws that cell
// only. The pane takes no mouse input: the window under it gets the events.
// Painting only copies the composed picture to the screen.
#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QString>
#include <vector>

namespace ovr {

class GmPane : public QFrame {
    Q_OBJECT
public:
    static constexpr int CharWidth = 7;
    static constexpr int LineHeight = 13;
    static constexpr int BorderWidth = 2;

    explicit GmPane(QWidget* parent = nullptr);

    // Outer place and size in the parent's pixels; drawing coordinates start
    // inside the border.
    void setPaneGeometry(int left, int top, int width, int height);
    void setBackColor(const QColor& c);
    QColor backColor() const { return QColor::fromRgb(back_); }
    void setTextFont(const QFont& f);

    // ---- The drawing (a layout's) --------------------------------------
    // Clears the drawing to the background colour.
    void Cls();
    // Prints text with its top-left corner at (x, y), one character per
    // 7-px column.
    void Print(int x, int y, const QString& text, QRgb color);
    // A line from (x1, y1) to (x2, y2), both ends drawn.
    void Line(int x1, int y1, int x2, int y2, QRgb color);

    // ---- Cells ---------------------------------------------------------
    // n cells of `chars` characters each (texts blank, colour black, at 0,0).
    void setCells(int n, int chars);
    int cellCount() const { return static_cast<int>(cells_.size()); }
    // Between beginLayout and endLayout the drawing and the cell places
    // change without redrawing; endLayout redraws the whole pane once.
    void beginLayout();
    void endLayout();
    void moveCell(int i, int x, int y);
    // Between beginBatch and endBatch cell changes are drawn into the
    // picture at once and shown on the screen together at endBatch.
    void beginBatch();
    void endBatch();
    // Changes a cell's text and colour; redraws it when either changed.
    void setCell(int i, const char16_t* chars, QRgb color);
    void setCell(int i, const QString& text, QRgb color);
    void setCellText(int i, const QString& text);
    void setCellColor(int i, QRgb color);

    QString cellText(int i) const;
    QRgb cellColor(int i) const { return cells_[static_cast<std::size_t>(i)].color; }
    QPoint cellPos(int i) const { return {cells_[static_cast<std::size_t>(i)].x, cells_[static_cast<std::size_t>(i)].y}; }
    // The text printed in the drawing on the line whose top is y, by 7-px
    // column from x = 0 (blanks where nothing was printed).
    QString printedLine(int y) const { return lines_.value(y); }
    // The composed picture, drawing area only.
    const QImage& picture() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    struct Cell {
        int x = 0, y = 0;
        QRgb color = 0xFF000000;
        char16_t ch[8] = {};
    };

    void resizeImages(int w, int h);
    void drawCell(const Cell& c);
    // Shows the drawing again inside r and the cells that overlap it.
    void refreshRect(const QRect& r);
    void composeAll();
    QRect cellRect(const Cell& c) const;
    void copyFromDrawing(const QRect& r);
    // Asks for the screen update of r (drawing coordinates), or collects it
    // in a batch.
    void markDirty(const QRect& r);
    void blitGlyph(QImage& img, int x, int y, char16_t ch, QRgb fg);
    const QImage& glyph(char16_t ch, QRgb fg);

    QRgb back_ = 0xFFFFFFFF;
    QFont font_;
    int ascent_ = 11;
    QImage drawing_;  // what layouts printed and ruled
    QImage shown_;    // the drawing with the cells on top
    std::vector<Cell> cells_;
    int chars_ = 1;
    int layoutDepth_ = 0;
    int batch_ = 0;
    QRect dirty_;
    // Glyphs on the current background, per text colour: the ASCII range by
    // code, others by hash.
    struct GlyphSet {
        QRgb fg;
        std::vector<QImage> ascii;
    };
    std::vector<GlyphSet> glyphSets_;
    QHash<quint64, QImage> otherGlyphs_;
    QHash<int, QString> lines_;
};

}  // namespace ovr

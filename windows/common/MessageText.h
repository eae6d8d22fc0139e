// The text of a message box, in lines that stand in the room the box has on
// its screen, drawn exactly as they were measured. It promises:
// - lines no wider than the room, broken at a word's end where one is near
//   enough, at the toolkit's next place before where what a line draws
//   does not fit, however its ink measures; of a text too tall, the first
//   and last lines with a line "…" between;
// - all the ink of its lines inside the area, measured where the glyphs
//   draw it, as the screen draws them (the fringe of colour antialiasing
//   included), in the area's font and colours, a style sheet's too, and
//   nothing else taken for ink; each line starting at the area's left, its
//   blanks at the end taking no room wherever the bidirectional ordering
//   puts them;
// - left to right whatever the first character (a right-to-left run inside
//   keeps its order);
// - every character in its place, none acting on the rest: control
//   characters show as U+FFFD; of an overlong run of characters that draw
//   nothing and of an overlong cluster, the start shows with an "…", and of
//   a piece wider than the room that the toolkit cannot break at all, its
//   whole clusters that fit, or, where not even one does, the start of the
//   first, with an "…";
// - no line beginning inside a cluster, wherever the toolkit would break;
// - a cost bounded by what it shows: every pass over the whole text is
//   linear, and of a text taller than the room only the first lines and
//   about as many last ones as can be shown are laid out.
// Plain text whose ink keeps within its advances stands as in the toolkit's
// label.
#pragma once

#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>

class QTextLayout;

namespace ovr {

class MessageText : public QWidget {
    Q_OBJECT
public:
    // One line: the line of the layout with that index, drawn shift pixels
    // right of where the layout puts it, so that what it shows starts at the
    // area's left. Its room is what it takes where it is drawn, from the top
    // left of the area's first line: across, from that start to the end of
    // its last character's advance or of its ink, whichever lies further
    // (the blanks at its end left out), and down, from its top to its bottom
    // as the font stands it, or to its ink where that reaches further.
    //
    // Before the line is drawn, for breaking the text, what it will take is
    // known from the toolkit's layout and the glyphs: where its characters'
    // advances run across as the toolkit lays them out (the blanks at its end
    // left out), and where those and the glyphs' bounds reach together, from
    // the layout's origin and the line's top. The ink drawn never reaches
    // past the glyphs' bounds by more than the fringe of a screen's colour
    // antialiasing; where the toolkit's glyph runs do not stand where it
    // draws the glyphs, the line is drawn to see where they are.
    struct Line {
        std::shared_ptr<QTextLayout> layout;
        int index = 0;
        qreal shift = 0;
        QRectF room;
        qreal advancesLeft = 0;
        qreal advancesRight = 0;
        QRectF reach;
    };

    explicit MessageText(QWidget* parent = nullptr);

    // Shows text in lines of at most the given width, as many of them as
    // stand in the given height.
    void setText(const QString& text, int width, int height);

    // The lines' texts, without their blanks at the end, one per line.
    QString text() const;
    qsizetype lineCount() const { return lines_.size(); }
    const Line& line(qsizetype i) const { return lines_.at(i); }
    QSize sizeHint() const override;

    // Draws the lines with the area's top left corner at the painter's
    // origin, as the area paints them, without clipping.
    void drawLines(QPainter& p) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Line> lines_;
    QSize size_;
    // Where the first line's top stands in an area of size_.
    qreal top_ = 0;
};

}  // namespace ovr

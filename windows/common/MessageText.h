// The text of a message box, broken into lines that all stand in the room
// the box has on its screen, and drawn exactly as they were measured.
//
// What it promises:
// - Every line is at most as wide as the room, and the lines are at most as
//   tall as it: a line too wide is broken, at a word's end where one is near
//   enough, and of a text too tall the first and the last lines are shown,
//   with a line "…" in place of those between.
// - The area holds all that its lines draw: it is measured from where the
//   glyphs stand and what ink they put down (a mark reaching left of its
//   letter, an accent above the line), not only from their advances. Each
//   line starts at the area's left; blanks at a line's end take no room,
//   wherever the bidirectional ordering puts them.
// - The text runs left to right, whatever its first character; a
//   right-to-left run inside it keeps its order.
// - Every character has its place and none acts on the rest: a control
//   character (the toolkit draws a text only up to U+009C, for one) is shown
//   as U+FFFD. Of a run of characters that draw nothing and of a cluster (a
//   letter and its marks) longer than the Unicode stream-safe format allows,
//   the start is shown with an "…" for the rest; so is a piece the toolkit
//   cannot break that is wider than the room.
// - No line begins inside a cluster.
// - What it costs is bounded by what it shows: each pass over the whole text
//   is linear, only the lines that can be shown are laid out, and a line
//   ends after a few screen widths' worth of characters, however narrow they
//   draw.
// Lines stand one under the other as the toolkit's label stands plain text
// (on whole pixels, the font's leading between them), so that a text whose
// ink keeps within its advances shows as in a label.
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
    // known from the glyphs: where its characters' advances run across (the
    // blanks at its end left out), and where those and the glyphs' bounds
    // reach together, from the layout's origin and the line's top. The ink
    // drawn never reaches past the glyphs' bounds by more than the fringe of
    // a screen's colour antialiasing.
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

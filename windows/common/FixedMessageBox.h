// The programs' standard message box: a caption, an optional icon, one or
// more lines of text and the buttons asked for, in a FixedFrameDialog, so
// that its title bar carries no buttons it should not have. A box with OK
// (or Cancel) has a close box, and its close box and Escape give that answer;
// a Yes/No question has no close box and ends only through Yes or No.
//
// The box sizes itself to its text and stands centred on the window it
// belongs to (on the screen when it belongs to none), all of it on the
// screen: a line too wide for the screen is broken, and of a text too tall
// the first and the last lines are shown, with a line "…" in place of those
// between. The text runs left to right, whatever its first character (a
// right-to-left run inside it keeps its order), and blanks at a line's end
// take no room. Every character of the text has its place, and none acts on
// the rest: a control character (the toolkit draws a text only up to
// U+009C, for one) is shown as U+FFFD. Of a run of characters that draw
// nothing, a cluster (a letter and its marks) longer than the Unicode
// stream-safe format allows, and a piece the toolkit cannot break that is
// wider than the screen, the start is shown with an "…" for the rest. A
// line also ends after a few screen widths' worth of characters, however
// narrow they draw, so that what the box costs is bounded by what it shows.
// An empty caption shows the program's name. The icons are drawn here.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <memory>

#include "FixedFrameDialog.h"

class QPushButton;
class QTextLayout;

namespace ovr {

// The text of a message box: its lines, each a line of a text layout, laid
// out once. The lines are measured and drawn from that very layout, so the
// area is exactly as wide as its widest drawn line. Lines stand as the
// toolkit's label sets plain text, so that a text shows as in a label.
class MessageText : public QWidget {
    Q_OBJECT
public:
    // One line: the line of the layout with that index, and its width
    // without the blanks at its end.
    struct Line {
        std::shared_ptr<QTextLayout> layout;
        int index = 0;
        qreal width = 0;
    };

    explicit MessageText(QWidget* parent = nullptr);

    // Takes the lines to show, in their order, and places them one under
    // the other.
    void setLines(QList<Line> lines);

    // The lines' texts, without their blanks at the end, one per line.
    QString text() const;
    qsizetype lineCount() const { return lines_.size(); }
    const Line& line(qsizetype i) const { return lines_.at(i); }
    QSize sizeHint() const override;

    // Draws the lines with their top left corner at the painter's origin,
    // as the area paints them, without clipping.
    void drawLines(QPainter& p) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Line> lines_;
    qreal width_ = 0;
    qreal height_ = 0;
};

class FixedMessageBox : public FixedFrameDialog {
    Q_OBJECT
public:
    // Buttons: any of Yes, No, Ok and Cancel, shown in that order. Icons:
    // NoIcon, Question, Warning, Information or Critical.
    FixedMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                    QMessageBox::StandardButtons buttons, QWidget* parent = nullptr);

    // Shows the box modally; returns the button pressed.
    QMessageBox::StandardButton ask();

    QPushButton* button(QMessageBox::StandardButton which) const;
    MessageText* textArea() const { return text_; }
    QRect iconRect() const { return iconRect_; }
    QMessageBox::Icon icon() const { return icon_; }
    // The answer a close request or Escape gives; NoButton when they do
    // nothing.
    QMessageBox::StandardButton escapeAnswer() const { return escape_; }

    // The icon's picture at the given side.
    static QPixmap IconPixmap(QMessageBox::Icon icon, int side);

    // Shows a box modally and returns the answer.
    static QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                           const QString& text, QMessageBox::StandardButtons buttons);

protected:
    void paintClient(QPainter& p) override;
    // Escape and a close request: the escape answer, if the box has one.
    void reject() override;

private:
    void answer(QMessageBox::StandardButton which);

    QMessageBox::Icon icon_;
    MessageText* text_ = nullptr;
    QRect iconRect_;
    QList<QPair<QMessageBox::StandardButton, QPushButton*>> buttons_;
    QMessageBox::StandardButton escape_ = QMessageBox::NoButton;
    QMessageBox::StandardButton answer_ = QMessageBox::NoButton;
};

}  // namespace ovr

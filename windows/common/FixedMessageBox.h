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
// between. Every character of the text has its place, and none acts on the
// rest: a control character (the toolkit draws a text only up to U+009C,
// for one) is shown as U+FFFD. Of a run of characters that draw nothing,
// a cluster (a letter and its marks) longer than the Unicode stream-safe
// format allows, and a piece the toolkit cannot break that is wider than
// the screen, the start is shown with an "…" for the rest. An empty caption
// shows the program's name. The icons are drawn here.
#pragma once

#include <QMessageBox>
#include <QString>

#include "FixedFrameDialog.h"

class QLabel;
class QPushButton;

namespace ovr {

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
    QLabel* textLabel() const { return text_; }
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
    QLabel* text_ = nullptr;
    QRect iconRect_;
    QList<QPair<QMessageBox::StandardButton, QPushButton*>> buttons_;
    QMessageBox::StandardButton escape_ = QMessageBox::NoButton;
    QMessageBox::StandardButton answer_ = QMessageBox::NoButton;
};

}  // namespace ovr

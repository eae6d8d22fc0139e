// The programs' standard message box: a caption, an optional icon, its text
// (a MessageText) and the buttons asked for, in a FixedFrameDialog, so that
// its title bar carries no buttons it should not have. A box with OK (or
// Cancel) has a close box, and its close box and Escape give that answer; a
// Yes/No question has no close box and ends only through Yes or No.
//
// The box sizes itself to its text and stands centred on the window it
// belongs to (on the screen when it belongs to none), all of it on the
// screen: its text is given the room the screen leaves beside the icon and
// above the buttons. An empty caption shows the program's name. The icons
// are drawn here.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include "FixedFrameDialog.h"
#include "MessageText.h"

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
    // A button's underlined letter alone presses it, as on the desktop's
    // message boxes (with Alt it is the button's own shortcut).
    void keyPressEvent(QKeyEvent* event) override;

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

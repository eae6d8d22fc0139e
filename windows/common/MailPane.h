// The mail windows' panes and key glue, shared by the mail windows of both
// programs: a pane is a borderless picture area that keeps its drawing and
// takes the focus; its focus changes run the shared focus handlers, its
// mouse presses and input-method text go to the window. The window sees
// every key before its panes: the key-down handler, then the key-press
// handler for each character code the key gives.
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

#include "MailEdit.h"

class QKeyEvent;

namespace ovr {

// What a mail window supplies besides the shared procedures' call-backs.
class MailPaneOwner : public MailEditWindow {
public:
    // A character byte typed while the ASCII pane has the focus: stored at
    // the cursor, whose cell is redrawn, and the cursor moves on.
    virtual void Ascii_Input(int value) = 0;
    // A press in a pane, any button; the position in pixels within the pane.
    virtual void Pane_MouseDown(bool ascii, int button, int shift, QPointF pos) = 0;
    // Text an input method committed in a pane.
    virtual void InputMethod_Text(const QString& commit) = 0;
};

class MailPane : public QWidget {
    Q_OBJECT
public:
    MailPane(QWidget* parent, MailPaneOwner& owner, bool ascii);

    // The pane's kept drawing; painting copies it.
    QImage drawing;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    MailPaneOwner& owner_;
    const bool ascii_;
};

// The shift state of the key and mouse handlers: 1 Shift, 2 Ctrl, 4 Alt.
int VbShiftState(Qt::KeyboardModifiers m);

// The key-press handler: a code outside 0..255 (a double-byte character, or
// one the code page lacks) beeps whatever has the focus; Backspace (8), and
// every code while the ASCII pane has no focus, does nothing; any other
// code, control codes included, goes to Ascii_Input.
void Mail_ORG_KeyPress(MailPaneOwner& w, int keyAscii);

// A key pressed in the window: the key-down handler with the key's code,
// then the key-press handler for each character code it gives, as long as
// the window lives.
void Mail_ORG_KeyEvent(QWidget& window, MailPaneOwner& w, QKeyEvent& e);

}  // namespace ovr

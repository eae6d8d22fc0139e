#include "MailPane.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "Beep.h"

namespace ovr {

MailPane::MailPane(QWidget* parent, MailPaneOwner& owner, bool ascii)
    : QWidget(parent), owner_(owner), ascii_(ascii) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void MailPane::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.drawImage(e->rect(), drawing, e->rect());
}

void MailPane::mousePressEvent(QMouseEvent* e) {
    owner_.Pane_MouseDown(ascii_, static_cast<int>(e->button()), VbShiftState(e->modifiers()), e->position());
}

void MailPane::focusInEvent(QFocusEvent* e) {
    if (ascii_) Mail_ORG_AsciiWin_GotFocus(owner_);
    else Mail_ORG_HexWin_GotFocus(owner_);
    QWidget::focusInEvent(e);
}

void MailPane::focusOutEvent(QFocusEvent* e) {
    if (ascii_) Mail_ORG_AsciiWin_LostFocus(owner_);
    else Mail_ORG_HexWin_LostFocus(owner_);
    QWidget::focusOutEvent(e);
}

void MailPane::inputMethodEvent(QInputMethodEvent* e) {
    owner_.InputMethod_Text(e->commitString());
    e->accept();
}

int VbShiftState(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
           ((m & Qt::AltModifier) ? 4 : 0);
}

void Mail_ORG_KeyPress(MailPaneOwner& w, int keyAscii) {
    // 1. A double-byte character: a beep, whatever has the focus.
    if (keyAscii < 0 || keyAscii > 255) {
        Beep();
        return;
    }
    // 2. Backspace has moved the cursor already; the hex pane takes no
    // characters.
    if (keyAscii == 8 || !w.EditState().AsciiFocus) return;
    // 3. Every other code, control codes such as Enter's 13 included.
    w.Ascii_Input(keyAscii);
}

void Mail_ORG_KeyEvent(QWidget& window, MailPaneOwner& w, QKeyEvent& e) {
    QPointer<QWidget> self(&window);
    Mail_ORG_KeyDown(w, MailKeyCode(e), VbShiftState(e.modifiers()));
    // Then the character codes the key gives.
    for (const int code : MailKeyAscii(e)) {
        if (!self) return;
        Mail_ORG_KeyPress(w, code);
    }
    e.accept();
}

}  // namespace ovr

/*
 * Runs a modal dialog that edits a run of hexadecimal digits out of Wdata. showModal has
 * Form_Rebuild copy the digits for the present access width into edit_; keys and mouse then work
 * on that copy, and WriteSW_Click puts it back into Wdata and sets WriteGo. Key events of the
 * dialog and its controls pass through eventFilter to handleKey, which picks a button's action or
 * hands a key code to Form_KeyDown. The edit box paints and takes clicks through the dialog, which
 * holds the layout and the blink phase.
 */
#include "WriteDialogBase.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

#include "VbColor.h"

namespace ovr {

namespace {

constexpr std::uint32_t PaleYellow = 0xC0FFFF;
// Indexed by width code, as Legends is: two digits a byte, so 8, 16 and 32 bits take 2, 4 and 8.
constexpr int EditLens[3] = {2, 4, 8};
const char* const Legends[3] = {"bit 7--0", "bit 15----0", "bit 31----15----0"};

void StyleLabel(QLabel* l, const QFont& f) {
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setLineWidth(1);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, VbColor(PaleYellow));
    pal.setColor(QPalette::WindowText, VbColor(VbButtonText));
    l->setPalette(pal);
}

}  // namespace

// No zeros are put in front: 10 gives "A", 255 gives "FF".
QString HexUpper(int value) { return QString::number(value, 16).toUpper(); }

// ---- The edit box -------------------------------------------------------------

WriteEditBox::WriteEditBox(WriteDialogBase& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Qt does not clear the background first, so paintEditBox must fill the whole box.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WriteEditBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    dialog_.paintEditBox(p);
}

void WriteEditBox::mousePressEvent(QMouseEvent* e) {
    // The border comes off first, then pixels become layout units, the reverse of what px() does
    // when drawing.
    const QPointF pos = (e->position() - QPointF(Border, Border)) * dialog_.geom_.unitsPerPx;
    dialog_.Picture1_MouseDown(static_cast<int>(e->button()), static_cast<int>(e->modifiers()),
                               static_cast<float>(pos.x()), static_cast<float>(pos.y()));
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
}

void WriteEditBox::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    dialog_.Picture1_GotFocus();
}

void WriteEditBox::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    dialog_.Picture1_LostFocus();
}

// ---- The dialog -------------------------------------------------------------------

WriteDialogBase::WriteDialogBase(const WriteDialogGeometry& geom, const WriteDialogLook& look, QWidget* parent)
    : FixedFrameDialog(parent), geom_(geom), look_(look), edit_(*this) {
    setModal(true);
    setCaption(look_.caption);
    if (geom_.sizeIsClient) setClientSize(px(geom_.size.width()), px(geom_.size.height()));
    else setOuterSize(px(geom_.size.width()), px(geom_.size.height()));
    setFont(look_.accessFont);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    QWidget* const area = client();

    label1_ = new QLabel(QStringLiteral("Address"), area);
    label1_->setGeometry(pxRect(geom_.label1));
    StyleLabel(label1_, look_.label1Font);
    adrComment_ = new QLabel(area);
    adrComment_->setGeometry(pxRect(geom_.adrComment));
    StyleLabel(adrComment_, look_.adrFont);

    frame1_ = new QWidget(area);
    frame1_->setGeometry(pxRect(geom_.frame1));
    const char* const captions[3] = {" 8 bit", "16 bit", "32 bit"};
    for (int i = 0; i < 3; ++i) {
        accSw_[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame1_);
        // The shared parent frame1_ makes the three options exclude one another.
        accSw_[i]->setGeometry(pxRect(QRect(QPoint(0, geom_.optionTop[i]), geom_.option)));
        accSw_[i]->setFont(look_.optionFont);
        // clicked is the user's choice; selecting by code raises nothing.
        connect(accSw_[i], &QRadioButton::clicked, this, [this, i] { AccSW_Click(i); });
    }

    picture1_ = new WriteEditBox(*this, area);
    picture1_->setGeometry(px(geom_.boxLeft[0]), px(geom_.boxTop), px(geom_.boxWidth[0]), px(geom_.boxHeight));
    picture1_->setFont(look_.editFont);
    picture1_->setToolTip(look_.editTip);

    cancelSw_ = new QPushButton(QStringLiteral("Cancel"), area);
    cancelSw_->setGeometry(pxRect(geom_.cancelSw));
    cancelSw_->setFont(look_.cancelFont);
    cancelSw_->setAutoDefault(false);
    connect(cancelSw_, &QPushButton::clicked, this, [this] { CancelSw_Click(); });

    writeSw_ = new QPushButton(QStringLiteral("Write"), area);
    writeSw_->setGeometry(pxRect(geom_.writeSw));
    writeSw_->setFont(look_.writeFont);
    writeSw_->setDefault(true);
    connect(writeSw_, &QPushButton::clicked, this, [this] { WriteSW_Click(); });

    connect(&edit_.Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // The dialog sees every key before its controls.
    installEventFilter(this);
    // This finds the controls that exist now, so it must come after they are all created; one
    // added later would get its keys unfiltered.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

int WriteDialogBase::px(double units) const {
    return static_cast<int>(std::lround(units / geom_.unitsPerPx));
}

QRect WriteDialogBase::pxRect(const QRect& u) const {
    // Place and size are rounded apart. At 15 units a pixel, left 22 and width 22 give 1 and 1, so
    // the right edge lies at 2, though 44 units alone would round to 3.
    return QRect(px(u.left()), px(u.top()), px(u.width()), px(u.height()));
}

int WriteDialogBase::widthCode() const {
    const int w = accessWidth();
    // Any value but 0 and 1 counts as 2, which keeps the code inside the three-entry tables.
    return w == 0 ? 0 : w == 1 ? 1 : 2;
}

QString WriteDialogBase::addressText() const { return adrComment_->text(); }

QString WriteDialogBase::legendText() const { return QString::fromLatin1(Legends[shownWidth_]); }

void WriteDialogBase::showModal() {
    // Cleared even when the dialog is already open and the call returns at once; the open dialog
    // keeps its digits.
    WriteGo = false;
    if (isVisible()) return;
    Form_Rebuild();
    runModal();
    // If the modal run ends with the dialog still showing, it is closed as a cancel.
    if (isVisible()) CancelSw_Click();
}

void WriteDialogBase::Form_Rebuild() {
    ++rebuilds_;
    const int w = widthCode();
    // Kept for the legend, so that it matches the digits shown until the next rebuild.
    shownWidth_ = w;
    frame1_->show();
    picture1_->setGeometry(px(geom_.boxLeft[w]), px(geom_.boxTop), px(geom_.boxWidth[w]), px(geom_.boxHeight));
    edit_.EditLen = EditLens[w];
    const Target t = targetFor(w);
    EditStart_ = t.editStart;
    // EditStart_ counts from 1. Where Wdata ends early, zeros fill up on the right: "12345" from 3
    // with length 4 gives "3450". Digits typed but not yet written are lost here, as the text is
    // read from Wdata again.
    edit_.EditText = Wdata.mid(EditStart_ - 1, edit_.EditLen).leftJustified(edit_.EditLen, QLatin1Char('0'), true);
    edit_.EditPos = t.editPos;
    // By code: no click handler runs.
    accSw_[2]->setChecked(w == 2);
    accSw_[1]->setChecked(w == 1);
    accSw_[0]->setChecked(w == 0);
    for (int i = 0; i < 3; ++i) accSw_[i]->setEnabled(widthAllowed(i));
    adrComment_->setText(t.address);
    Data_Redraw();
    // After a click on an option the focus goes back to the digits.
    picture1_->setFocus(Qt::OtherFocusReason);
    // The legend is painted on the client area, not held by a control, so a new width needs this
    // repaint.
    client()->update();
}

void WriteDialogBase::AccSW_Click(int Index) {
    // The width is set first because Form_Rebuild reads it back through widthCode().
    setAccessWidth(Index);
    openerColorSet();
    Form_Rebuild();
}

void WriteDialogBase::WriteSW_Click() {
    // Just the edited digits are replaced: "11223344" with start 3 and text "AB" becomes
    // "11AB3344".
    Wdata.replace(EditStart_ - 1, edit_.EditLen, edit_.EditText);
    // Set before hiding, so the answer is in place once the dialog is gone.
    WriteGo = true;
    hide();
}

void WriteDialogBase::CancelSw_Click() { WriteDialog_CancelSw_Click(*this, WriteGo); }

void WriteDialogBase::reject() { CancelSw_Click(); }

void WriteDialogBase::closeEvent(QCloseEvent* e) {
    // The window's own closing is refused, so that the close button takes the same way out as
    // Cancel.
    e->ignore();
    CancelSw_Click();
}

void WriteDialogBase::hideEvent(QHideEvent* e) {
    // No blinking behind a hidden dialog.
    edit_.Timer1.stop();
    FixedFrameDialog::hideEvent(e);
}

void WriteDialogBase::Form_KeyDown(int& KeyCode, int) {
    const int k = KeyCode;
    if (k >= 48 && k <= 57) {
        edit_.Digit_Input(k);
    } else if (k >= 96 && k <= 105) {
        // Keypad digits are moved down to the codes of the main row: 103 becomes 55, the character
        // "7".
        edit_.Digit_Input(k - 48);
    } else if (k >= 65 && k <= 70) {
        // 65 to 70 are the letters A to F; the codes of other letters match no branch and do
        // nothing.
        edit_.Digit_Input(k);
    } else if (k == 37 || k == 40 || (look_.backKeysMoveLeft && (k == 8 || k == 46))) {
        edit_.Cursor_Left();
    } else if (k == 38 || k == 39) {
        edit_.Cursor_Right();
    }
    // Zero marks the key as used up, whether or not it did anything.
    KeyCode = 0;
}

void WriteDialogBase::Picture1_MouseDown(int, int, float X, float) {
    // Whole units first, a half to the even neighbour.
    const int x = static_cast<int>(std::nearbyint(X));
    // With digitLeft 60 and digitStep 120, a click at 310 past the threshold gives 250 / 120 = 2,
    // so digit 3. Clicks beyond the last digit choose the last, those up to the threshold the
    // first.
    if (x > geom_.clickThreshold)
        edit_.EditPos = std::min((x - geom_.digitLeft) / geom_.digitStep + 1, edit_.EditLen);
    else
        edit_.EditPos = 1;
    Data_Redraw();
}

void WriteDialogBase::Timer1_Timer() {
    BlinkOn_ = !BlinkOn_;
    // Phase 1 shows the digit under the cursor and phase 2 hides it; phase 0, set by Data_Redraw,
    // shows it until the next tick.
    blinkPhase_ = BlinkOn_ ? 1 : 2;
    picture1_->update();
}

void WriteDialogBase::Data_Redraw() {
    blinkPhase_ = 0;
    picture1_->update();
}

void WriteDialogBase::paintEditBox(QPainter& p) const {
    const QRect r = picture1_->rect();
    p.fillRect(r, VbColor(look_.editBack));
    // A sunken border, two pixels.
    p.setPen(VbColor(0x808080));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(VbColor(0x404040));
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    // The light edges come after the dark ones and so take the two corners they share.
    p.setPen(VbColor(0xFFFFFF));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(VbColor(0xC0C0C0));
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);

    p.setFont(picture1_->font());
    p.setPen(VbColor(VbButtonText));
    const QFontMetrics fm(p.font());
    const int b = WriteEditBox::Border;
    // The baseline: border, the digits' top in pixels, then the font's ascent.
    const int base = b + px(geom_.digitTop) + fm.ascent();
    for (int i = 0; i < edit_.EditText.size(); ++i) {
        // The blink's dark phase hides the digit under the cursor.
        if (blinkPhase_ == 2 && i == edit_.EditPos - 1) continue;
        // Each digit is placed from the layout's step, not the font's widths, so it stands where
        // Picture1_MouseDown looks for it. The whole distance is converted at once, so rounding
        // does not add up: at 15 units a pixel, steps of 125 from 0 fall on 0, 8, 17 and 25.
        p.drawText(QPoint(b + px(geom_.digitLeft + i * geom_.digitStep), base), QString(edit_.EditText[i]));
    }
}

void WriteDialogBase::paintClient(QPainter& p) {
    // Drawing only: the edit state is rebuilt at opening and width changes.
    p.setPen(VbColor(VbButtonText));
    p.setFont(look_.accessFont);
    p.drawText(QPoint(px(geom_.access.x()), px(geom_.access.y()) + QFontMetrics(look_.accessFont).ascent()),
               QStringLiteral("Access"));
    // The legend's place is kept unless its text would run off the client
    // area's right edge (a font a little wider than the layout's): then it
    // ends at that edge.
    p.setFont(look_.legendFont);
    const QFontMetrics lm(look_.legendFont);
    const QString legend = legendText();
    // With a place of 150, a client width of 200 and a legend 60 wide, the legend starts at 140.
    const int x = std::min(px(geom_.legendX[shownWidth_]), client()->width() - lm.horizontalAdvance(legend));
    p.drawText(QPoint(x, px(geom_.legendY) + lm.ascent()), legend);
}

int WriteDialogBase::VbKeyCode(const QKeyEvent& e) {
    const int k = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    // The main row's 5 gives 53 and the keypad's 101, which Form_KeyDown brings together again.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return (keypad ? 96 : 48) + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    // 0 stands for a key without a code here; Form_KeyDown does nothing with it.
    default: return 0;
    }
}

bool WriteDialogBase::handleKey(QKeyEvent* ke) {
    switch (ke->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Left to Qt, which moves the focus between the controls.
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The default button, or the button that has the focus.
        if (focusWidget() == cancelSw_) CancelSw_Click();
        else WriteSW_Click();
        return true;
    case Qt::Key_Escape:
        CancelSw_Click();
        return true;
    default: {
        // A variable of its own, because Form_KeyDown takes the code by reference and sets it to
        // 0.
        int code = VbKeyCode(*ke);
        Form_KeyDown(code, static_cast<int>(ke->modifiers()));
        // Keys that mean nothing here are used up too, so Space does not press the button or
        // option that has the focus.
        return true;
    }
    }
}

bool WriteDialogBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isVisible()) {
        // False, for Tab, falls through to the base class; true stops the event before the control
        // sees it.
        if (handleKey(static_cast<QKeyEvent*>(event))) return true;
    } else if (event->type() == QEvent::KeyRelease && isVisible()) {
        // Nor does a key's release reach a control.
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k != Qt::Key_Tab && k != Qt::Key_Backtab) return true;
    } else if (event->type() == QEvent::InputMethod) {
        // Text composed by an input method is dropped, so it cannot get round the key handling.
        return true;
    }
    return FixedFrameDialog::eventFilter(watched, event);
}

}  // namespace ovr

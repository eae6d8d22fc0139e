#include "OvbWWinBase.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "Fonts.h"
#include "Platform.h"
#include "VbColor.h"

namespace ovb {

namespace {

constexpr std::uint32_t PaleYellow = 0xC0FFFF;
constexpr std::uint32_t HighlightText = 0x8000000E;
constexpr int EditLens[3] = {2, 4, 8};
const char* const Legends[3] = {"bit 7--0", "bit 15----0", "bit 31----15----0"};
const char* const Tooltip = " ０～９，A～Ｆ，→↑←↓ ";

// The digits of the edit box: the first at (50, 20), one every 120 twips.
constexpr int DigitLeftTw = 50;
constexpr int DigitTopTw = 20;
constexpr int DigitStepTw = 120;

QRect PxRect(const QRect& tw) { return QRect(Px(tw.left()), Px(tw.top()), Px(tw.width()), Px(tw.height())); }

void StyleLabel(QLabel* l, double points) {
    l->setFont(ovr::VbFont(ovr::MsGothic, points));
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setLineWidth(1);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, ovr::VbColor(PaleYellow));
    pal.setColor(QPalette::WindowText, ovr::VbColor(ovr::VbButtonText));
    l->setPalette(pal);
}

}  // namespace

QString OvbHexUpper(int value) { return QString::number(value, 16).toUpper(); }

// ---- The edit box -------------------------------------------------------------

OvbWWinEditBox::OvbWWinEditBox(OvbWWin& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(QString::fromUtf8(Tooltip));
    setFont(ovr::VbFont(ovr::MsGothic, 11.25));
}

void OvbWWinEditBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    dialog_.paintEditBox(p);
}

void OvbWWinEditBox::mousePressEvent(QMouseEvent* e) {
    const QPointF pos = (e->position() - QPointF(BorderPx, BorderPx)) * TwipsPerPx;
    dialog_.Picture1_MouseDown(static_cast<int>(e->button()), static_cast<int>(e->modifiers()),
                               static_cast<float>(pos.x()), static_cast<float>(pos.y()));
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
}

void OvbWWinEditBox::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    dialog_.Picture1_GotFocus();
}

void OvbWWinEditBox::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    dialog_.Picture1_LostFocus();
}

// ---- The dialog -----------------------------------------------------------------

OvbWWin::OvbWWin(const OvbWWinLayout& geom, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      geom_(geom), edit_(*this) {
    setModal(true);
    setWindowTitle(QString::fromUtf8(geom_.caption));
    setFixedSize(Px(geom_.clientWidth), Px(geom_.clientHeight));
    setFont(ovr::VbFont(ovr::MsGothic, 9));
    setAttribute(Qt::WA_InputMethodEnabled, false);

    label1_ = new QLabel(QStringLiteral("Address"), this);
    label1_->setGeometry(PxRect(geom_.label1));
    StyleLabel(label1_, geom_.labelPoints);
    adrComment_ = new QLabel(this);
    adrComment_->setGeometry(PxRect(geom_.adrComment));
    StyleLabel(adrComment_, geom_.labelPoints);

    frame1_ = new QWidget(this);
    frame1_->setGeometry(PxRect(QRect(240, 720, 975, 735)));
    const char* const captions[3] = {" 8 bit", "16 bit", "32 bit"};
    const int tops[3] = {480, 240, 0};
    for (int i = 0; i < 3; ++i) {
        accSw_[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame1_);
        accSw_[i]->setGeometry(PxRect(QRect(0, tops[i], 1095, 195)));
        accSw_[i]->setFont(ovr::VbFont(ovr::MsPGothic, 9.75));
        // clicked is the user's choice; selecting by code raises nothing.
        connect(accSw_[i], &QRadioButton::clicked, this, [this, i] { AccSW_Click(i); });
    }

    picture1_ = new OvbWWinEditBox(*this, this);
    picture1_->setGeometry(Px(geom_.boxLeft[0]), Px(600), Px(geom_.boxWidth[0]), Px(315));

    writeSw_ = new QPushButton(QStringLiteral("Write"), this);
    writeSw_->setGeometry(PxRect(geom_.writeSw));
    writeSw_->setFont(ovr::VbFont(ovr::MsPGothic, 12, geom_.writeBold));
    writeSw_->setDefault(true);
    connect(writeSw_, &QPushButton::clicked, this, [this] { WriteSW_Click(); });

    cancelSw_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelSw_->setGeometry(PxRect(geom_.cancelSw));
    cancelSw_->setFont(ovr::VbFont(ovr::MsPGothic, 12));
    cancelSw_->setAutoDefault(false);
    connect(cancelSw_, &QPushButton::clicked, this, [this] { CancelSw_Click(); });

    connect(&edit_.Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // The dialog sees every key before its controls.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

QString OvbWWin::addressText() const { return adrComment_->text(); }

QString OvbWWin::legendText() const { return QString::fromLatin1(Legends[shownWidth_]); }

void OvbWWin::setTopLeftTwips(int topTw, int leftTw) { move(Px(leftTw), Px(topTw)); }

int OvbWWin::outerHeightTwips() const {
    const int frame = isVisible() ? frameGeometry().height() - height() : DialogFrameYPx;
    return (height() + frame) * TwipsPerPx;
}

void OvbWWin::showModal() {
    // Only Write sets it; every other way out leaves it false.
    WriteGo = false;
    if (isVisible()) return;
    Form_Rebuild();
    ShowModal(*this);
    // A modal showing that ended without Write or Cancel (never by the
    // desktop) counts as Cancel.
    if (isVisible()) CancelSw_Click();
}

void OvbWWin::Form_Rebuild() {
    ++rebuilds_;
    const int w = widthCode();
    shownWidth_ = w;
    frame1_->show();
    const OvbWWinOpener* o = opener();
    const int x = o ? o->WWinPoint() : 0;

    picture1_->setGeometry(Px(geom_.boxLeft[w]), Px(600), Px(geom_.boxWidth[w]), Px(315));
    edit_.EditLen = EditLens[w];
    const Target t = targetFor(w, x);
    EditStart_ = t.editStart;
    edit_.EditText = Wdata.mid(EditStart_ - 1, edit_.EditLen).leftJustified(edit_.EditLen, QLatin1Char('0'), true);
    edit_.EditPos = t.editPos;
    // By code: no click handler runs.
    accSw_[2]->setChecked(w == 2);
    accSw_[1]->setChecked(w == 1);
    accSw_[0]->setChecked(w == 0);
    adrComment_->setText(t.address);
    Data_Redraw();
    picture1_->setFocus(Qt::OtherFocusReason);
    update();
}

void OvbWWin::AccSW_Click(int Index) {
    WriteAcc = static_cast<Byte>(Index);
    if (OvbWWinOpener* o = opener()) o->Color_set();
    Form_Rebuild();
}

void OvbWWin::WriteSW_Click() {
    Wdata.replace(EditStart_ - 1, edit_.EditLen, edit_.EditText);
    WriteGo = true;
    hide();
}

void OvbWWin::CancelSw_Click() { ovr::WriteDialog_CancelSw_Click(*this, WriteGo); }

void OvbWWin::reject() { CancelSw_Click(); }

void OvbWWin::closeEvent(QCloseEvent* e) {
    e->ignore();
    CancelSw_Click();
}

void OvbWWin::hideEvent(QHideEvent* e) {
    // No blinking behind a hidden dialog.
    edit_.Timer1.stop();
    QDialog::hideEvent(e);
}

void OvbWWin::Form_KeyDown(int& KeyCode, int) {
    const int k = KeyCode;
    if (k >= 48 && k <= 57) {
        edit_.Digit_Input(k);
    } else if (k >= 96 && k <= 105) {
        edit_.Digit_Input(k - 48);
    } else if (k >= 65 && k <= 70) {
        edit_.Digit_Input(k);
    } else if (k == 37 || k == 40) {
        edit_.Cursor_Left();
    } else if (k == 38 || k == 39) {
        edit_.Cursor_Right();
    }
    KeyCode = 0;
}

void OvbWWin::Picture1_MouseDown(int, int, float X, float) {
    if (X > 155) {
        const int x = static_cast<int>(std::nearbyint(X));
        edit_.EditPos = std::min((x - DigitLeftTw) / DigitStepTw + 1, edit_.EditLen);
    } else {
        edit_.EditPos = 1;
    }
    Data_Redraw();
}

void OvbWWin::Timer1_Timer() {
    BlinkOn_ = !BlinkOn_;
    blinkPhase_ = BlinkOn_ ? 1 : 2;
    picture1_->update();
}

void OvbWWin::Data_Redraw() {
    blinkPhase_ = 0;
    picture1_->update();
}

void OvbWWin::paintEditBox(QPainter& p) const {
    const QRect r = picture1_->rect();
    p.fillRect(r, ovr::VbColor(HighlightText));
    // A sunken border, two pixels.
    p.setPen(ovr::VbColor(0x808080));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(ovr::VbColor(0x404040));
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    p.setPen(ovr::VbColor(0xFFFFFF));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(ovr::VbColor(0xC0C0C0));
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);

    p.setFont(picture1_->font());
    p.setPen(ovr::VbColor(ovr::VbButtonText));
    const QFontMetrics fm(p.font());
    const int b = OvbWWinEditBox::BorderPx;
    const int base = b + Px(DigitTopTw) + fm.ascent();
    for (int i = 0; i < edit_.EditText.size(); ++i) {
        // The blink's dark phase hides the digit under the cursor.
        if (blinkPhase_ == 2 && i == edit_.EditPos - 1) continue;
        p.drawText(QPoint(b + Px(DigitLeftTw + i * DigitStepTw), base), QString(edit_.EditText[i]));
    }
}

void OvbWWin::paintEvent(QPaintEvent*) {
    // Drawing only: the edit state is rebuilt at opening and width changes.
    QPainter p(this);
    p.setPen(ovr::VbColor(ovr::VbButtonText));
    const QFont access = ovr::VbFont(ovr::MsGothic, 10);
    p.setFont(access);
    p.drawText(QPoint(Px(240), Px(480) + QFontMetrics(access).ascent()), QStringLiteral("Access"));
    const QFont legend = ovr::VbFont(ovr::MsGothic, 9);
    p.setFont(legend);
    p.drawText(QPoint(Px(geom_.legendX[shownWidth_]), Px(960) + QFontMetrics(legend).ascent()), legendText());
}

int OvbWWin::VbKeyCode(const QKeyEvent& e) {
    const int k = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return (keypad ? 96 : 48) + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

bool OvbWWin::handleKey(QKeyEvent* ke) {
    switch (ke->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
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
        int code = VbKeyCode(*ke);
        Form_KeyDown(code, static_cast<int>(ke->modifiers()));
        return true;
    }
    }
}

bool OvbWWin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isVisible()) {
        if (handleKey(static_cast<QKeyEvent*>(event))) return true;
    } else if (event->type() == QEvent::KeyRelease && isVisible()) {
        // Nor does a key's release reach a control.
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k != Qt::Key_Tab && k != Qt::Key_Backtab) return true;
    } else if (event->type() == QEvent::InputMethod) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Register dialogs -------------------------------------------------------------

void OvbWWinRegister::System_End() { ovr::WriteDialog_System_End(*this); }

}  // namespace ovb

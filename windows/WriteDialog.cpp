#include "WriteDialog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "Fonts.h"
#include "RegWinFont.h"
#include "SimGlobals.h"
#include "VbColor.h"

namespace ovr {

namespace {

constexpr std::uint32_t LightYellow = 0xC0FFFF;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr int DigitCell = 8;      // one digit of the edit box
constexpr int TextLeft = 4;       // where the digits start inside the box
constexpr int TextTop = 1;
constexpr int BoxWidth[3] = {26, 42, 74};
constexpr int EditLens[3] = {2, 4, 8};
const char* const Legends[3] = {"bit 7--0", "bit 15----0", "bit 31----15----0"};

// VB's rounding to a whole number: a half goes to the even neighbour.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

void StyleLabel(QLabel* l, const QFont& f) {
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setLineWidth(1);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, VbColor(LightYellow));
    pal.setColor(QPalette::WindowText, VbColor(VbButtonText));
    l->setPalette(pal);
}

}  // namespace

QString HexUpper(int a) { return QString::number(a, 16).toUpper(); }

// ---- The edit box ---------------------------------------------------------

WriteEditBox::WriteEditBox(WriteDialog& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setToolTip(QString::fromUtf8(" ０～９，A～Ｆ，→↑←↓，ＢＳ，ＤＥＬ "));
}

void WriteEditBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    dialog_.paintEditBox(p);
}

void WriteEditBox::mousePressEvent(QMouseEvent* e) {
    const QPointF pos = e->position() - QPointF(Border, Border);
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

// ---- The dialog -------------------------------------------------------------

WriteDialog::WriteDialog(const WriteDialogLayout& geom, QWidget* parent)
    : FixedFrameDialog(parent), geom_(geom), edit_(*this) {
    setModal(true);
    setCaption(QString::fromUtf8(geom_.caption));
    setOuterSize(geom_.outerWidth, geom_.outerHeight);
    setFont(regwin::HeightFont(MsGothic, 13));
    QWidget* const area = client();
    legendFont_ = regwin::HeightFont(MsGothic, 12);
    setAttribute(Qt::WA_InputMethodEnabled, false);

    label1_ = new QLabel(QStringLiteral("Address"), area);
    label1_->setGeometry(geom_.label1);
    StyleLabel(label1_, regwin::HeightFont(MsGothic, geom_.label1Font));

    adrComment_ = new QLabel(area);
    adrComment_->setGeometry(geom_.adrComment);
    StyleLabel(adrComment_, regwin::HeightFont(MsGothic, geom_.adrFont));

    frame1_ = new QWidget(area);
    frame1_->setGeometry(16, 48, 65, 49);
    frame1_->setFont(regwin::HeightFont(MsGothic, 12));
    const char* const captions[3] = {" 8 bit", "16 bit", "32 bit"};
    const int tops[3] = {32, 16, 0};
    for (int i = 0; i < 3; ++i) {
        accSw_[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame1_);
        accSw_[i]->setGeometry(0, tops[i], 73, 13);
        accSw_[i]->setFont(regwin::HeightFont(MsGothic, 13));
        // clicked is the user's choice only; selecting by code raises nothing.
        connect(accSw_[i], &QRadioButton::clicked, this, [this, i] { AccSW_Click(i); });
    }

    picture1_ = new WriteEditBox(*this, area);
    picture1_->setGeometry(geom_.picture1);
    picture1_->setFont(regwin::HeightFont(MsGothic, 15));

    cancelSw_ = new QPushButton(QStringLiteral("Cancel"), area);
    cancelSw_->setGeometry(geom_.cancelSw);
    cancelSw_->setFont(regwin::HeightFont(MsGothic, 16));
    cancelSw_->setAutoDefault(false);
    connect(cancelSw_, &QPushButton::clicked, this, [this] { CancelSw_Click(); });

    writeSw_ = new QPushButton(QStringLiteral("Write"), area);
    writeSw_->setGeometry(geom_.writeSw);
    writeSw_->setFont(regwin::HeightFont(MsGothic, 16, true));
    writeSw_->setDefault(true);
    connect(writeSw_, &QPushButton::clicked, this, [this] { WriteSW_Click(); });

    connect(&edit_.Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // The dialog sees every key before its controls.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

int WriteDialog::station() const { return (MyIc >= 1 && MyIc <= 3) ? MyIc : 1; }

int WriteDialog::widthCode() const {
    const Byte w = Sim().net.AccessWidth[station()];
    return w == 0 ? 0 : w == 1 ? 1 : 2;
}

QString WriteDialog::legendText() const { return QString::fromLatin1(Legends[width_]); }

void WriteDialog::showModal() {
    // Only Write sets WriteGo; every other way out leaves it false.
    WriteGo = false;
    if (isVisible()) return;
    Form_Refresh();
    if (ShowHook) {
        show();
        picture1_->setFocus(Qt::OtherFocusReason);
        ShowHook();
        if (isVisible()) CancelSw_Click();
        return;
    }
    exec();
}

void WriteDialog::Form_Refresh() {
    int a = targetAddress();
    const int w = widthCode();
    width_ = w;
    picture1_->setGeometry(geom_.boxLeft[w], geom_.picture1.top(), BoxWidth[w], geom_.picture1.height());
    edit_.EditLen = EditLens[w];
    if (w == 1) a = a / 2 * 2;
    if (w == 2) a = a / 4 * 4;
    editStart_ = editStartFor(w);
    QString digits = Wdata.mid(editStart_ - 1, edit_.EditLen);
    while (digits.size() < edit_.EditLen) digits += QLatin1Char('0');
    edit_.EditText = digits;
    edit_.EditPos = editPosFor(w);
    // Selecting the option by code runs no handler.
    accSw_[w]->setChecked(true);
    const Byte bus = Sim().net.CpuBusWidth[station()];
    accSw_[2]->setEnabled((bus & 2) != 0);
    accSw_[1]->setEnabled(bus != 0);
    accSw_[0]->setEnabled(true);
    adrComment_->setText(addressLabel(a, w));
    Data_Redraw();
    picture1_->setFocus(Qt::OtherFocusReason);
    client()->update();
}

void WriteDialog::AccSW_Click(int Index) {
    Sim().net.AccessWidth[station()] = static_cast<Byte>(Index);
    openerColorSet();
    Form_Refresh();
}

void WriteDialog::WriteSW_Click() {
    WriteGo = true;
    hide();
}

void WriteDialog::CancelSw_Click() { WriteDialog_CancelSw_Click(*this, WriteGo); }

void WriteDialog::reject() {
    // Escape and the window's close count as Cancel.
    CancelSw_Click();
}

void WriteDialog::hideEvent(QHideEvent* e) {
    // No blinking behind a hidden dialog.
    edit_.Timer1.stop();
    QDialog::hideEvent(e);
}

void WriteDialog::Form_KeyDown(int& KeyCode, int) {
    const int k = KeyCode;
    if (k >= 48 && k <= 57) {
        edit_.Digit_Input(k);
    } else if (k >= 96 && k <= 105) {
        edit_.Digit_Input(k - 48);
    } else if (k >= 65 && k <= 70) {
        edit_.Digit_Input(k);
    } else if (k == 8 || k == 37 || k == 40 || k == 46) {
        edit_.Cursor_Left();
    } else if (k == 38 || k == 39) {
        edit_.Cursor_Right();
    }
    KeyCode = 0;
}

void WriteDialog::Picture1_MouseDown(int, int, float X, float) {
    const int x = RoundEven(X);
    if (x > geom_.clickThreshold) {
        int pos = (x - TextLeft) / DigitCell + 1;
        if (pos > edit_.EditLen) pos = edit_.EditLen;
        edit_.EditPos = pos;
    } else {
        edit_.EditPos = 1;
    }
    Data_Redraw();
}

void WriteDialog::Timer1_Timer() {
    editBlink_ = !editBlink_;
    cursorHidden_ = !editBlink_;
    picture1_->update();
}

void WriteDialog::Data_Redraw() {
    cursorHidden_ = false;
    Wdata.replace(editStart_ - 1, edit_.EditText.size(), edit_.EditText);
    picture1_->update();
}

void WriteDialog::paintEditBox(QPainter& p) const {
    const QRect r = picture1_->rect();
    // Sunken border, white inside.
    p.fillRect(r, VbColor(White));
    p.setPen(VbColor(0x808080));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(VbColor(0x404040));
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    p.setPen(VbColor(0xFFFFFF));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(VbColor(0xC0C0C0));
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);

    p.setFont(picture1_->font());
    p.setPen(VbColor(VbButtonText));
    const QFontMetrics fm(p.font());
    const int origin = WriteEditBox::Border;
    const int base = origin + TextTop + fm.ascent();
    for (int i = 0; i < edit_.EditText.size(); ++i) {
        if (cursorHidden_ && i == edit_.EditPos - 1) continue;
        p.drawText(QPoint(origin + TextLeft + i * DigitCell, base), QString(edit_.EditText[i]));
    }
}

void WriteDialog::paintClient(QPainter& p) {
    p.setFont(font());
    p.setPen(VbColor(VbButtonText));
    p.drawText(QPoint(16, 32 + QFontMetrics(font()).ascent()), QStringLiteral("Access"));
    p.setFont(legendFont_);
    p.drawText(QPoint(geom_.legendX[width_], 64 + QFontMetrics(legendFont_).ascent()), legendText());
}

int WriteDialog::VbKeyCode(const QKeyEvent& e) {
    const int k = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? 96 + (k - Qt::Key_0) : 48 + (k - Qt::Key_0);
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

bool WriteDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isVisible()) {
        auto* ke = static_cast<QKeyEvent*>(event);
        switch (ke->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return QDialog::eventFilter(watched, event);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The default button, unless the focus is on Cancel.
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
    if (event->type() == QEvent::InputMethod) return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace ovr

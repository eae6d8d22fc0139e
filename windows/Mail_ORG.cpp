/*
 * Shows and edits 256 bytes of a station's chip image in two panes that share one cursor.
 * Form_Setup turns the Tag into station, buffer base and control register, and has to run before
 * the polling starts. Status_Check derives from the control bits a display mask and a write
 * permission, which the painters and the input methods then obey. Cursor_Locate turns the cursor
 * address into a buffer offset, pixel positions and a working copy of the byte, so it follows each
 * cursor move or change of view. Drawing goes into persistent images, and a common timer drives
 * both the status poll and the cursor's blinking.
 */
#include "Mail_ORG.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "Beep.h"
#include "ByteText.h"
#include "Cursors.h"
#include "Fonts.h"
#include "Notices.h"
#include "SimGlobals.h"
#include "VbColor.h"

namespace ovr {

namespace {

// The panes' grid: character cells 7 x 13 pixels, a hex cell three
// characters wide.
constexpr int CellW = 7;
constexpr int CellH = 13;
constexpr int HexCellW = 3 * CellW;

// A font for text h pixels high: the frame's size for h, or, before the
// frame has measured the sizes, the largest pixel size whose line fits.
QFont HeightFont(const QString& face, int h, bool bold = false) {
    const float size = (h >= 0 && h <= 20) ? Sim().FontSizes[h] : 0.0f;
    if (size > 0) return VbFont(face, size, bold);
    QFont f = VbFont(face, 0, bold);
    // Starts at h pixels and goes down one at a time while the line is too high. The floor of 1
    // also covers an h of zero or less, as Qt takes no pixel size below 1.
    int px = h > 1 ? h : 1;
    f.setPixelSize(px);
    while (px > 1 && QFontMetrics(f).height() > h) f.setPixelSize(--px);
    return f;
}

// Prints text on the character grid from (x, y), the top of the line.
void PrintGrid(QPainter& p, int x, int y, const QString& text) {
    // drawText places the baseline, so the ascent is added to the top of the line. Characters are
    // drawn one by one at 7-pixel steps, which holds the columns whatever the font's own advance;
    // a blank draws nothing but still takes its step.
    const int ascent = QFontMetrics(p.font()).ascent();
    int i = 0;
    for (const QChar ch : text) {
        if (ch != QLatin1Char(' ')) p.drawText(QPoint(x + CellW * i, y + ascent), QString(ch));
        ++i;
    }
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int Round(double v) { return static_cast<int>(std::lrint(v)); }

// The beat of the mail windows' polls: every open window polls every
// 150 ms, all of them on one timer, so that they wake the program together
// once a beat rather than each at its own moment.
class MailPollBeat : public QObject {
public:
    // Created on first use and never deleted, so a window destroyed late in the program's end can
    // still sign off.
    static MailPollBeat& instance() {
        static MailPollBeat* beat = new MailPollBeat;
        return *beat;
    }
    void add(Mail_ORG* w) {
        // A second Form_Setup without a close adds no second entry. The timer is started only when
        // idle, because a restart would put off the beat of the windows already polling.
        if (!windows_.contains(w)) windows_.push_back(w);
        if (!timer_.isActive()) timer_.start();
    }
    void remove(Mail_ORG* w) {
        windows_.removeAll(w);
        if (windows_.isEmpty()) timer_.stop();
    }

private:
    MailPollBeat() {
        timer_.setInterval(Mail_ORG::PollInterval());
        connect(&timer_, &QTimer::timeout, this, [this] {
            // A poll may close no window, but the list is copied all the same.
            const QList<QPointer<Mail_ORG>> now = windows_;
            for (const QPointer<Mail_ORG>& w : now)
                if (w) w->Timer1_Timer();
        });
    }
    QTimer timer_;
    QList<QPointer<Mail_ORG>> windows_;
};

}  // namespace

int Mail_ORG::PollInterval() { return 150; }

void Mail_ORG::Timer1_Start() {
    polling_ = true;
    MailPollBeat::instance().add(this);
}

void Mail_ORG::Timer1_Stop() {
    polling_ = false;
    MailPollBeat::instance().remove(this);
}

// ---- Load --------------------------------------------------------------

Mail_ORG::Mail_ORG(QWidget* parent) : MdiForm(parent) {
    setCaption(QStringLiteral("---  Mail Data Memory Editor   ---"));
    setFixedBorder(true);
    setOuterSize(522, 313);
    setFont(HeightFont(MsGothic, 13));
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, true);

    TittleDisp = new QLabel(this);
    TittleDisp->setFont(HeightFont(MsPGothic, 16, true));
    TittleDisp->setAttribute(Qt::WA_TranslucentBackground, true);
    TittleDisp->move(30, 12);

    // The view switch: a thin box with its caption (BLdisp) centred in it.
    StyleSW = new ViewSwitch(this, ViewSwitch::Frame::Box);
    StyleSW->setGeometry(320, 8, 177, 25);
    StyleSW->setFont(HeightFont(MsGothic, 15));
    StyleSW->setTextColor(VbWindowText);
    StyleSW->setToolTip(QString::fromUtf8(" 表示とカーソル移動をエンディアン型にアジャスト "));
    StyleSW->setCursor(DblClickCursor());
    connect(StyleSW, &ViewSwitch::clicked, this, [this] { StyleSW_Click(); });
    connect(StyleSW, &ViewSwitch::doubleClicked, this, [this] { StyleSW_DblClick(); });

    AsciiWin = new MailPane(this, *this, true);
    AsciiWin->setGeometry(12, 70, 112, 209);
    AsciiWin->setToolTip(QString::fromUtf8(" Ａｓｃｉｉ，→↑←↓，Home, End, Del, BS, Page-UP, Page-Down "));
    AsciiWin->setCursor(AsciiCursor());
    HexWin = new MailPane(this, *this, false);
    HexWin->setGeometry(174, 70, 329, 209);
    HexWin->setToolTip(QString::fromUtf8(" ０～９，A～Ｆ，→↑←↓，Home, End, Del, BS, Page-UP, Page-Down "));
    HexWin->setCursor(HexCursor());
    for (MailPane* pane : {AsciiWin, HexWin}) {
        pane->setFont(font());
        pane->drawing = QImage(pane->size(), QImage::Format_RGB32);
        pane->drawing.fill(VbColor(VbButtonFace));
    }
    // The keyboard goes to the hex pane when the window takes the focus.
    setFocusProxy(HexWin);

    // Has to come after setOuterSize, since the image takes the window's size once, here.
    surface_ = QImage(size(), QImage::Format_RGB32);
    surface_.fill(VbColor(VbButtonFace));

}

// Runs before the QObject base is destroyed, while the beat's QPointers still hold this window's
// address, so the entry is found and removed.
Mail_ORG::~Mail_ORG() { Timer1_Stop(); }

QWidget* Mail_ORG::asciiPane() const { return AsciiWin; }
QWidget* Mail_ORG::hexPane() const { return HexWin; }
QWidget* Mail_ORG::styleSwitch() const { return StyleSW; }
QString Mail_ORG::Title() const { return TittleDisp->text(); }
QString Mail_ORG::ViewName() const { return StyleSW->text(); }

void Mail_ORG::setTag(const QString& tag) { Tag_ = tag; }

// Returns a reference into the chip image, so assigning to it is the edit itself. The mask keeps
// the offset within the buffer's 256 bytes.
Byte& Mail_ORG::BufByte(int i) { return Sim().net.Chip[MailStation_].Mail[BufBase_ + (i & 0xFF)]; }

// ---- Set-up and close --------------------------------------------------

void Mail_ORG::Form_Setup() {
    // 1. Station and buffer from the Tag.
    const int st = Tag_.size() > 0 ? Tag_.at(0).digitValue() : 0;
    // A missing digit counts as 0 and a non-digit gives -1; either way the station falls back to 1
    // and the buffer to MSB. Tag "21" means station 2, MRB0, with row labels 60x to 6Fx.
    const int kind = Tag_.size() > 1 ? Tag_.at(1).digitValue() : 0;
    MailStation_ = (st >= 1 && st <= 3) ? st : 1;
    // 3. Buffer 1 MRB0, 2 MRB1, any other value MSB.
    switch (kind) {
    case 1:
        MailKind_ = 1;
        BufBase_ = MailBuf::MRB0;
        RowLabelBase_ = 0x60;
        Title_ = QStringLiteral("MRB0 : Mail Receive Buffer-0");
        ControlReg_ = Reg::MR0CR;
        break;
    case 2:
        MailKind_ = 2;
        BufBase_ = MailBuf::MRB1;
        RowLabelBase_ = 0x70;
        Title_ = QStringLiteral("MRB1 : Mail Receive Buffer-1");
        ControlReg_ = Reg::MR1CR;
        break;
    default:
        MailKind_ = 0;
        BufBase_ = MailBuf::MSB;
        RowLabelBase_ = 0x50;
        Title_ = QStringLiteral("MSB : Mail Send Buffer");
        ControlReg_ = Reg::MSCR;
        break;
    }
    // 2. Colours and the byte order of the station's CPU.
    ApplyColours();
    // Only the starting view; a double-click on the switch changes it for this window alone.
    ed_.BigView = Sim().net.CpuBigEndian[MailStation_] != 0;
    TittleDisp->setText(Title_);
    TittleDisp->adjustSize();
    // 4. The buffer's state, without beep or repaint.
    Status_Check(false);
    // 5. Open, cursor at address 0, everything drawn, polling.
    Sim().MailWinOpen[MailStation_][MailKind_] = VbTrue;
    ed_.CurPos = 0;
    Frame_Paint();
    Timer1_Start();
}

void Mail_ORG::ApplyColours() {
    const QColor back = VbColor(Sim().WinBackColor[MailStation_]);
    surface_.fill(back);
    for (MailPane* pane : {AsciiWin, HexWin}) pane->drawing.fill(back);
    update();
}

void Mail_ORG::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    // A reference to the station's three flags, so clearing the entry below changes the shared
    // state. It is cleared before the test, which then finds only the other receive window: with
    // MRB0 and MRB1 both open, closing MRB0 sees open[2] and leaves switch 6 alone.
    Flag (&open)[3] = Sim().MailWinOpen[MailStation_];
    open[MailKind_] = VbFalse;
    if (MailKind_ != 0 && (open[1] || open[2])) {
        // The other receive window keeps the shared switch dark.
        Timer1_Stop();
        hideForm();
        return;
    }
    SetWinSwOpen(MailStation_, MailKind_ == 0 ? 5 : 6, false);
    BaseBoard_MainSwArea_Paint();
    Timer1_Stop();
    hideForm();
}

// Form_Unload alone only hides the window, and a later Form_Setup can use it again.
void Mail_ORG::onUserClose(Integer& Cancel) {
    Form_Unload(Cancel);
    // The close box discards the window; the next opening makes a new one.
    dispose();
}

// ---- Drawing -----------------------------------------------------------

void Mail_ORG::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, surface_);
}

void Mail_ORG::Frame_Paint() {
    // 1. The window's own surface.
    const QColor back = VbColor(Sim().WinBackColor[MailStation_]);
    surface_.fill(back);
    // 2. The view switch.
    StyleSW->setPictureCentred(ed_.BigView ? 0x8080FF : 0xFFFFC0,
                               ed_.BigView ? QStringLiteral(" Big Endian View  ") : QStringLiteral("Little Endian View"),
                               QRect(0, 4, 177, 17));
    {
        QPainter p(&surface_);
        p.setFont(font());
        p.setPen(VbColor(VbWindowText));
        // 3. The header line above the panes.
        PrintGrid(p, 0, 48,
                  ed_.BigView
                      ? QStringLiteral("  0---4---8---C--F  adr. -0 -1 -2 -3 -4 -5 -6 -7 -8 -9 -A -B -C -D -E -F ")
                      : QStringLiteral("  F--C---8---4---0  adr. -F -E -D -C -B -A -9 -8 -7 -6 -5 -4 -3 -2 -1 -0"));
        // 4. The row labels between the panes.
        for (int i = 0; i < 16; ++i) PrintGrid(p, 140, 70 + CellH * i, ByteHexText(static_cast<Byte>(RowLabelBase_ + i)) + QStringLiteral("x"));
    }
    update();
    // 5.
    Mail_Refresh();
}

void Mail_ORG::Mail_Refresh() {
    // Cursor_Locate below reloads CurByte_ from the buffer, so a half-typed hex byte is lost and
    // its flag has to go with it.
    ed_.NibblePending = false;
    AsciiWin_Paint();
    HexWin_Paint();
    Cursor_Locate();
}

void Mail_ORG::AsciiWin_Paint() {
    QImage& img = AsciiWin->drawing;
    img.fill(VbColor(Sim().WinBackColor[MailStation_]));
    QPainter p(&img);
    p.setFont(AsciiWin->font());
    p.setPen(VbColor(VbWindowText));
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            // Column to buffer offset. The big-endian view reverses the bytes within each group of
            // four: columns 0, 1, 2, 3 show offsets 3, 2, 1, 0. The little-endian view reverses
            // the whole row, so column 0 shows offset 15. Cursor_Locate has to use the same
            // mapping, or edits would land beside the cursor.
            const int i = 16 * r + (ed_.BigView ? (c ^ 3) : (c ^ 15));
            const QString ch = Mail_ORG_Ascii_Char(BufByte(i) & ShowMask_);
            asciiText_[16 * r + c] = ch;
            PrintGrid(p, CellW * c, CellH * r, ch);
        }
    AsciiWin->update();
}

void Mail_ORG::HexWin_Paint() {
    QImage& img = HexWin->drawing;
    img.fill(VbColor(Sim().WinBackColor[MailStation_]));
    QPainter p(&img);
    p.setFont(HexWin->font());
    p.setPen(VbColor(VbWindowText));
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            const int i = 16 * r + (ed_.BigView ? (c ^ 3) : (c ^ 15));
            const QString hx = ByteHexText(static_cast<Byte>(BufByte(i) & ShowMask_));
            hexText_[16 * r + c] = hx;
            PrintGrid(p, HexCellW * c, CellH * r, hx + QLatin1Char(' '));
        }
    HexWin->update();
}

void Mail_ORG::PrintCell(bool ascii, const QString& text) {
    MailPane* pane = ascii ? AsciiWin : HexWin;
    const int x = ascii ? AsciiX_ : HexX_;
    // Wipes only the two digits of a hex cell, 14 of its 21 pixels; the gap is never drawn on.
    const QRect cell(x, CellY_, ascii ? CellW : 2 * CellW, CellH);
    QPainter p(&pane->drawing);
    p.fillRect(cell, VbColor(Sim().WinBackColor[MailStation_]));
    p.setFont(pane->font());
    p.setPen(VbColor(VbWindowText));
    PrintGrid(p, x, CellY_, text);
    // Finds the text slot from the pixels: hex x 42 and y 13 give column 2, row 1, index 18.
    const int index = 16 * (CellY_ / CellH) + x / (ascii ? CellW : HexCellW);
    (ascii ? asciiText_ : hexText_)[index & 0xFF] = text;
    pane->update(cell);
}

// ---- The cursor and the cells ------------------------------------------

void Mail_ORG::Cursor_Locate() {
    // CurPos is the address as the CPU counts it, CurOffset_ the place in the buffer. Address 0x12
    // in the big-endian view: column 2, row 1, offset 0x11, AsciiX_ 14, HexX_ 42, CellY_ 13. In
    // the little-endian view: column 13, offset 0x12, AsciiX_ 91, HexX_ 273.
    const int pos = ed_.CurPos;
    const int c = ed_.BigView ? (pos & 15) : 15 - (pos & 15);
    CurOffset_ = ed_.BigView ? (pos ^ 3) : pos;
    const int row = pos / 16;
    AsciiX_ = CellW * c;
    HexX_ = 3 * AsciiX_;
    CellY_ = CellH * row;
    CurByte_ = BufByte(CurOffset_) & ShowMask_;
}

// Reads the buffer afresh, unlike the Cursor_Off methods, which print the working copy CurByte_.
void Mail_ORG::AsciiCell_Redraw() { PrintCell(true, Mail_ORG_Ascii_Char(BufByte(CurOffset_) & ShowMask_)); }

void Mail_ORG::HexCell_Redraw() { PrintCell(false, ByteHexText(static_cast<Byte>(BufByte(CurOffset_) & ShowMask_))); }

// Shows the working copy, because the first digit is not in the buffer yet.
void Mail_ORG::HexCell_Pending() { PrintCell(false, ByteHexText(static_cast<Byte>(CurByte_ & ShowMask_))); }

void Mail_ORG::AsciiCursor_Off() { PrintCell(true, Mail_ORG_Ascii_Char(CurByte_)); }

// Printing CurByte_ keeps a pending first digit visible while the cursor blinks.
void Mail_ORG::HexCursor_Off() { PrintCell(false, ByteHexText(static_cast<Byte>(CurByte_))); }

// ---- Poll and blink ----------------------------------------------------

void Mail_ORG::Status_Check(bool poll) {
    const Network& net = Sim().net;
    Byte bits;
    // The send buffer is hidden and locked by the same bit. For a receive buffer the two are
    // separate: RDY hides the bytes, the station's START bit locks them.
    if (MailKind_ == 0) {
        bits = net.RegH(MailStation_, Reg::MSCR) & MSCR::SEND;
        ShowMask_ = bits ? 0 : 255;
        Writable_ = bits == 0;
    } else {
        bits = net.RegL(MailStation_, ControlReg_) & (MRxCR::RCV | MRxCR::RDY);
        ShowMask_ = (bits & MRxCR::RDY) ? 0 : 255;
        Writable_ = (net.RegH(MailStation_, Reg::SCR) & SCR::START) == 0;
    }
    if (!poll) {
        // Records the bits silently, so that a mail already waiting when the window opens does not
        // beep at the first poll.
        StatusBits_ = bits;
        return;
    }
    // Mask and write permission are already up to date here. A change of START alone is not in
    // bits and needs no repaint, as it alters no shown byte.
    if (bits == StatusBits_) return;
    StatusBits_ = bits;
    // A receive window beeps when a mail has arrived.
    if (MailKind_ != 0 && (bits & MRxCR::RCV)) Beep();
    // Repaints because the mask may have changed; this also wipes the cursor block and drops a
    // pending digit.
    Mail_Refresh();
}

void Mail_ORG::Timer1_Timer() {
    // Not while this window's notice is up: the handler that showed it
    // goes on with the cursor where it left it.
    if (inNotice_) return;
    // 1.
    Status_Check(true);
    // 2.
    if (!ed_.AsciiFocus && !ed_.HexFocus) return;
    // 3.
    BlinkOn_ = !BlinkOn_;
    // One phase lasts one poll, 150 ms: a filled block over the cell, then the character again.
    const bool ascii = ed_.AsciiFocus;
    if (!BlinkOn_) {
        if (ascii) AsciiCursor_Off();
        else HexCursor_Off();
    } else {
        MailPane* pane = ascii ? AsciiWin : HexWin;
        const QRect box(ascii ? AsciiX_ : HexX_, CellY_, ascii ? CellW : 2 * CellW, CellH);
        QPainter p(&pane->drawing);
        p.fillRect(box, VbColor(VbButtonText));
        pane->update(box);
    }
    // 4.
    LastAscii_ = ascii;
    // Remembers the pane that last blinked, for Focus_Back once the view switch has taken the
    // focus. Both flags stay false until a first blink, and Focus_Back then does nothing.
    LastHex_ = !ascii;
}

// ---- Keys --------------------------------------------------------------

void Mail_ORG::keyPressEvent(QKeyEvent* e) { Mail_ORG_KeyEvent(*this, *this, *e); }

void Mail_ORG::Form_KeyDown(int keyCode, int shift) { Mail_ORG_KeyDown(*this, keyCode, shift); }

void Mail_ORG::Form_KeyPress(int keyAscii) { Mail_ORG_KeyPress(*this, keyAscii); }

void Mail_ORG::Ascii_Input(int value) { StoreAtCursor(static_cast<Byte>(value)); }

void Mail_ORG::Pane_MouseDown(bool ascii, int, int, QPointF pos) {
    if (ascii) AsciiWin_MouseDown(pos.x(), pos.y());
    else HexWin_MouseDown(pos.x(), pos.y());
}

void Mail_ORG::StoreAtCursor(Byte value) {
    // The window may be destroyed while the notice is up; the guarded pointer then turns null and
    // no member may be touched.
    QPointer<Mail_ORG> self(this);
    if (Writable_) BufByte(CurOffset_) = value;
    else WriteProtect_Msg();
    if (!self) return;
    // Redraws at the old position, which removes the cursor block there before the cursor moves.
    // This happens after a refused byte too, and the cursor still advances.
    AsciiCell_Redraw();
    HexCell_Redraw();
    AdvanceCursor();
    Cursor_Locate();
}

void Mail_ORG::AdvanceCursor() {
    // Stops at the last address without wrapping, so further input there overwrites address 255.
    if (ed_.CurPos != 255) ed_.CurPos = static_cast<std::int16_t>(ed_.CurPos + 1);
}

void Mail_ORG::Hex_Input(int digit) {
    QPointer<Mail_ORG> self(this);
    const int d = digit & 15;
    if (!ed_.NibblePending) {
        // The first digit replaces the high half of the working copy only: over 3C, typing A shows
        // AC while the buffer still holds 3C.
        if (Writable_) CurByte_ = static_cast<Byte>(16 * d + (CurByte_ & 15));
        else WriteProtect_Msg();
        if (!self) return;
        HexCell_Pending();
        ed_.NibblePending = true;
        return;
    }
    if (Writable_) {
        // The second digit completes and stores the byte: AC followed by 5 becomes A5.
        CurByte_ = static_cast<Byte>((CurByte_ & 0xF0) + d);
        BufByte(CurOffset_) = CurByte_;
    } else {
        WriteProtect_Msg();
        if (!self) return;
    }
    AsciiCell_Redraw();
    HexCell_Redraw();
    AdvanceCursor();
    Cursor_Locate();
    ed_.NibblePending = false;
}

void Mail_ORG::WriteProtect_Msg() {
    // Holds off Timer1_Timer, whose Mail_Refresh would otherwise reload CurByte_ and clear the
    // pending state in the middle of the input method that called this.
    inNotice_ = true;
    QPointer<Mail_ORG> self(this);
    JustMsg_Notice(QString::fromUtf8("ライトプロテクト"));
    if (self) inNotice_ = false;
}

void Mail_ORG::InputMethod_Text(const QString& commit) {
    if (!commit.isEmpty()) Beep();
}

// ---- Mouse, focus and the view switch ----------------------------------

void Mail_ORG::AsciiWin_MouseDown(double x, double y) {
    // Keeps the results in the grid when the pointer is dragged or rounded past the edge: 105 / 7
    // and 207 / 13 both give 15, the last column and row.
    const int xi = std::clamp(Round(x), 0, 105);
    const int yi = std::clamp(Round(y), 0, 207);
    const int col = xi / CellW;
    ed_.CurPos = static_cast<std::int16_t>(16 * (yi / CellH) + (ed_.BigView ? col : 15 - col));
    // Both panes are repainted before the cursor moves, to wipe a block left at the old cell.
    AsciiWin_Paint();
    HexWin_Paint();
    Cursor_Locate();
    ed_.NibblePending = false;
}

void Mail_ORG::HexWin_MouseDown(double x, double y) {
    const int xi = std::clamp(Round(x), 0, 315);
    const int yi = std::clamp(Round(y), 0, 207);
    const int col = xi / HexCellW;
    // A click at (50, 30) hits column 2, row 2: address 34 in the big-endian view, 45 in the
    // little-endian one. The gap after a byte counts as part of that byte.
    ed_.CurPos = static_cast<std::int16_t>(16 * (yi / CellH) + (ed_.BigView ? col : 15 - col));
    AsciiWin_Paint();
    HexWin_Paint();
    Cursor_Locate();
    ed_.NibblePending = false;
}

void Mail_ORG::AsciiWin_GotFocus() { Mail_ORG_AsciiWin_GotFocus(*this); }
void Mail_ORG::AsciiWin_LostFocus() { Mail_ORG_AsciiWin_LostFocus(*this); }
void Mail_ORG::HexWin_GotFocus() { Mail_ORG_HexWin_GotFocus(*this); }
void Mail_ORG::HexWin_LostFocus() { Mail_ORG_HexWin_LostFocus(*this); }

void Mail_ORG::Focus_Back() {
    if (LastAscii_) AsciiWin->setFocus(Qt::OtherFocusReason);
    if (LastHex_) HexWin->setFocus(Qt::OtherFocusReason);
}

void Mail_ORG::StyleSW_Click() { Focus_Back(); }

void Mail_ORG::StyleSW_DblClick() {
    // CurPos stays, so the cursor keeps its address but moves on screen and in the buffer: address
    // 0 goes from column 0, offset 3 to column 15, offset 0 when the view turns little-endian.
    ed_.BigView = !ed_.BigView;
    ed_.NibblePending = false;
    Focus_Back();
    Frame_Paint();
    Cursor_Locate();
}

}  // namespace ovr

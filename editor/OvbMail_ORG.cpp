/*
 * Edits one 256-byte mail buffer of the board in two panes, characters and hex digits, that share
 * one cursor. Form_Setup picks the buffer from Tag, paints everything and starts the timer, which
 * polls the buffer's status bits and blinks the cursor. CurPos in ed_ is the master position;
 * OvbMail_ORG_Cursor_Locate derives the screen place, the board offset and MailByte_ from it, so
 * it has to run after a change of CurPos or of the view. Drawing goes into images, surface_ for
 * the window and one for each pane, and typed input reaches the board through WriteAtCursor.
 */
#include "OvbMail_ORG.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

#include "Beep.h"
#include "Cursors.h"
#include "Fonts.h"
#include "OvbBase.h"
#include "OvbPciBoard.h"
#include "VbColor.h"

namespace ovb {

namespace {

// The character grid of the panes and of the window's own lines.
constexpr int CellTw = 105;
constexpr int LineTw = 195;
// Two digits and a gap. OvbMail_ORG_Cursor_Locate counts on the factor of three between this and
// CellTw.
constexpr int HexCellTw = 3 * CellTw;
// The block cursor: one character in the character pane, two digits in the
// hex pane.
constexpr int HexBlockTw = 2 * CellTw;

// Prints text on the character grid from (x, y) twips, y the top of the
// line, in the window text colour; the glyphs are drawn once per font.
void PrintGrid(QPainter& p, const ovr::LabelCells& glyphs, double xTw, double yTw, const QString& text) {
    glyphs.drawCells(p, Px(xTw), Px(yTw), text, ovr::VbWindowText);
}

QRect TwRect(int xTw, int yTw, int wTw, int hTw) { return QRect(Px(xTw), Px(yTw), Px(wTw), Px(hTw)); }

}  // namespace

// ---- Load ---------------------------------------------------------------------

OvbMail_ORG::OvbMail_ORG(QWidget* parent)
    : ovr::MdiForm(parent), paneGlyphs_(Px(CellTw), Px(LineTw)), frameGlyphs_(Px(CellTw), Px(LineTw)) {
    setCaption(QStringLiteral("---  Mail Data Memory Editor   ---"));
    setFixedBorder(true);
    if (QMdiSubWindow* sub = subWindow())
        sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // 7755 x 4350 twips as the client area: as an outer size it could not
    // hold the panes under the title bar.
    setClientSize(Px(7755), Px(4350));
    setFont(ovr::VbFont(ovr::MsGothic, 9.75));
    paneGlyphs_.setFont(font());
    frameGlyphs_.setFont(ovr::VbFont(ovr::MsGothic, 10));
    // Qt then clears nothing before a paint, so surface_ has to cover the whole window; it is made
    // further down, once the size is set.
    setAttribute(Qt::WA_OpaquePaintEvent, true);

    // The view switch: a picture area with a sunken border and one text.
    StyleSw = new ovr::ViewSwitch(this, ovr::ViewSwitch::Frame::Sunken);
    StyleSw->setGeometry(TwRect(4800, 120, 2655, 375));
    StyleSw->setFont(ovr::VbFont(ovr::MsGothic, 11.25));
    StyleSw->setTextColor(ovr::VbWindowText);
    StyleSw->setCursor(ovr::DblClickCursor());
    StyleSw->setToolTip(QString::fromUtf8(" 表示とカーソル移動をエンディアン型にアジャスト "));
    connect(StyleSw, &ovr::ViewSwitch::doubleClicked, this, [this] { StyleSw_DblClick(); });

    AsciiWin = new ovr::MailPane(this, *this, true);
    AsciiWin->setGeometry(TwRect(200, 1080, 1700, 3140));
    AsciiWin->setCursor(ovr::AsciiCursor());
    AsciiWin->setToolTip(QString::fromUtf8(" Ａｓｃｉｉ，→↑←↓，Home, End, Del, BS, Page-UP, Page-Down "));
    HexWin = new ovr::MailPane(this, *this, false);
    HexWin->setGeometry(TwRect(2640, 1080, 4956, 3140));
    HexWin->setCursor(ovr::HexCursor());
    HexWin->setToolTip(QString::fromUtf8(" ０～９，A～Ｆ，→↑←↓，Home, End, Del, BS, Page-UP, Page-Down "));
    for (ovr::MailPane* pane : {AsciiWin, HexWin}) {
        pane->setFont(font());
        // Made after setGeometry, since the image takes the pane's size; PaintPane and PrintCell
        // draw into it.
        pane->drawing = QImage(pane->size(), QImage::Format_RGB32);
        pane->drawing.fill(ovr::VbColor(Ovb().WinBackColor));
    }
    // The hex pane takes the keyboard when the window gets the focus.
    setFocusProxy(HexWin);

    surface_ = QImage(size(), QImage::Format_RGB32);
    surface_.fill(ovr::VbColor(Ovb().WinBackColor));

    Timer1.setInterval(150);
    connect(&Timer1, &QTimer::timeout, this, &OvbMail_ORG::Timer1_Timer);
}

OvbMail_ORG::~OvbMail_ORG() = default;

QWidget* OvbMail_ORG::asciiPane() const { return AsciiWin; }
QWidget* OvbMail_ORG::hexPane() const { return HexWin; }
QWidget* OvbMail_ORG::styleSw() const { return StyleSw; }
QString OvbMail_ORG::styleSwText() const { return StyleSw->text(); }

Byte OvbMail_ORG::BoardByte(int offset) const { return OvbPciBoard_Read_Byte(offset); }

Byte OvbMail_ORG::StatusByte() const { return static_cast<Byte>(BoardByte(StatusOffset_) & StatusMask_); }

// ---- Set-up and close ------------------------------------------------------------

void OvbMail_ORG::Form_Setup() {
    // 1.
    const QColor back = ovr::VbColor(Ovb().WinBackColor);
    surface_.fill(back);
    for (ovr::MailPane* pane : {AsciiWin, HexWin}) pane->drawing.fill(back);
    // The glyph painters lay each text down in one piece on this colour.
    paneGlyphs_.setBackColor(back.rgb());
    frameGlyphs_.setBackColor(back.rgb());
    // 2. 1 MRB0, 2 MRB1, any other value MSB.
    struct Buffer {
        Integer base;
        Byte rowLabel;
        const char* title;
        Integer statusOffset;
        Byte statusMask;
    };
    // The place in the table is MailIndex_. Only the two receive masks let 80H through, the bit
    // that OvbMail_ORG_Status_Check beeps for.
    static constexpr Buffer Buffers[3] = {
        {OvbBoardMap::MSB, 0x50, "MSB : Mail Send Buffer", OvbBoardMap::MscrHigh, 0x40},
        {OvbBoardMap::MRB0, 0x60, "MRB0 : Mail Receive Buffer-0", OvbBoardMap::MR0CR, 0xC0},
        {OvbBoardMap::MRB1, 0x70, "MRB1 : Mail Receive Buffer-1", OvbBoardMap::MR1CR, 0xC0},
    };
    const int n = Tag.isEmpty() ? 0 : Tag.at(0).digitValue();
    // A tag that is empty or starts with anything but 1 or 2 opens the send buffer.
    MailIndex_ = static_cast<Integer>(n == 1 || n == 2 ? n : 0);
    const Buffer& b = Buffers[MailIndex_];
    MailBase_ = b.base;
    RowLabel_ = b.rowLabel;
    MailTitle_ = QString::fromLatin1(b.title);
    StatusOffset_ = b.statusOffset;
    StatusMask_ = b.statusMask;
    // 3. No beep for what is there already.
    MailStatus_ = StatusByte();
    // 4.
    Ovb().MailWinOpen[MailIndex_] = VbTrue;
    // 5.
    OvbMail_ORG_Frame_Paint();
    ed_.CurPos = 0;
    // OvbMail_ORG_Frame_Paint has refreshed already, but with the cursor where it was; this pass
    // places it at 0.
    Mail_Refresh();
    // Started last, because a tick needs the buffer's offsets, MailStatus_ and the located cursor.
    Timer1.start();
}

void OvbMail_ORG::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    OvbState& s = Ovb();
    // Cleared before the test of the two receive flags, which must find this window closed.
    s.MailWinOpen[MailIndex_] = VbFalse;
    if (MailIndex_ == 0) s.WinSWColor[5] = s.WinBackColor;
    // The receive switch stays dark while the other receive window is open.
    else if (!s.MailWinOpen[1] && !s.MailWinOpen[2]) s.WinSWColor[6] = s.WinBackColor;
    OvbBase_MainSwArea_Paint();
    Timer1.stop();
    hideForm();
}

void OvbMail_ORG::onUserClose(Integer& Cancel) {
    // Form_Unload leaves the window hidden but alive; discarding it is left to the close box.
    Form_Unload(Cancel);
    // The next opening makes a new window.
    dispose();
}

// ---- Drawing ------------------------------------------------------------------

void OvbMail_ORG::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.drawImage(e->rect(), surface_, e->rect());
}

void OvbMail_ORG::OvbMail_ORG_Frame_Paint() {
    // 1.
    surface_.fill(ovr::VbColor(Ovb().WinBackColor));
    QPainter p(&surface_);
    p.setPen(ovr::VbColor(ovr::VbWindowText));
    p.setFont(ovr::VbFont(ovr::MsGothic, 12));
    // drawText takes a base line, so the ascent is added to put the top of the title at 180 twips.
    p.drawText(QPoint(Px(200), Px(180) + QFontMetrics(p.font()).ascent()), MailTitle_);
    if (ed_.BigView) {
        // 2.
        StyleSw->setPicture(0x8080FF, QStringLiteral(" Big Endian View  "), QPoint(Px(400), Px(50)));
        PrintGrid(p, frameGlyphs_, 0, 585,
                  QStringLiteral("  0---4---8---C--F  Big. -0 -1 -2 -3 -4 -5 -6 -7 -8 -9 -A -B -C -D -E -F "));
        PrintGrid(p, frameGlyphs_, 0, 780,
                  QStringLiteral(" (3---7---B---F--C) Lit.(-3 -2 -1 -0 -7 -6 -5 -4 -B -A -9 -8 -F -E -D -C)"));
    } else {
        // 3.
        StyleSw->setPicture(0xFFFFC0, QStringLiteral("Little Endian View"), QPoint(Px(300), Px(50)));
        PrintGrid(p, frameGlyphs_, 0, 780,
                  QStringLiteral("  F-------7------0  adr. -F -E -D -C -B -A -9 -8 -7 -6 -5 -4 -3 -2 -1 -0"));
    }
    // 4. Between the panes.
    for (int row = 0; row < 16; ++row)
        PrintGrid(p, frameGlyphs_, 2100, 1072.5 + LineTw * row,
                  OvbPciBoard_Hex2(static_cast<Byte>(RowLabel_ + row)) + QLatin1Char('x'));
    p.end();
    update();
    // 5.
    Mail_Refresh();
}

void OvbMail_ORG::Mail_Refresh() {
    // The panes are about to be read afresh from the board, so a first hex digit that was only
    // shown is dropped.
    ed_.NibblePending = false;
    AsciiWin_Paint();
    HexWin_Paint();
    OvbMail_ORG_Cursor_Locate();
}

void OvbMail_ORG::PaintPane(bool ascii) {
    ovr::MailPane* pane = ascii ? AsciiWin : HexWin;
    QString* shown = ascii ? asciiText_ : hexText_;
    pane->drawing.fill(ovr::VbColor(Ovb().WinBackColor));
    QPainter p(&pane->drawing);
    // XOR with 15 mirrors the whole row (column 4 shows byte 11), and XOR with 3 mirrors each
    // group of four (column 4 shows byte 7), so one loop serves both views.
    const int flip = ed_.BigView ? 3 : 15;
    for (int r = 0; r < 16; ++r)
        for (int k = 0; k < 16; ++k) {
            const Byte b = BoardByte(MailBase_ + 16 * r + (k ^ flip));
            const QString text = ascii ? ovr::Mail_ORG_Ascii_Char(b) : OvbPciBoard_Hex2(b);
            shown[16 * r + k] = text;
            PrintGrid(p, paneGlyphs_, (ascii ? CellTw : HexCellTw) * k, LineTw * r, text);
        }
    pane->update();
}

void OvbMail_ORG::AsciiWin_Paint() { PaintPane(true); }

void OvbMail_ORG::HexWin_Paint() { PaintPane(false); }

// Reprints the cell under the cursor, taking its place from AsciiX_, HexX_ and CellY_, so it must
// run before the cursor is located anew.
void OvbMail_ORG::PrintCell(bool ascii, const QString& text) {
    ovr::MailPane* pane = ascii ? AsciiWin : HexWin;
    const int x = ascii ? AsciiX_ : HexX_;
    const QRect cell = TwRect(x, CellY_, ascii ? CellTw : HexBlockTw, LineTw);
    QPainter p(&pane->drawing);
    // Filling first removes the cursor block, which has the same size.
    p.fillRect(cell, ovr::VbColor(Ovb().WinBackColor));
    PrintGrid(p, paneGlyphs_, x, CellY_, text);
    // CellY_ 390 and HexX_ 945 give 16 * 2 + 3 = 35; the mask keeps the index within the 256 kept
    // texts.
    const int index = 16 * (CellY_ / LineTw) + x / (ascii ? CellTw : HexCellTw);
    (ascii ? asciiText_ : hexText_)[index & 0xFF] = text;
    pane->update(cell);
}

// ---- The cursor and the cells -------------------------------------------------------

void OvbMail_ORG::OvbMail_ORG_Cursor_Locate() {
    // CurPos 18 is row 1 with c = 2. Little-endian puts it in column 13 at offset 18; big-endian
    // puts it in column 2 at offset 18 ^ 3 = 17. PaintPane pairs columns and bytes in the same
    // way, and the two must stay in step.
    const int pos = ed_.CurPos;
    const int c = pos % 16;
    const int r = pos / 16;
    // 1.
    if (ed_.BigView) {
        AsciiX_ = static_cast<Integer>(CellTw * c);
        MailOffset_ = static_cast<Integer>(pos ^ 3);
    } else {
        AsciiX_ = static_cast<Integer>(CellTw * (15 - c));
        MailOffset_ = static_cast<Integer>(pos);
    }
    // 2.
    CellY_ = static_cast<Integer>(LineTw * r);
    HexX_ = static_cast<Integer>(3 * AsciiX_);
    // 3.
    MailByte_ = BoardByte(MailBase_ + MailOffset_);
}

void OvbMail_ORG::OvbMail_ORG_AsciiCell_Redraw() {
    // Reads the board again, unlike the two functions that take the cursor off, so after a write
    // the cell shows what the board holds.
    PrintCell(true, ovr::Mail_ORG_Ascii_Char(BoardByte(MailBase_ + MailOffset_)));
}

void OvbMail_ORG::OvbMail_ORG_HexCell_Redraw() {
    PrintCell(false, OvbPciBoard_Hex2(BoardByte(MailBase_ + MailOffset_)));
}

void OvbMail_ORG::OvbMail_ORG_AsciiCursor_Off() { PrintCell(true, ovr::Mail_ORG_Ascii_Char(MailByte_)); }

// MailByte_ may hold a first digit that is not yet written; printing it keeps that digit on screen
// while the cursor blinks.
void OvbMail_ORG::OvbMail_ORG_HexCursor_Off() { PrintCell(false, OvbPciBoard_Hex2(MailByte_)); }

void OvbMail_ORG::OvbMail_ORG_HexCell_Pending() { PrintCell(false, OvbPciBoard_Hex2(MailByte_)); }

// ---- Poll and blink ------------------------------------------------------------------

void OvbMail_ORG::OvbMail_ORG_Status_Check() {
    const Byte s = StatusByte();
    if (s == MailStatus_) return;
    MailStatus_ = s;
    // A mail has arrived; the send buffer never beeps.
    if (MailIndex_ != 0 && (s & 0x80)) ovr::Beep();
    Mail_Refresh();
}

void OvbMail_ORG::Timer1_Timer() {
    // 1.
    OvbMail_ORG_Status_Check();
    // 2.
    if (!ed_.AsciiFocus && !ed_.HexFocus) return;
    // 3.
    BlinkOn_ = !BlinkOn_;
    // 4.
    const bool ascii = ed_.AsciiFocus;
    // The block covers the cell in the image only and leaves the kept texts alone; the next tick
    // prints MailByte_ over it.
    if (BlinkOn_) {
        ovr::MailPane* pane = ascii ? AsciiWin : HexWin;
        const QRect box = TwRect(ascii ? AsciiX_ : HexX_, CellY_, ascii ? CellTw : HexBlockTw, LineTw);
        QPainter p(&pane->drawing);
        p.fillRect(box, ovr::VbColor(ovr::VbButtonText));
        pane->update(box);
    } else if (ascii) {
        OvbMail_ORG_AsciiCursor_Off();
    } else {
        OvbMail_ORG_HexCursor_Off();
    }
}

// ---- Keys -----------------------------------------------------------------------------

void OvbMail_ORG::keyPressEvent(QKeyEvent* e) { ovr::Mail_ORG_KeyEvent(*this, *this, *e); }

void OvbMail_ORG::Form_KeyDown(int keyCode, int shift) { ovr::Mail_ORG_KeyDown(*this, keyCode, shift); }

void OvbMail_ORG::Form_KeyPress(int keyAscii) { ovr::Mail_ORG_KeyPress(*this, keyAscii); }

void OvbMail_ORG::Ascii_Input(int value) { WriteAtCursor(static_cast<Byte>(value)); }

void OvbMail_ORG::Pane_MouseDown(bool ascii, int button, int shift, QPointF pos) {
    const auto X = static_cast<float>(pos.x() * TwipsPerPx);
    const auto Y = static_cast<float>(pos.y() * TwipsPerPx);
    if (ascii) AsciiWin_MouseDown(button, shift, X, Y);
    else HexWin_MouseDown(button, shift, X, Y);
}

void OvbMail_ORG::InputMethod_Text(const QString& commit) {
    // Handling a character may end with this window deleted, so that is checked before each one.
    // toUcs4 makes a single key press of a surrogate pair.
    QPointer<OvbMail_ORG> self(this);
    for (const char32_t ch : commit.toUcs4()) {
        if (!self) return;
        Form_KeyPress(ovr::MailCharCode(ch));
    }
}

// Both cells are reprinted at the old place before CurPos moves on, which also wipes the cursor
// block there. The cursor stops at 255, so further input overwrites the last byte.
void OvbMail_ORG::WriteAtCursor(Byte value) {
    Integer offset = static_cast<Integer>(MailBase_ + MailOffset_);
    OvbPciBoard_Write_Byte(offset, value);
    OvbMail_ORG_AsciiCell_Redraw();
    OvbMail_ORG_HexCell_Redraw();
    if (ed_.CurPos < 255) ed_.CurPos = static_cast<Integer>(ed_.CurPos + 1);
    OvbMail_ORG_Cursor_Locate();
}

// Over 3AH the digit 5 shows 5AH and writes nothing; a following C makes 5CH, and that goes to the
// board.
void OvbMail_ORG::OvbMail_ORG_Hex_Input(int digit) {
    const int d = digit & 15;
    if (!ed_.NibblePending) {
        // 1. The first digit only shows.
        MailByte_ = static_cast<Byte>(16 * d + MailByte_ % 16);
        OvbMail_ORG_HexCell_Pending();
        ed_.NibblePending = true;
        return;
    }
    // 2.
    MailByte_ = static_cast<Byte>((MailByte_ & 0xF0) + d);
    WriteAtCursor(MailByte_);
    // WriteAtCursor has loaded MailByte_ for the new cursor place, so the next digit begins
    // another byte.
    ed_.NibblePending = false;
}

// ---- Mouse and the view switch ----------------------------------------------------------

void OvbMail_ORG::PaneMouseDown(float X, float Y, int cellWidthTw) {
    const long x = std::lround(X);
    const long y = std::lround(Y);
    long c = x / cellWidthTw;
    long r = y / LineTw;
    // A click right of the sixteenth column or below the sixteenth row is
    // the last one.
    c = std::clamp(c, 0L, 15L);
    r = std::clamp(r, 0L, 15L);
    // In the hex pane X = 1000 and Y = 500 give c = 1000 / 315 = 3 and r = 500 / 195 = 2. CurPos
    // is then 35 in the big-endian view and 32 + 12 = 44 in the little-endian one.
    ed_.CurPos = static_cast<Integer>(16 * r + (ed_.BigView ? c : 15 - c));
    // The full repaints take the cursor block off the old cell, whose place is lost once the
    // cursor is located anew.
    AsciiWin_Paint();
    HexWin_Paint();
    OvbMail_ORG_Cursor_Locate();
    ed_.NibblePending = false;
}

void OvbMail_ORG::AsciiWin_MouseDown(int, int, float X, float Y) { PaneMouseDown(X, Y, CellTw); }

void OvbMail_ORG::HexWin_MouseDown(int, int, float X, float Y) { PaneMouseDown(X, Y, HexCellTw); }

void OvbMail_ORG::StyleSw_DblClick() {
    // CurPos stays, so the cursor lands on another byte: position 0 is offset 0 at the right edge
    // in the little-endian view and offset 3 at the left edge in the big-endian one.
    ed_.BigView = !ed_.BigView;
    ed_.NibblePending = false;
    OvbMail_ORG_Frame_Paint();
    OvbMail_ORG_Cursor_Locate();
}

}  // namespace ovb

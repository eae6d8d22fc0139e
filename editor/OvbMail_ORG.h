// Mail buffer window of the board: the send buffer MSB or a receive buffer
// MRB0 / MRB1 as a hex pane and a character pane of 16 rows of 16 bytes, as
// a big- or a little-endian host addresses them. Every byte shown is read
// from the board and every edit is one byte written to it; the window keeps
// no copy of the buffer and never protects it.
//
// Its own 150 ms timer polls the buffer's status bits (MSCR's SEND, or the
// receive buffer's RCV and RDY), redraws the panes when they change, beeps
// when a mail has arrived in a receive buffer, and blinks the block cursor
// of the pane that has the focus.
//
// Positions are twips (15 to the pixel); the panes lay characters on a grid
// of 105 x 195 twips, a hex cell three characters wide.
#pragma once

#include <QImage>
#include <QString>
#include <QTimer>

#include "LabelCells.h"
#include "MailPane.h"
#include "MdiForm.h"
#include "OvbTypes.h"
#include "ViewSwitch.h"

namespace ovb {

class OvbMail_ORG : public ovr::MdiForm, public ovr::MailPaneOwner {
    Q_OBJECT
public:
    // The load step: size, fonts and controls; the timer stays off.
    explicit OvbMail_ORG(QWidget* parent = nullptr);
    ~OvbMail_ORG() override;

    // "0" MSB, "1" MRB0, "2" MRB1; read by Form_Setup.
    QString Tag;

    // ---- Public operations -------------------------------------------------
    // Binds the window to its Tag's buffer, takes the status bits without a
    // beep, sets the open flag, draws everything with the cursor at 0 and
    // starts the timer.
    void Form_Setup();
    // Drops a half-typed byte and redraws both panes and the cursor.
    void Mail_Refresh();

    // ---- Handlers (the toolkit's events come through these) ----------------
    // The close: open flag cleared, the switch's colour given back, hidden.
    void Form_Unload(Integer& Cancel);
    void Form_KeyDown(int keyCode, int shift);
    void Form_KeyPress(int keyAscii);
    void StyleSw_DblClick();
    // Any button; X and Y in twips within the pane.
    void AsciiWin_MouseDown(int button, int shift, float X, float Y);
    void HexWin_MouseDown(int button, int shift, float X, float Y);
    void AsciiWin_Paint();
    void HexWin_Paint();
    void AsciiWin_GotFocus() { ovr::Mail_ORG_AsciiWin_GotFocus(*this); }
    void AsciiWin_LostFocus() { ovr::Mail_ORG_AsciiWin_LostFocus(*this); }
    void HexWin_GotFocus() { ovr::Mail_ORG_HexWin_GotFocus(*this); }
    void HexWin_LostFocus() { ovr::Mail_ORG_HexWin_LostFocus(*this); }
    void Timer1_Timer();

    // ---- Call-backs of the shared key handler and cursor moves -------------
    ovr::MailEditState& EditState() override { return ed_; }
    void Hex_Input(int digit) override { OvbMail_ORG_Hex_Input(digit); }
    void Cursor_Locate() override { OvbMail_ORG_Cursor_Locate(); }
    void AsciiCell_Redraw() override { OvbMail_ORG_AsciiCell_Redraw(); }
    void HexCell_Redraw() override { OvbMail_ORG_HexCell_Redraw(); }
    void AsciiCursor_Off() override { OvbMail_ORG_AsciiCursor_Off(); }
    void HexCursor_Off() override { OvbMail_ORG_HexCursor_Off(); }
    // ---- The panes' and the key-press handler's call-backs ------------------
    void Ascii_Input(int value) override;
    // X and Y to twips, then the pane's mouse-down handler.
    void Pane_MouseDown(bool ascii, int button, int shift, QPointF pos) override;
    // Each character the input method committed, as if typed.
    void InputMethod_Text(const QString& commit) override;

    // ---- State, for the frame and for checks ------------------------------
    Integer MailIndex() const { return MailIndex_; }
    Integer MailBase() const { return MailBase_; }
    QString MailTitle() const { return MailTitle_; }
    Byte MailStatus() const { return MailStatus_; }
    Integer MailPos() const { return ed_.CurPos; }
    Integer MailOffset() const { return MailOffset_; }
    Byte MailByte() const { return MailByte_; }
    bool HexPending() const { return ed_.NibblePending; }
    bool BigView() const { return ed_.BigView; }
    bool HexFocus() const { return ed_.HexFocus; }
    bool AsciiFocus() const { return ed_.AsciiFocus; }
    bool BlinkOn() const { return BlinkOn_; }
    Integer AsciiX() const { return AsciiX_; }
    Integer HexX() const { return HexX_; }
    Integer CellY() const { return CellY_; }
    QTimer& timer() { return Timer1; }
    QWidget* asciiPane() const;
    QWidget* hexPane() const;
    QWidget* styleSw() const;
    QString styleSwText() const;
    // What a pane shows at screen row r, column c, as last drawn.
    QString asciiCell(int r, int c) const { return asciiText_[(16 * r + c) & 0xFF]; }
    QString hexCell(int r, int c) const { return hexText_[(16 * r + c) & 0xFF]; }
    // The window's own drawing (title, headers, row labels).
    const QImage& surface() const { return surface_; }

protected:
    void onUserClose(Integer& Cancel) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void OvbMail_ORG_Frame_Paint();
    void OvbMail_ORG_Status_Check();
    void OvbMail_ORG_Cursor_Locate();
    void OvbMail_ORG_Hex_Input(int digit);
    void OvbMail_ORG_AsciiCell_Redraw();
    void OvbMail_ORG_HexCell_Redraw();
    void OvbMail_ORG_HexCell_Pending();
    void OvbMail_ORG_AsciiCursor_Off();
    void OvbMail_ORG_HexCursor_Off();

    Byte BoardByte(int offset) const;
    Byte StatusByte() const;
    // Writes one byte at the cursor, redraws its two cells and moves on.
    void WriteAtCursor(Byte value);
    // Wipes one cell of a pane and prints text at its corner.
    void PrintCell(bool ascii, const QString& text);
    void PaintPane(bool ascii);
    // A click in a pane: column width in twips.
    void PaneMouseDown(float X, float Y, int cellWidthTw);

    Integer MailIndex_ = 0;
    Integer MailBase_ = 0x500;
    Byte RowLabel_ = 0x50;
    QString MailTitle_;
    Integer StatusOffset_ = 0x47D;
    Byte StatusMask_ = 0x40;
    Byte MailStatus_ = 0;
    Integer MailOffset_ = 0;
    Byte MailByte_ = 0;
    bool BlinkOn_ = false;
    Integer AsciiX_ = 0, HexX_ = 0, CellY_ = 0;
    ovr::MailEditState ed_;

    QTimer Timer1;
    ovr::ViewSwitch* StyleSw = nullptr;
    ovr::MailPane* AsciiWin = nullptr;
    ovr::MailPane* HexWin = nullptr;
    QImage surface_;
    // Glyph painters on the 105 x 195 twip grid: the panes' font, and the
    // window's own lines at size 10.
    ovr::LabelCells paneGlyphs_;
    ovr::LabelCells frameGlyphs_;
    QString asciiText_[256];
    QString hexText_[256];
};

}  // namespace ovb

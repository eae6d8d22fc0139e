// Mail buffer window: the send buffer MSB or a receive buffer MRB0 / MRB1
// of one memory-mode station, 16 rows of 16 bytes in a hex pane and an
// ASCII pane, as the station's host CPU addresses them (big- or
// little-endian view). Edits go straight into the chip image.
//
// The window follows the buffer's control bits on its own 150 ms timer:
// while the chip owns the buffer every byte shows as 00; the send buffer
// refuses edits while a send runs, the receive buffers while the station is
// started; a receive window beeps when a mail arrives.
#pragma once

#include <QImage>
#include <QPointer>
#include <QString>

#include "MailPane.h"
#include "MdiForm.h"
#include "ViewSwitch.h"
#include "Zrt57.h"

class QLabel;

namespace ovr {

class Mail_ORG : public MdiForm, public MailPaneOwner {
    Q_OBJECT
public:
    // The load handler: sizes, fonts and controls; the timer stays off.
    explicit Mail_ORG(QWidget* parent = nullptr);
    ~Mail_ORG() override;

    // Setting the Tag binds the window to its station and buffer at the
    // next Form_Setup: the station digit, then 0 MSB, 1 MRB0, 2 MRB1.
    void setTag(const QString& tag);
    QString Tag() const { return Tag_; }
    // Binds to the Tag, takes the station's byte order, sets the open flag,
    // draws everything with the cursor at address 0 and starts the timer.
    void Form_Setup();
    // The close handler; never cancels.
    void Form_Unload(Integer& Cancel);

    // ---- Event handlers (the toolkit's events come through these) ------
    void Form_KeyDown(int keyCode, int shift);
    void Form_KeyPress(int keyAscii);
    void StyleSW_Click();
    void StyleSW_DblClick();
    void Timer1_Timer();
    void AsciiWin_MouseDown(double x, double y);
    void HexWin_MouseDown(double x, double y);
    void AsciiWin_GotFocus();
    void AsciiWin_LostFocus();
    void HexWin_GotFocus();
    void HexWin_LostFocus();
    // Text from an input method: refused with a beep.
    void InputMethod_Text(const QString& commit) override;

    // ---- The call-backs of the shared key handler and cursor moves -----
    MailEditState& EditState() override { return ed_; }
    void Hex_Input(int digit) override;
    void Cursor_Locate() override;
    void AsciiCell_Redraw() override;
    void HexCell_Redraw() override;
    void AsciiCursor_Off() override;
    void HexCursor_Off() override;
    // ---- The panes' and the key-press handler's call-backs -------------
    void Ascii_Input(int value) override;
    void Pane_MouseDown(bool ascii, int button, int shift, QPointF pos) override;

    // ---- State, for the frame and for checks ---------------------------
    int MailStation() const { return MailStation_; }
    int MailKind() const { return MailKind_; }
    int BufBase() const { return BufBase_; }
    int CurPos() const { return ed_.CurPos; }
    int CurOffset() const { return CurOffset_; }
    Byte CurByte() const { return CurByte_; }
    Byte ShowMask() const { return ShowMask_; }
    Byte StatusBits() const { return StatusBits_; }
    bool Writable() const { return Writable_; }
    bool BigView() const { return ed_.BigView; }
    bool NibblePending() const { return ed_.NibblePending; }
    bool BlinkOn() const { return BlinkOn_; }
    QString Title() const;
    QString ViewName() const;
    // The window's 150 ms poll runs (from Form_Setup to the close).
    bool pollActive() const { return polling_; }
    // The polls of every open mail window, in milliseconds.
    static int PollInterval();
    QWidget* asciiPane() const;
    QWidget* hexPane() const;
    QWidget* styleSwitch() const;
    // What a pane shows at screen row r, column c (as last drawn).
    QString asciiCell(int r, int c) const { return asciiText_[16 * r + c]; }
    QString hexCell(int r, int c) const { return hexText_[16 * r + c]; }
    // The cursor cell, in pixels within the panes.
    int AsciiX() const { return AsciiX_; }
    int HexX() const { return HexX_; }
    int CellY() const { return CellY_; }

protected:
    void onUserClose(Integer& Cancel) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Frame_Paint();
    void Mail_Refresh();
    void Status_Check(bool poll);
    void AsciiWin_Paint();
    void HexWin_Paint();
    void HexCell_Pending();
    void WriteProtect_Msg();
    // The byte typed or entered at the cursor: stored when the buffer is
    // writable, else the notice; then the cursor moves on.
    void StoreAtCursor(Byte value);
    void AdvanceCursor();
    void Focus_Back();
    Byte& BufByte(int i);
    // One pane cell, wiped to the back colour and printed.
    void PrintCell(bool ascii, const QString& text);
    void ApplyColours();

    QString Tag_;
    int MailStation_ = 1;
    int MailKind_ = 0;
    int BufBase_ = 0;
    Byte RowLabelBase_ = 0x50;
    int ControlReg_ = 0;
    QString Title_;
    Byte StatusBits_ = 0;
    Byte ShowMask_ = 255;
    bool Writable_ = true;
    int CurOffset_ = 0;
    Byte CurByte_ = 0;
    bool BlinkOn_ = false;
    int AsciiX_ = 0, HexX_ = 0, CellY_ = 0;
    bool LastAscii_ = false, LastHex_ = false;
    bool inNotice_ = false;
    MailEditState ed_;

    // Timer1: the window's place on the mail windows' common poll beat.
    void Timer1_Start();
    void Timer1_Stop();
    bool polling_ = false;
    QLabel* TittleDisp = nullptr;
    ViewSwitch* StyleSW = nullptr;
    MailPane* AsciiWin = nullptr;
    MailPane* HexWin = nullptr;
    QImage surface_;  // the window's own persistent drawing
    QString asciiText_[256];
    QString hexText_[256];
};

}  // namespace ovr

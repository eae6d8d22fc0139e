// The editor's GM window: the board's 512 GM bytes as the host sees them
// through one of its two CPU windows (primary at board offsets 000H-1FFH,
// secondary at 200H-3FFH), as hexadecimal and as characters, in a byte,
// word or dword view, little- or big-endian. It follows the board at every
// poll and redraws only the bytes that changed; a read lock of its CPU
// window shows "??" with one beep and one notice. A double-click on a byte
// writes a byte, aligned word or aligned dword through the GM write dialog.
// The own area can be coloured blue; red marks only the write target while
// the dialog is open.
#pragma once

#include <QWidget>

#include "GmLayout.h"
#include "GmPointing.h"
#include "MdiForm.h"
#include "OvbTypes.h"
#include "OvbWWinBase.h"
#include "ViewSwitch.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace ovr {
class GmPane;
}

namespace ovb {

class OvbGmWin_ORG : public ovr::MdiForm,
                     public ovr::GmLayoutWindow,
                     public ovr::GmPointingWindow,
                     public OvbWWinOpener {
    Q_OBJECT
public:
    explicit OvbGmWin_ORG(QWidget* parent = nullptr);

    // The GM byte (0-511) under the pointer; 512 or more: none.
    Integer GMPA = 512;

    // "0" primary, "1" secondary; set before Form_Setup.
    void setTag(const QString& tag) { Tag_ = tag; }
    QString Tag() const { return Tag_; }

    // ---- Public operations ----------------------------------------------------
    // Binds the window to its CPU window, draws it in the dword little-endian
    // view and shows the board's GM (or the read lock).
    void Form_Setup();
    // Reads the board and redraws what changed (the frame's poll).
    void GM_Refresh();
    // Marks the write target red for the GM write dialog's width.
    void Color_set() override;
    // Rebuilds and applies the own-area colours (the frame's status poll,
    // when the board's SA, OWN or monitor mode changed).
    void GmWinReColor();
    // The close box: the frame's switch back, the open flag cleared, the
    // window hidden and discarded.
    void Form_Unload(Integer& Cancel);

    // ---- Handlers ---------------------------------------------------------------
    void ByteSw_Click();
    void WordSw_Click();
    void DWordSw_Click();
    void StyleSw_DblClick();
    void MyArea_Click();
    // X and Y in twips in the window's client area.
    void Form_MouseMove(int Button, int Shift, float X, float Y);
    void Form_DblClick();

    // ---- State, for the dialog and tests -----------------------------------------
    int WinNo() const { return WinNo_; }
    Byte DispStyle() const { return DispStyle_; }
    Byte RlockNow() const { return RlockNow_; }
    Integer MouseRow() const { return MouseRow_; }
    Integer SaArea() const { return SaArea_; }
    ovr::GmPane* hexPane() const { return GmHexWin; }
    ovr::GmPane* ascPane() const { return GmAscWin; }
    QPushButton* byteSw() const { return ByteSw; }
    QPushButton* wordSw() const { return WordSw; }
    QPushButton* dwordSw() const { return DWordSw; }
    ovr::ViewSwitch* styleSw() const { return StyleSw; }
    QCheckBox* myArea() const { return MyArea; }
    QLabel* label1() const { return Label1; }
    QLabel* label2() const { return Label2; }
    // The colour a cell takes when it is not the write target.
    QRgb normalColor(int i) const;

    // ---- OvbWWinOpener ---------------------------------------------------------
    int WWinPoint() const override { return GMPA; }

    // ---- GmPointingWindow ------------------------------------------------------
    std::int32_t gmPointCol() const override { return MouseCol_; }
    void gmSetGMPA(std::int16_t v) override { GMPA = v; }
    std::int16_t gmPointArea() const override { return SaArea_; }
    void gmSetPointArea(std::int16_t v) override { SaArea_ = v; }
    std::int16_t gmCpuWindow() const override { return static_cast<std::int16_t>(WinNo_); }
    std::int16_t gmPointAddress() const override { return GMPA; }
    void gmSetLabel1(const QString& caption) override;
    void gmSetLabel2(const QString& caption) override;

    // ---- GmLayoutWindow --------------------------------------------------------
    std::uint8_t gmViewFlags() const override { return DispStyle_; }
    void Size_Byte() override;
    void Size_Word() override;
    void Size_DWord() override;
    void HexLayout_ByteLE() override;
    void HexLayout_WordLE() override;
    void HexLayout_DWordLE() override;
    void HexLayout_ByteBE() override;
    void HexLayout_WordBE() override;
    void HexLayout_DWordBE() override;
    void AscLayout_LE() override;
    void AscLayout_BE() override;
    void StyleLabel_LE();
    void StyleLabel_BE();

protected:
    void onUserClose(Integer& Cancel) override { Form_Unload(Cancel); }
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void Color_Apply();
    void OwnArea_Colors();
    void sizeFor(int windowWidthTw, int hexWidthTw);
    void hexLayout(const char* bigHeader, const char* header, int width, bool bigEndian);
    void ascLayout(const char* header, bool bigEndian);

    QString Tag_;
    int WinNo_ = 0;
    Byte DispStyle_ = 0;
    Byte GmBuf[512] = {};
    bool ReDrawAll = false;
    Byte RlockNow_ = 0;
    bool GmmNow = false;
    std::int32_t MouseCol_ = 0;
    Integer MouseRow_ = 0;
    Integer SaArea_ = 64;
    std::uint32_t AreaColor[512] = {};
    // Refreshes begun so far: one that waited on the read-lock notice ends
    // there when another has run meanwhile.
    unsigned refreshSerial_ = 0;

    QRgb normal_ = 0;
    QRgb blue_ = 0;
    QRgb red_ = 0;

    QPushButton* ByteSw = nullptr;
    QPushButton* WordSw = nullptr;
    QPushButton* DWordSw = nullptr;
    ovr::ViewSwitch* StyleSw = nullptr;
    QCheckBox* MyArea = nullptr;
    ovr::GmPane* GmHexWin = nullptr;
    ovr::GmPane* GmAscWin = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
};

}  // namespace ovb

// GM window of one memory-mode station's CPU window (primary or secondary):
// the 512 GM bytes as hexadecimal and as characters, in a byte, word or
// double-word view for the station's host byte order; changed bytes red for
// three seconds, the own area blue, the read lock shown as "??"; the pointed
// byte's address and SA area below the panes; a double-click writes through
// the GM write dialog as the station's host CPU would.
#pragma once

#include <QTimer>

#include "GmLayout.h"
#include "GmPointing.h"
#include "MdiForm.h"
#include "Zrt57.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace ovr {

class GmPane;

class GmWin_ORG : public MdiForm, public GmLayoutWindow, public GmPointingWindow {
    Q_OBJECT
public:
    explicit GmWin_ORG(QWidget* parent = nullptr);

    // GM byte under the pointer, 0..511; any value above 511: none.
    Integer GMPA = 512;

    // Setting the Tag binds the window to its station and CPU window
    // ("10" .. "31").
    void setTag(const QString& tag);
    QString Tag() const { return Tag_; }

    // Binds the window to its Tag, sets its open flag and draws it in full.
    void Form_Setup();
    // Closes the window (the user's close box, the frame's close-all).
    void Form_Unload(Integer& Cancel);
    // After the ticks of every main-timer event: rebuild or renew.
    void GM_Refresh();
    // Redraws the changed bytes, or the read-lock state.
    void DATA_Renew();
    // Marks the write target red for the station's access width.
    void Color_set();

    // The view flags: bits 0-1 the width, bit 2 the big-endian view.
    Byte ViewFlags() const { return ViewFlags_; }
    // The change-mark timer and its handler.
    const QTimer& changeTimer() const { return Timer1; }
    void Timer1_Timer();

    // ---- GmLayoutWindow / GmPointingWindow ------------------------------
    std::uint8_t gmViewFlags() const override { return ViewFlags_; }
    std::int32_t gmPointCol() const override { return PointCol; }
    void gmSetGMPA(std::int16_t v) override { GMPA = v; }
    std::int16_t gmPointArea() const override { return PointArea; }
    void gmSetPointArea(std::int16_t v) override { PointArea = v; }
    std::int16_t gmCpuWindow() const override { return GmPS; }
    std::int16_t gmPointAddress() const override { return CpuAdr; }
    void gmSetLabel1(const QString& caption) override;
    void gmSetLabel2(const QString& caption) override;

protected:
    void onUserClose(Integer& Cancel) override { Form_Unload(Cancel); }
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // Layout procedures the shared layout selection calls back.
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

    void sizeFor(int windowWidth, int hexWidth);
    void hexLayout(const char* header, const int* columns, bool bigEndian, int shaftEnd1, int shaftStart2,
                   int shaftEnd2);
    void ascLayout(const char* header, bool bigEndian);

    void View_Rebuild();
    void OwnArea_Colors();
    void Color_Apply();
    Byte lockCount() const;
    QRgb normalColor(int i) const;

    void MyArea_Click();
    void ByteSw_Click();
    void WordSw_Click();
    void DWordSw_Click();
    void MouseMove(int X, int Y);
    void DblClick();
    void GmmProtect_Msg();
    void AreaProtect_Msg();

    QString Tag_;
    Integer GmStation = 1;
    Integer GmPS = 0;
    Byte ViewFlags_ = 0;
    Byte GmCache[512] = {};
    std::uint32_t OwnColor[512] = {};
    bool FullRenew = false;
    Byte SeenLock = 0;
    Byte SeenBcrL = 0;
    Byte SeenBcrH = 0;
    Byte SeenGmm = 0;

    // Pointer state.
    Long PointCol = 0;
    Integer PointRow = 0;
    Integer PointArea = 64;
    Integer CpuAdr = 512;

    QRgb buttonText_ = 0;
    QRgb red_ = 0;

    GmPane* GmHexWin = nullptr;
    GmPane* GmAscWin = nullptr;
    QPushButton* ByteSw = nullptr;
    QPushButton* WordSw = nullptr;
    QPushButton* DWordSw = nullptr;
    QCheckBox* MyArea = nullptr;
    QLabel* LSA = nullptr;
    QLabel* LOWN = nullptr;
    QLabel* LGMM = nullptr;
    QLabel* LCPU = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QTimer Timer1;
};

}  // namespace ovr

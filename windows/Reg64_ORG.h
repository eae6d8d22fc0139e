// 64-bit register window of one station: RFR, LFR, LGR, MFR, MGR, DRFR and
// DRCR byte by byte in hexadecimal and bits, changed values red for three
// seconds (not in RFR and LFR); a double-click on LGR, MGR or DRCR edits a
// byte, word or double word through the 64-bit register write dialog.
#pragma once

#include <QString>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "LabelCells.h"
#include "MdiForm.h"
#include "RegCapture.h"

namespace ovr {

class Reg64_ORG : public MdiForm {
    Q_OBJECT
public:
    explicit Reg64_ORG(QWidget* parent = nullptr);

    // The last accepted double-click: the byte (0..7, 0 least significant)
    // and the register row (0..6); read by the write dialog.
    Integer RegSelX = 0;
    Integer RegSelY = 0;

    // Setting the Tag binds the window to its station.
    void setTag(const QString& tag);
    QString Tag() const { return Tag_; }
    void Form_Setup();
    void Form_Unload(Integer& Cancel);
    // Redraws the bytes that changed since the last drawing.
    void Reg64_Refresh();
    // Marks the selected byte, word or double word for the access width.
    void Color_set();

    // ---- Handlers, as the toolkit raises them ----------------------------
    void Form_MouseUp(int Button, int Shift, float X, float Y) { click_.Form_MouseUp(Button, Shift, X, Y); }
    void Form_MouseMove(int Button, int Shift, float X, float Y);
    void Form_DblClick();
    void Timer1_Timer();
    void Color_reset();

    // ---- What the window shows (tests) ------------------------------------
    Integer RegStation = 1;
    Integer SelByte = 0, SelWord = 0, SelDword = 0;
    const RegClick& click() const { return click_; }
    // Byte b (0..55: 8 x row + byte) in hexadecimal and in bits, row names.
    QString hexText(int b) const { return cells_.text(b); }
    QString bitText(int b) const { return cells_.text(56 + b); }
    QString nameText(int r) const { return cells_.text(112 + r); }
    std::uint32_t hexColor(int b) const { return cells_.color(b); }
    std::uint32_t bitColor(int b) const { return cells_.color(56 + b); }
    std::uint32_t nameColor(int r) const { return cells_.color(112 + r); }
    QRect hexRect(int b) const { return cells_.rect(b); }
    QRect bitRect(int b) const { return cells_.rect(56 + b); }
    bool markTimerActive() const { return Timer1.isActive(); }
    std::uint32_t backColor() const { return backColor_; }
    static const int HintPage[7];
    static const char* const RegNames[7];

protected:
    void onUserClose(Integer& Cancel) override { Form_Unload(Cancel); }
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void drawByte(int b, Byte v);
    void setByteColor(int b, std::uint32_t vbColor);
    void setNameColor(int r, std::uint32_t vbColor);
    void ReadOnly_Msg();

    // Areas to repaint, gathered during a refresh and handed over at its end.
    void markDirty(const QRect& r);
    void flushDirty();
    bool batching_ = false;
    std::vector<QRect> dirty_;

    QString Tag_;
    RegClick click_;
    LabelCells cells_;
    Byte RegCache[56] = {};
    QTimer Timer1;
    std::uint32_t backColor_;
};

}  // namespace ovr

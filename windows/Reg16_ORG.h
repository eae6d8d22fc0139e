// 16-bit register window of one station: the 25 registers of its chip in
// hexadecimal and bits, changed values red for three seconds; a double-click
// on a value writes the register through the 16-bit register write dialog.
#pragma once

#include <QString>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "LabelCells.h"
#include "MdiForm.h"
#include "RegCapture.h"

namespace ovr {

class Reg16_ORG : public MdiForm, private Reg16LabelHost {
    Q_OBJECT
public:
    explicit Reg16_ORG(QWidget* parent = nullptr);

    // The last accepted double-click: the byte (0 low, 1 high) and the
    // register (0..24); read by the write dialog.
    Integer RegSelX = 0;
    Integer RegSelY = 0;

    // Setting the Tag binds the window to its station.
    void setTag(const QString& tag);
    QString Tag() const { return Tag_; }
    void Form_Setup();
    void Form_Unload(Integer& Cancel);
    // Redraws the bytes that changed since the last drawing.
    void Reg16_Refresh();
    // Marks the selected register and byte(s) for the station's access width.
    void Color_set();

    // ---- Handlers, as the toolkit raises them ----------------------------
    void Form_MouseUp(int Button, int Shift, float X, float Y) { click_.Form_MouseUp(Button, Shift, X, Y); }
    void Form_MouseMove(int Button, int Shift, float X, float Y);
    void Form_DblClick();
    void Timer1_Timer();
    void Color_reset() { Reg16_ORG_Color_reset(*this); }

    // ---- What the window shows (tests) ------------------------------------
    Integer RegStation = 1;
    const RegClick& click() const { return click_; }
    QString labelText(Reg16Label label, int reg) const { return cells_.text(index(label, reg)); }
    std::uint32_t labelColor(Reg16Label label, int reg) const { return cells_.color(index(label, reg)); }
    QRect labelRect(Reg16Label label, int reg) const { return cells_.rect(index(label, reg)); }
    bool markTimerActive() const { return Timer1.isActive(); }
    std::uint32_t backColor() const { return backColor_; }
    // Display row of each register (blank rows counted) and its summary page.
    static const int DisplayRow[25];
    static const int HintPage[25];
    static const char* const RegNames[25];

protected:
    void onUserClose(Integer& Cancel) override { Form_Unload(Cancel); }
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int Reg16_Selected() const override { return RegSelY; }
    void Reg16_SetLabelColor(Reg16Label label, int reg, std::uint32_t vbColor) override;
    static int index(Reg16Label label, int reg) { return 5 * reg + static_cast<int>(label); }
    void drawByte(int reg, bool high, Byte v);
    void setColor(Reg16Label label, int reg, std::uint32_t vbColor);
    void ReadOnly_Msg();
    void WriteProtect_Msg();

    // Areas to repaint, gathered during a refresh and handed over at its end.
    void markDirty(const QRect& r);
    void flushDirty();
    bool batching_ = false;
    std::vector<QRect> dirty_;

    QString Tag_;
    RegClick click_;
    LabelCells cells_;
    Byte RegCache[50] = {};
    QTimer Timer1;
    std::uint32_t backColor_;
};

}  // namespace ovr

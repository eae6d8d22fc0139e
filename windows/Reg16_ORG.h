// 16-bit register window of one station: the 25 registers of its chip in
// hexadecimal and bits, changed values red for three seconds; a double-click
// on a value writes the register through the 16-bit register write dialog.
#pragma once

#include <QString>
#include <cstdint>

#include "RegWinBase.h"

namespace ovr {

class Reg16_ORG : public RegWinBase, private Reg16LabelHost {
    Q_OBJECT
public:
    explicit Reg16_ORG(QWidget* parent = nullptr);

    // RegSelX: the byte (0 low, 1 high); RegSelY: the register (0..24).
    void Form_Setup();
    void Form_Unload(Integer& Cancel) override;
    // Redraws the bytes that changed since the last drawing.
    void Reg16_Refresh();
    // Marks the selected register and byte(s) for the station's access width.
    void Color_set();

    // ---- Handlers, as the toolkit raises them ----------------------------
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;
    void Form_DblClick() override;
    void Timer1_Timer();
    void Color_reset() { Reg16_ORG_Color_reset(*this); }

    // ---- What the window shows (tests) ------------------------------------
    QString labelText(Reg16Label label, int reg) const { return cells_.text(index(label, reg)); }
    std::uint32_t labelColor(Reg16Label label, int reg) const { return cells_.color(index(label, reg)); }
    QRect labelRect(Reg16Label label, int reg) const { return cells_.rect(index(label, reg)); }
    // Display row of each register (blank rows counted) and its summary page.
    static const int DisplayRow[25];
    static const int HintPage[25];
    static const char* const RegNames[25];

private:
    int Reg16_Selected() const override { return RegSelY; }
    void Reg16_SetLabelColor(Reg16Label label, int reg, std::uint32_t vbColor) override;
    static int index(Reg16Label label, int reg) { return 5 * reg + static_cast<int>(label); }
    void drawByte(int reg, bool high, Byte v);
    void setColor(Reg16Label label, int reg, std::uint32_t vbColor);
    void ReadOnly_Msg();
    void WriteProtect_Msg();

    Byte RegCache[50] = {};
};

}  // namespace ovr

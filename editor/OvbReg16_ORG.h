// The board's 25 16-bit registers: two hexadecimal bytes, the name and the
// sixteen bits of each, read from the board at every poll of the frame. A
// double-click on a byte of a register turns the register summary to its
// page, marks the target red and opens the 16-bit register write dialog;
// after Write the window writes the byte, word or dword to the board. The
// six interrupt registers are refused for writing.
//
// Positions are twips from the top left of the client area: text on a grid
// of 105-twip columns and 195-twip rows, the first register's row at 360.
#pragma once

#include <QString>
#include <cstdint>

#include "OvbRegWin.h"
#include "OvbWWinBase.h"

namespace ovb {

class OvbReg16_ORG : public OvbRegWin, public OvbWWinOpener, private ovr::Reg16LabelHost {
    Q_OBJECT
public:
    // The load step: the register table and the label layout.
    explicit OvbReg16_ORG(QWidget* parent = nullptr);

    // ---- Public variables ----------------------------------------------------
    // The register (0-24, table order) of the last double-click on a
    // register row, its pointer column (X \ 105), and -1 when that pointed
    // at the low byte, 0 for the high byte.
    Integer RegSel = 0;
    Integer RegSelX = 0;
    Flag RegPointLo = 0;

    // ---- Public operations ---------------------------------------------------
    // Prints the header and shows every register.
    void Form_Setup();
    // Reads the 25 registers; rewrites a byte's labels when it changed.
    void Reg16_Refresh();
    // Marks the selected register and the target of the dialog's width red.
    void Color_set() override;

    // ---- Handlers ---------------------------------------------------------------
    void Form_Unload(Integer& Cancel) override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;
    void Form_DblClick() override;
    void Color_reset() { ovr::Reg16_ORG_Color_reset(*this); }

    // ---- The register table ----------------------------------------------------
    struct Register {
        const char* name;  // as shown: seven characters, one leading blank
        Integer address;
        int row;           // display row, blank rows counted
        int hintPage;
        bool refused;      // the interrupt registers
    };
    static const Register Table[25];

    // ---- What the window shows (tests) ------------------------------------------
    QString labelText(ovr::Reg16Label label, int reg) const { return cells_.text(index(label, reg)); }
    std::uint32_t labelColor(ovr::Reg16Label label, int reg) const { return cells_.color(index(label, reg)); }
    QRect labelRect(ovr::Reg16Label label, int reg) const { return cells_.rect(index(label, reg)); }

private:
    int WWinPoint() const override { return RegPointLo; }
    int Reg16_Selected() const override { return RegSel; }
    void Reg16_SetLabelColor(ovr::Reg16Label label, int reg, std::uint32_t vbColor) override;
    static int index(ovr::Reg16Label label, int reg) { return 5 * reg + static_cast<int>(label); }
    void ShowByte(int reg, bool high, const QString& digits, Byte value);

    Byte CacheHigh_[25] = {};
    Byte CacheLow_[25] = {};
    bool fullRedraw_ = false;
};

}  // namespace ovb

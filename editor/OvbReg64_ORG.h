// The board's seven 64-bit registers (RFR, LFR, LGR, MFR, MGR, DRFR, DRCR):
// sixteen hexadecimal digits and 64 bits each, one label per byte, read from
// the board as two dwords at every poll of the frame. A double-click on a
// byte turns the register summary to its page, marks the target red and
// opens the 64-bit register write dialog with the dword that holds the byte;
// after Write the window writes one byte, one word or the whole dword. No
// register is refused.
//
// Positions are twips from the top left of the client area: text on a grid
// of 105-twip columns and 195-twip rows, the first register's row at 360 and
// a blank row after LGR.
#pragma once

#include <QString>
#include <cstdint>

#include "OvbRegWin.h"
#include "OvbWWinBase.h"

namespace ovb {

class OvbReg64_ORG : public OvbRegWin, public OvbWWinOpener {
    Q_OBJECT
public:
    explicit OvbReg64_ORG(QWidget* parent = nullptr);

    // ---- Public variables ----------------------------------------------------
    // The label (row x 8 + byte) and the byte (0-7, 0 the least significant)
    // of the last double-clicked byte.
    Integer RegSel = 0;
    Integer RegSelX = 0;

    // ---- Public operations ---------------------------------------------------
    // Prints the header and separators and shows every register.
    void Form_Setup();
    // Reads the registers as 14 dwords; rewrites a byte's labels when it
    // changed.
    void Reg64_Refresh();
    // Marks the selected row and the target of the dialog's width red.
    void Color_set() override;

    // ---- Handlers ---------------------------------------------------------------
    void Form_Unload(Integer& Cancel) override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;
    void Form_DblClick() override;
    void OvbReg64_ORG_Color_reset();

    // ---- The register table ----------------------------------------------------
    struct Register {
        const char* name;  // as shown: a leading blank, the name, blanks to seven
        Integer address;   // of the least significant byte
        int hintPage;
    };
    static const Register Table[7];
    // The byte under a pointer column, -1 for none.
    static int ByteAtColumn(long column);

    // ---- What the window shows (tests) ------------------------------------------
    QString hexText(int label) const { return cells_.text(hex_[label]); }
    QString bitText(int label) const { return cells_.text(bit_[label]); }
    QString nameText(int row) const { return cells_.text(name_[row]); }
    std::uint32_t hexColor(int label) const { return cells_.color(hex_[label]); }
    std::uint32_t bitColor(int label) const { return cells_.color(bit_[label]); }
    std::uint32_t nameColor(int row) const { return cells_.color(name_[row]); }
    QRect hexRect(int label) const { return cells_.rect(hex_[label]); }
    QRect bitRect(int label) const { return cells_.rect(bit_[label]); }

private:
    // The load step (run once, by the constructor): the label layout; a
    // second run would add every label again.
    void Form_Load();
    int WWinPoint() const override { return RegSelX; }
    void SetDwordColor(int first, int count, std::uint32_t vbColor);

    int hex_[56] = {};
    int bit_[56] = {};
    int name_[7] = {};
    Byte Cache_[56] = {};
    bool fullRedraw_ = false;
    int SelRow_ = 0;
};

}  // namespace ovb

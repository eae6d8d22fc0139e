// 64-bit register window of one station: RFR, LFR, LGR, MFR, MGR, DRFR and
// DRCR byte by byte in hexadecimal and bits, changed values red for three
// seconds (not in RFR and LFR); a double-click on LGR, MGR or DRCR edits a
// byte, word or double word through the 64-bit register write dialog.
#pragma once

#include <QString>
#include <cstdint>

#include "RegWinBase.h"

namespace ovr {

class Reg64_ORG : public RegWinBase {
    Q_OBJECT
public:
    explicit Reg64_ORG(QWidget* parent = nullptr);

    // RegSelX: the byte (0..7, 0 least significant); RegSelY: the register
    // row (0..6).
    void Form_Setup();
    void Form_Unload(Integer& Cancel) override;
    // Redraws the bytes that changed since the last drawing.
    void Reg64_Refresh();
    // Marks the selected byte, word or double word for the access width.
    void Color_set();

    // ---- Handlers, as the toolkit raises them ----------------------------
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;
    void Form_DblClick() override;
    void Timer1_Timer();
    void Color_reset();

    // ---- What the window shows (tests) ------------------------------------
    Integer SelByte = 0, SelWord = 0, SelDword = 0;
    // Byte b (0..55: 8 x row + byte) in hexadecimal and in bits, row names.
    QString hexText(int b) const { return cells_.text(b); }
    QString bitText(int b) const { return cells_.text(56 + b); }
    QString nameText(int r) const { return cells_.text(112 + r); }
    std::uint32_t hexColor(int b) const { return cells_.color(b); }
    std::uint32_t bitColor(int b) const { return cells_.color(56 + b); }
    std::uint32_t nameColor(int r) const { return cells_.color(112 + r); }
    QRect hexRect(int b) const { return cells_.rect(b); }
    QRect bitRect(int b) const { return cells_.rect(56 + b); }
    static const int HintPage[7];
    static const char* const RegNames[7];

private:
    void drawByte(int b, Byte v);
    void setByteColor(int b, std::uint32_t vbColor);
    void setNameColor(int r, std::uint32_t vbColor);
    void ReadOnly_Msg();

    Byte RegCache[56] = {};
};

}  // namespace ovr

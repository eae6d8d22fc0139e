// What the register windows of both programs share: the pointer capture of
// their mouse-up handler (the double-click handler reads the position of the
// release before it) and the 16-bit register window's selection reset.
#pragma once

#include <cstdint>

namespace ovr {

// The position of the last mouse-button release over a register window, in
// the window's own scale (pixels in the simulator, twips in the editor).
struct RegClick {
    float ClickX = 0;          // as reported
    std::int16_t ClickY = 0;   // to the nearest whole number, a half to the even one

    // The window's mouse-up handler.
    void Form_MouseUp(int Button, int Shift, float X, float Y);
};

// The five labels of one 16-bit register.
enum class Reg16Label { RName, DataHexh, DataBith, DataHexl, DataBitl };

// What a 16-bit register window supplies to the selection reset.
class Reg16LabelHost {
public:
    // The selected register, 0..24.
    virtual int Reg16_Selected() const = 0;
    // Sets the text colour (&HBBGGRR, or a system colour) of one label.
    virtual void Reg16_SetLabelColor(Reg16Label label, int reg, std::uint32_t vbColor) = 0;

protected:
    ~Reg16LabelHost() = default;
};

// Returns the selected register's five labels to the normal text colour.
void Reg16_ORG_Color_reset(Reg16LabelHost& window);

}  // namespace ovr

#include "RegCapture.h"

#include <cmath>

#include "VbColor.h"

namespace ovr {

void RegClick::Form_MouseUp(int, int, float X, float Y) {
    ClickX = X;
    // std::nearbyint rounds a half to the even neighbour, as the window's
    // integer conversion does.
    double y = std::nearbyint(static_cast<double>(Y));
    if (y > 32767.0) y = 32767.0;
    if (y < -32768.0) y = -32768.0;
    ClickY = static_cast<std::int16_t>(y);
}

void Reg16_ORG_Color_reset(Reg16LabelHost& window) {
    const int i = window.Reg16_Selected();
    for (Reg16Label l : {Reg16Label::RName, Reg16Label::DataHexh, Reg16Label::DataBith,
                         Reg16Label::DataHexl, Reg16Label::DataBitl})
        window.Reg16_SetLabelColor(l, i, VbButtonText);
}

}  // namespace ovr

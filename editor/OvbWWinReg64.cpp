#include "OvbWWinReg64.h"

namespace ovb {

namespace {

const OvbWWinLayout Reg64Layout = {
    " 64 Bit Reg. Write",
    3120, 2070,
    QRect(120, 120, 975, 255), QRect(1200, 120, 1815, 255),
    9.75,
    QRect(1560, 1320, 1455, 615), QRect(120, 1560, 1215, 375),
    true,
    {2160, 2040, 1800}, {380, 620, 1100},
    {1900, 1780, 1500},
};

}  // namespace

OvbWWinReg64::OvbWWinReg64(QWidget* parent) : OvbWWinRegister(Reg64Layout, parent) { Form_Load(); }

void OvbWWinReg64::Form_Load() {
    static const char* const l8[8] = {" 7- 0", "15- 8", "23-16", "31-24", "39-32", "47-40", "55-48", "63-56"};
    static const char* const l16[4] = {"15- 0", "31-16", "47-32", "63-48"};
    static const char* const l32[2] = {"31- 0", "63-32"};
    for (int i = 0; i < 8; ++i) Lane8[i] = QString::fromLatin1(l8[i]);
    for (int i = 0; i < 4; ++i) Lane16[i] = QString::fromLatin1(l16[i]);
    for (int i = 0; i < 2; ++i) Lane32[i] = QString::fromLatin1(l32[i]);
}

OvbWWin::Target OvbWWinReg64::targetAt(int w, int x) {
    // The opener keeps x within 0-7.
    x = x < 0 ? 0 : x > 7 ? 7 : x;
    int a = Waddress + x;
    if (w == 0) {
        LaneText = Lane8[x];
    } else if (w == 1) {
        a = 2 * (a / 2);
        LaneText = Lane16[x / 2];
    } else {
        a = 4 * (a / 4);
        LaneText = Lane32[x / 4];
    }
    return {OvbDwordEditStart(w, x), 1, ovr::HexUpper(a) + QLatin1Char('H') + CommentName + LaneText};
}

OvbWWinReg64& OvbWWinReg64Form() {
    static QPointer<OvbWWinReg64> form;
    if (!form) form = new OvbWWinReg64;
    return *form;
}

}  // namespace ovb

#include "OvbWWinReg16.h"

namespace ovb {

namespace {

const OvbWWinLayout Reg16Layout = {
    " 16 Bit Reg. Write",
    3120, 2070,
    QRect(120, 120, 975, 255), QRect(1200, 120, 1815, 255),
    9.75,
    QRect(1560, 1320, 1455, 615), QRect(120, 1560, 1215, 375),
    false,
    {2160, 2040, 1800}, {380, 620, 1100},
    {1900, 1780, 1500},
};

}  // namespace

OvbWWinReg16::OvbWWinReg16(QWidget* parent) : OvbWWinRegister(Reg16Layout, parent) {
    // The width buttons show from the first opening on.
    frame1()->hide();
}

OvbWWin::Target OvbWWinReg16::targetAt(int w, int x) {
    int a = Waddress;
    int start = 5;
    int pos = 1;
    if (w == 0) {
        if (x != 0) {
            start = 7;
            LaneText = QStringLiteral(" 7-0");
        } else {
            a = a + 1;
            LaneText = QStringLiteral("15-8");
        }
    } else if (w == 1) {
        LaneText = QStringLiteral("15-0");
    } else {
        // The register's own digits follow the "0000" put in front.
        start = 1;
        pos = 5;
        LaneText = QStringLiteral("31-0");
    }
    return {start, pos, ovr::HexUpper(a) + QLatin1Char('H') + CommentName + LaneText};
}

OvbWWinReg16& OvbWWinReg16Form() {
    static QPointer<OvbWWinReg16> form;
    if (!form) form = new OvbWWinReg16;
    return *form;
}

}  // namespace ovb

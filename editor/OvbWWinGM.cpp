#include "OvbWWinGM.h"

#include "Platform.h"

namespace ovb {

namespace {

const OvbWWinLayout GmLayout = {
    " ＧＭ　Ｗｒｉｔｅ",
    2775, 2070,
    QRect(120, 120, 1455, 315), QRect(1680, 120, 855, 315),
    11.25,
    QRect(1440, 1320, 1215, 615), QRect(120, 1560, 1095, 375),
    true,
    {1960, 1840, 1600}, {380, 620, 1100},
    {1700, 1580, 1300},
};

}  // namespace

OvbWWinGM::OvbWWinGM(QWidget* parent) : OvbWWin(GmLayout, parent) {}

void OvbWWinGM::System_End() {
    ovr::WriteDialog_System_End_Program(*this, [] { EndProgram(0); });
}

OvbWWin::Target OvbWWinGM::targetAt(int w, int x) {
    // x is the target's byte within its row; only x mod 4 matters.
    int a = Waddress;
    if (w == 1) a = 2 * (a / 2);
    else if (w != 0) a = 4 * (a / 4);
    // Four digits below 200H, three from there on.
    QString label = ovr::HexUpper(a) + QLatin1Char('H');
    if (a < 512) label.prepend(QLatin1Char('0'));
    if (a < 256) label.prepend(QLatin1Char('0'));
    if (a < 16) label.prepend(QLatin1Char('0'));
    return {OvbDwordEditStart(w, x), 1, label};
}

OvbWWinGM& OvbWWinGMForm() {
    static QPointer<OvbWWinGM> form;
    if (!form) form = new OvbWWinGM;
    return *form;
}

}  // namespace ovb

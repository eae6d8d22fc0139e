/*
 * Supplies the write dialog with what is particular to GM: its layout, the address label, and the
 * digit where editing starts. The selected byte comes from the GM window of the same station and
 * PSsel side.
 */
#include "WWinGM.h"

#include <QPointer>

#include "GmWin_ORG.h"
#include "SimGlobals.h"

namespace ovr {

namespace {

const WriteDialogLayout GmLayout = {
    " ＧＭ　Ｗｒｉｔｅ",
    195, 163,
    QRect(8, 8, 97, 21), 15,
    QRect(120, 8, 57, 21), 15,
    QRect(120, 40, 81, 21),
    QRect(8, 104, 73, 25),
    QRect(96, 88, 81, 41),
    {130, 123, 107},
    {114, 106, 87},
    12,
};

}  // namespace

WWinGM::WWinGM(QWidget* parent) : WriteDialog(GmLayout, parent) {}

void WWinGM::System_End() { WriteDialog_System_End_Program(*this); }

// Without an open GM window, or with GMPA outside 0 to 511, byte 0 is assumed.
int WWinGM::pointedByte() const {
    const int ps = (PSsel == 1) ? 1 : 0;
    if (GmWin_ORG* w = Sim().GmWin[station()][ps]) {
        if (w->GMPA >= 0 && w->GMPA <= 511) return w->GMPA;
    }
    return 0;
}

int WWinGM::targetAddress() const { return Waddress; }

int WWinGM::editStartFor(int w) const {
    const int gmpa = pointedByte();
    // Two digits per byte, lowest byte rightmost and positions counted from 1: byte 1 of a double
    // word starts at 7 - 2 = 5.
    if (w == 0) return 7 - 2 * (gmpa & 3);
    if (w == 1) return (gmpa / 2) % 2 == 0 ? 5 : 1;
    return 1;
}

QString WWinGM::addressLabel(int a, int) const {
    QString s = HexUpper(a) + QLatin1Char('H');
    if (a < 256) s.prepend(QLatin1Char('0'));
    if (a < 16) s.prepend(QLatin1Char('0'));
    return s;
}

void WWinGM::openerColorSet() {
    const int ps = (PSsel == 1) ? 1 : 0;
    if (GmWin_ORG* w = Sim().GmWin[station()][ps]) w->Color_set();
}

WWinGM& WWinGMForm() {
    static QPointer<WWinGM> form;
    if (!form) form = new WWinGM;
    return *form;
}

}  // namespace ovr

/*
 * Supplies what a 16-bit register write adds to the shared dialog: the target address, the digits
 * of Wdata to edit and the address label. All follow from the row and byte selected in the
 * opener's window, read afresh on each call, and WriteDialog::targetFor() combines them for width
 * code 0, 1 or 2 (8, 16 or 32 bits).
 */
#include "WWinReg16.h"

#include <QPointer>

#include "Reg16_ORG.h"
#include "SimGlobals.h"

namespace ovr {

namespace {

const WriteDialogLayout Reg16Layout = {
    " 16 Bit Reg. Write",
    214, 163,
    QRect(8, 8, 65, 17), 13,
    QRect(80, 8, 121, 17), 13,
    QRect(112, 40, 81, 21),
    QRect(8, 104, 81, 25),
    QRect(104, 88, 97, 41),
    {144, 136, 120},
    {126, 118, 100},
    12,
};

}  // namespace

WWinReg16::WWinReg16(QWidget* parent) : WriteDialog(Reg16Layout, parent) {}

void WWinReg16::System_End() { WriteDialog_System_End(*this); }

// Gives row 0 when the window is missing or its selection lies outside 0..24, so the table index
// stays bounded.
int WWinReg16::selY() const {
    const Reg16_ORG* w = Sim().Reg16Win[station()];
    const int y = w ? w->RegSelY : 0;
    return (y >= 0 && y <= 24) ? y : 0;
}

int WWinReg16::selX() const {
    const Reg16_ORG* w = Sim().Reg16Win[station()];
    return (w && w->RegSelX == 1) ? 1 : 0;
}

int WWinReg16::targetAddress() const {
    int a = RegAdr16[selY()] + selX();
    // Mirrors the byte within its four-byte word: low address bits 0, 1, 2, 3 become 3, 2, 1, 0.
    if (Sim().net.CpuBigEndian[station()]) a ^= 3;
    return a;
}

int WWinReg16::editStartFor(int w) const {
    // Digit positions count from 1 at the high end: the low byte is at 7, the next at 5.
    if (w == 0) return selX() == 1 ? 5 : 7;
    if (w == 1) return 5;
    return 1;
}

QString WWinReg16::addressLabel(int a, int w) const {
    QString lane;
    if (w == 0) lane = selX() == 1 ? QStringLiteral("15-8") : QStringLiteral(" 7-0");
    else if (w == 1) lane = QStringLiteral("15-0");
    else lane = QStringLiteral("31-0");
    return HexUpper(a) + QLatin1Char('H') + CommentName + lane;
}

void WWinReg16::openerColorSet() {
    if (Reg16_ORG* w = Sim().Reg16Win[station()]) w->Color_set();
}

WWinReg16& WWinReg16Form() {
    static QPointer<WWinReg16> form;
    // QPointer turns null if the dialog is deleted, so the next call builds a new one.
    if (!form) form = new WWinReg16;
    return *form;
}

}  // namespace ovr

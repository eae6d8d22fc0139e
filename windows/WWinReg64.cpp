/*
 * Supplies the 64-bit register part of the shared write dialog, working from the row and byte (0
 * to 7) selected in the opener's window. Wdata is edited as one 32-bit half at a time, so the
 * digit position depends on the byte's place within its half, while the address label names its
 * bits within the full 64.
 */
#include "WWinReg64.h"

#include <QPointer>

#include "Reg64_ORG.h"
#include "SimGlobals.h"

namespace ovr {

namespace {

const WriteDialogLayout Reg64Layout = {
    " 64 Bit Reg. Write",
    214, 163,
    QRect(8, 8, 65, 17), 13,
    QRect(80, 8, 121, 17), 13,
    QRect(112, 40, 81, 21),
    QRect(8, 104, 81, 25),
    QRect(104, 88, 97, 41),
    {144, 136, 120},
    {126, 118, 100},
    11,
};

}  // namespace

const char* const WWinReg64::Lane8[8] = {" 7- 0", "15- 8", "23-16", "31-24",
                                         "39-32", "47-40", "55-48", "63-56"};
const char* const WWinReg64::Lane16[4] = {"15- 0", "31-16", "47-32", "63-48"};
const char* const WWinReg64::Lane32[2] = {"31- 0", "63-32"};

WWinReg64::WWinReg64(QWidget* parent) : WriteDialog(Reg64Layout, parent) {}

void WWinReg64::System_End() { WriteDialog_System_End(*this); }

// A missing window or an out-of-range row counts as row 0, which keeps the index inside the seven
// entries of RegAdr64.
int WWinReg64::selY() const {
    const Reg64_ORG* w = Sim().Reg64Win[station()];
    const int y = w ? w->RegSelY : 0;
    return (y >= 0 && y <= 6) ? y : 0;
}

int WWinReg64::selX() const {
    const Reg64_ORG* w = Sim().Reg64Win[station()];
    const int x = w ? w->RegSelX : 0;
    return (x >= 0 && x <= 7) ? x : 0;
}

int WWinReg64::targetAddress() const {
    int a = RegAdr64[selY()] + selX();
    // Reverses the byte order inside each 32-bit word only; the two words keep their places.
    // targetFor() rounds for the width afterwards.
    if (Sim().net.CpuBigEndian[station()]) a ^= 3;
    return a;
}

int WWinReg64::editStartFor(int w) const {
    const int x = selX();
    // Byte 6 is byte 2 of the upper word, so its digits start at 7 - 2 * 2 = 3.
    if (w == 0) return 7 - 2 * (x & 3);
    if (w == 1) return (x / 2) % 2 == 0 ? 5 : 1;
    return 1;
}

QString WWinReg64::addressLabel(int a, int w) const {
    const int x = selX();
    // Byte 6 gives "55-48", "63-48" or "63-32", depending on the width.
    const char* lane = w == 0 ? Lane8[x] : w == 1 ? Lane16[x / 2] : Lane32[x / 4];
    return HexUpper(a) + QLatin1Char('H') + CommentName + QString::fromLatin1(lane);
}

void WWinReg64::openerColorSet() {
    if (Reg64_ORG* w = Sim().Reg64Win[station()]) w->Color_set();
}

WWinReg64& WWinReg64Form() {
    static QPointer<WWinReg64> form;
    if (!form) form = new WWinReg64;
    return *form;
}

}  // namespace ovr

/*
 * Turns the mouse column over a GM window into a byte number within the row, and the pointed area
 * and address into label captions. A hit procedure reads the window's column, looks up its cell
 * position in a table built once from the column spans, and writes the byte number back through
 * GmPointingWindow. The show procedures only read the window's area and address, so the window
 * must have both up to date before calling them.
 */
#include "GmPointing.h"

#include <array>

namespace ovr {

const QString GmSaAreaDesignCaption = QStringLiteral(" Pointing SA. area = --- ---");
const QString GmAddressDesignCaption = QStringLiteral(" Pointing Address = ---- (----)");

namespace {

struct Span {
    int from, to;
};

// Hex-pane columns of each position, per width; the ASCII pane holds
// position p at one column, AsciiStart + p. Fixed numbers matching the
// simulator's layout geometry.
constexpr Span ByteCols[16] = {{0, 3},   {4, 6},   {7, 9},   {10, 12}, {13, 15}, {16, 18},
                               {19, 21}, {22, 24}, {26, 28}, {29, 31}, {32, 34}, {35, 37},
                               {38, 40}, {41, 43}, {44, 46}, {47, 49}};
constexpr Span WordCols[16] = {{0, 2},   {3, 5},   {6, 7},   {8, 10},  {11, 12}, {13, 15},
                               {16, 17}, {18, 20}, {22, 23}, {24, 26}, {27, 28}, {29, 31},
                               {32, 33}, {34, 36}, {37, 38}, {39, 41}};
constexpr Span DWordCols[16] = {{0, 2},   {3, 4},   {5, 6},   {7, 9},   {10, 11}, {12, 13},
                                {14, 15}, {16, 17}, {20, 21}, {22, 23}, {24, 25}, {26, 27},
                                {29, 30}, {31, 32}, {33, 34}, {35, 37}};
// Each ASCII pane takes 16 columns beyond the last hex column, so no column belongs to both panes;
// the rightmost is 54 + 15 = 69, inside MaxCol.
constexpr int AsciiStart[3] = {54, 46, 42};

constexpr int MaxCol = 80;

struct HitTables {
    std::array<std::array<signed char, MaxCol>, 3> pos{};
    HitTables() {
        const Span* spans[3] = {ByteCols, WordCols, DWordCols};
        for (int w = 0; w < 3; ++w) {
            // Columns between cells keep -1, such as 25 in the byte view.
            pos[w].fill(-1);
            for (int p = 0; p < 16; ++p) {
                for (int c = spans[w][p].from; c <= spans[w][p].to; ++c) pos[w][c] = static_cast<signed char>(p);
                pos[w][AsciiStart[w] + p] = static_cast<signed char>(p);
            }
        }
    }
};

const HitTables& Tables() {
    static const HitTables t;
    return t;
}

void HitCol(GmPointingWindow& w, int widthCode, bool bigEndian) {
    const int p = GmHitPosition(widthCode, w.gmPointCol());
    if (p < 0) {
        w.gmSetGMPA(512);
        w.gmSetPointArea(64);
        return;
    }
    // A hit writes 0..15 without the row and leaves the SA area as it was. Position 8 gives 15 - 8
    // = 7 little-endian and 8 ^ 3 = 11 big-endian, where each group of four counts 3, 2, 1, 0.
    w.gmSetGMPA(static_cast<std::int16_t>(bigEndian ? (p ^ 3) : (15 - p)));
}

QString Hex(int v) { return QString::number(v, 16).toUpper(); }

}  // namespace

int GmHitPosition(int widthCode, std::int32_t col) {
    if (col < 0 || col >= MaxCol) return -1;
    // Codes below 0 count as byte and codes above 2 as double word, which keeps the table index in
    // 0..2.
    const int w = widthCode <= 0 ? 0 : widthCode == 1 ? 1 : 2;
    return Tables().pos[w][col];
}

void GmWin_ORG_HitCol_ByteLE(GmPointingWindow& w) { HitCol(w, 0, false); }
void GmWin_ORG_HitCol_WordLE(GmPointingWindow& w) { HitCol(w, 1, false); }
void GmWin_ORG_HitCol_DWordLE(GmPointingWindow& w) { HitCol(w, 2, false); }
void GmWin_ORG_HitCol_ByteBE(GmPointingWindow& w) { HitCol(w, 0, true); }
void GmWin_ORG_HitCol_WordBE(GmPointingWindow& w) { HitCol(w, 1, true); }
void GmWin_ORG_HitCol_DWordBE(GmPointingWindow& w) { HitCol(w, 2, true); }

void GmWin_ORG_HitCol_ForView(GmPointingWindow& w, std::uint8_t viewFlags) {
    switch (viewFlags & 7) {
    case 0: GmWin_ORG_HitCol_ByteLE(w); break;
    case 1: GmWin_ORG_HitCol_WordLE(w); break;
    case 2:
    case 3: GmWin_ORG_HitCol_DWordLE(w); break;
    case 4: GmWin_ORG_HitCol_ByteBE(w); break;
    case 5: GmWin_ORG_HitCol_WordBE(w); break;
    default: GmWin_ORG_HitCol_DWordBE(w); break;
    }
}

QString GmSaAreaText(int n) {
    QString s = QStringLiteral(" Pointing SA. area = ");
    if (n < 0 || n >= 64) return s + QStringLiteral("--- ----");
    const QString dec = QString::number(n);
    // Hex needs its leading zero up to 15, decimal its space only up to 9: 5 gives 05H ( 5), 12
    // gives 0CH (12).
    if (n <= 9) return s + "0" + Hex(n) + "H ( " + dec + ")";
    if (n <= 15) return s + "0" + Hex(n) + "H (" + dec + ")";
    return s + Hex(n) + "H (" + dec + ")";
}

QString GmAddressText(int cpuWindow, int a) {
    QString s = QStringLiteral(" Pointing Address = ");
    if (a < 0 || a >= 512) return s + QStringLiteral("---- -----");
    if (cpuWindow != 0) {
        // The range test came before this shift; 512..1023 always has three hex digits, so nothing
        // is padded: 10 gives 20AH (522).
        const int b = a + 512;
        return s + Hex(b) + "H (" + QString::number(b) + ")";
    }
    const QString dec = QString::number(a);
    // Hex gains a digit after 15 and 255, decimal after 9 and 99; the tests must stay in rising
    // order. 100 gives 064H (100).
    if (a <= 9) return s + "00" + Hex(a) + "H (  " + dec + ")";
    if (a <= 15) return s + "00" + Hex(a) + "H ( " + dec + ")";
    if (a <= 99) return s + "0" + Hex(a) + "H ( " + dec + ")";
    if (a <= 255) return s + "0" + Hex(a) + "H (" + dec + ")";
    return s + Hex(a) + "H (" + dec + ")";
}

void GmWin_ORG_SaArea_Show(GmPointingWindow& w) { w.gmSetLabel1(GmSaAreaText(w.gmPointArea())); }

void GmWin_ORG_Address_Show(GmPointingWindow& w) {
    w.gmSetLabel2(GmAddressText(w.gmCpuWindow(), w.gmPointAddress()));
}

}  // namespace ovr

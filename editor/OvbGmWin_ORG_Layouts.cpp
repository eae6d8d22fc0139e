// The GM window's six views: three sizes, six hex-pane layouts, two
// character-pane layouts and the endian switch's two pictures. A layout
// reads no board data and changes no cell's text or colour: it sizes the
// window, places the panes, the pointing labels and the 1024 cells, and
// prints the headers and row labels. Twips throughout: columns of 105, lines
// of 195.
#include <QLabel>

#include "GmPane.h"
#include "OvbGmWin_ORG.h"
#include "OvbPciBoard.h"
#include "VbColor.h"

namespace ovb {

namespace {

constexpr int ColTw = 105;
constexpr int LineTw = 195;
constexpr int WindowHeightTw = 8580;
constexpr int PaneTopTw = 780;
// Thirty-five and a half lines: three for the headers, 32 data rows and half a line to spare.
constexpr double PaneHeightTw = 6922.5;
constexpr int AscWidthTw = 2100;
constexpr double BigHeaderYTw = 58.5;
constexpr int HeaderYTw = 312;


// The top of data row r (0-31) inside a pane.
int RowTopPx(int r) { return Px(LineTw * (r + 3)); }

}  // namespace

// ---- Sizes -------------------------------------------------------------------------------------

void OvbGmWin_ORG::sizeFor(int windowWidthTw, int hexWidthTw) {
    // In the byte view the hex pane spans 105 to 5985, and the character pane follows one column
    // further on, from 6090 to 8190.
    setOuterSize(Px(windowWidthTw), Px(WindowHeightTw));
    update();
    GmHexWin->setPaneGeometry(Px(ColTw), Px(PaneTopTw), Px(hexWidthTw), Px(PaneHeightTw));
    GmAscWin->setPaneGeometry(Px(ColTw + hexWidthTw + ColTw), Px(PaneTopTw), Px(AscWidthTw), Px(PaneHeightTw));
    const double labelTop = PaneTopTw + PaneHeightTw + 97.5;  // 7800
    Label2->setGeometry(Px(105), Px(labelTop), Px(3360), Px(273));
    Label1->setGeometry(Px(105 + 3360 + 150), Px(labelTop), Px(3255), Px(273));
}

// From view to view the window and the hex pane lose the same width, 840 twips and then 420, so
// the character pane keeps its size and its right margin.
void OvbGmWin_ORG::Size_Byte() { sizeFor(8400, 5880); }
void OvbGmWin_ORG::Size_Word() { sizeFor(7560, 5040); }
void OvbGmWin_ORG::Size_DWord() { sizeFor(7140, 4620); }

// ---- The endian switch -------------------------------------------------------------------------

void OvbGmWin_ORG::StyleLabel_LE() {
    StyleSw->setPicture(0xFFFFC0, QStringLiteral("Little Endian View"), QPoint(Px(160), Px(120)));
}

void OvbGmWin_ORG::StyleLabel_BE() {
    StyleSw->setPicture(0x8080FF, QStringLiteral("  Big Endian View"), QPoint(Px(160), Px(120)));
}

// ---- Hex pane ---------------------------------------------------------------------------------

void OvbGmWin_ORG::hexLayout(const char* bigHeader, const char* header, int width, bool bigEndian) {
    // Sixteen column numbers, left to right, for the width code 0, 1 or 2; the header text passed
    // in has to match them.
    const int* columns = ovr::GmHexColumns[width];
    // The switch's picture changes here, together with the layout it describes.
    if (bigEndian) StyleLabel_BE();
    else StyleLabel_LE();
    ovr::GmPane& pane = *GmHexWin;
    const QRgb fg = ovr::VbColor(ovr::VbButtonText).rgb();
    pane.beginLayout();
    pane.Cls();
    if (bigHeader) pane.Print(0, Px(BigHeaderYTw), QString::fromLatin1(bigHeader), fg);
    pane.Print(0, Px(HeaderYTw), QString::fromLatin1(header), fg);
    // Row 5 of the secondary window is 5 + 32 = 37, printed as 25x, the row of board offsets 250H
    // to 25FH.
    for (int r = 0; r < 32; ++r)
        pane.Print(0, RowTopPx(r),
                   QStringLiteral(" ") + OvbPciBoard_Hex2(static_cast<Byte>(r + 32 * WinNo_)) + QStringLiteral("x  "),
                   fg);
    for (int n = 0; n < 512; ++n) {
        // In the big-endian view n is a place on the screen, and the index function names the byte
        // shown there; the header pairs place 0 with byte 3. In the little-endian view n is the
        // byte itself.
        const int cell = bigEndian ? ovr::GmWin_ORG_BE_Index(static_cast<Integer>(n)) : n;
        const int p = n % 16;
        // Little-endian rows run from right to left: byte 18 has p = 2 and goes to columns[13] of
        // row 1.
        pane.moveCell(cell, Px(ColTw * columns[bigEndian ? p : 15 - p]), RowTopPx(n / 16));
    }
    pane.endLayout();
}

void OvbGmWin_ORG::HexLayout_ByteLE() {
    hexLayout(nullptr, " adr. -F -E -D -C -B -A -9 -8  -7 -6 -5 -4 -3 -2 -1 -0", 0, false);
}
void OvbGmWin_ORG::HexLayout_WordLE() {
    hexLayout(nullptr, " adr. -F,E -D,C -B,A -9,8  -7,6 -5,4 -3,2 -1,0", 1, false);
}
void OvbGmWin_ORG::HexLayout_DWordLE() {
    hexLayout(nullptr, " adr. -F,E,D,C -B,A,9,8  -7,6,5,4 -3,2,1,0", 2, false);
}
void OvbGmWin_ORG::HexLayout_ByteBE() {
    hexLayout(" Big  -0 -1 -2 -3 -4 -5 -6 -7  -8 -9 -A -B -C -D -E -F ",
              " Lit.(-3 -2 -1 -0 -7 -6 -5 -4  -B -A -9 -8 -F -E -D -C)", 0, true);
}
void OvbGmWin_ORG::HexLayout_WordBE() {
    hexLayout(" Big. -0,1 -2,3 -4,5 -6,7  -8,9 -A,B -C,D -E,F ",
              " Lit.(-3,2 -1,0 -7,6 -5,4  -B,A -9,8 -F,E -D,C)", 1, true);
}
void OvbGmWin_ORG::HexLayout_DWordBE() {
    hexLayout(" Big. -0,1,2,3 -4,5,6,7  -8,9,A,B -C,D,E,F ",
              " Lit.(-3,2,1,0 -7,6,5,4  -B,A,9,8 -F,E,D,C)", 2, true);
}

// ---- Character pane -----------------------------------------------------------------------------

void OvbGmWin_ORG::ascLayout(const char* header, bool bigEndian) {
    ovr::GmPane& pane = *GmAscWin;
    const QRgb fg = ovr::VbColor(ovr::VbButtonText).rgb();
    pane.beginLayout();
    pane.Cls();
    pane.Print(0, Px(BigHeaderYTw), QStringLiteral("   GM Ascii Dump"), fg);
    pane.Print(0, Px(HeaderYTw), QString::fromLatin1(header), fg);
    for (int n = 0; n < 512; ++n) {
        // The characters fill columns 2 to 17, in line with the header. Little-endian byte 7 goes
        // to column 17 - 7 = 10, where the header has its 7; big-endian place 0 goes to column 2,
        // under the 3.
        const int p = n % 16;
        if (bigEndian)
            pane.moveCell(ovr::GmWin_ORG_BE_Index(static_cast<Integer>(n)), Px(ColTw * (2 + p)), RowTopPx(n / 16));
        else
            pane.moveCell(n, Px(ColTw * (17 - p)), RowTopPx(n / 16));
    }
    pane.endLayout();
}

void OvbGmWin_ORG::AscLayout_LE() { ascLayout(" -F......-7.....-0", false); }
void OvbGmWin_ORG::AscLayout_BE() { ascLayout(" -32107654BA98FEDC", true); }

}  // namespace ovb

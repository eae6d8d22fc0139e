/*
 * Shows the 56 bytes of a chip's Reg64 as seven rows of eight and lets a double-click edit part of
 * a row. Form_Setup fills labels and RegCache, Reg64_Refresh redraws the bytes that differ from
 * the cache, and Timer1 ends their marking. Form_DblClick derives SelByte, SelWord and SelDword,
 * which Color_set and Color_reset rely on, then runs the write dialog and stores the result
 * straight into the chip's Reg64 bytes.
 */
#include "Reg64_ORG.h"

#include <QPointer>
#include <cmath>

#include "Cursors.h"
#include "Notices.h"
#include "RegHint.h"
#include "ByteText.h"
#include "SimGlobals.h"
#include "VbColor.h"
#include "WWinReg64.h"

namespace ovr {

namespace {

const char* const TitleText =
    "Val.(hex)     Reg. 63------56--------48--------40--------32--------24--------16---------8---------0";
// Label tops by display row (row 3 is blank).
constexpr int RowTop[7] = {24, 37, 50, 76, 89, 102, 115};
// Left edges of byte k's labels.
constexpr int HexLeft[8] = {112, 98, 84, 70, 49, 35, 21, 7};
// Byte 0 is rightmost. The step of 70 pixels is ten columns, which ByteAtColumn repeats: 665 / 7 =
// 95 is the first bit column of byte 0.
constexpr int BitLeft[8] = {665, 595, 525, 455, 385, 315, 245, 175};

int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Rows of RFR, LFR, MFR and DRFR, counted without the blank row.
bool ReadOnlyRow(int r) { return r == 0 || r == 1 || r == 3 || r == 5; }

// The byte under column c (x \ 7), or -1.
int ByteAtColumn(int c) {
    static const int hexFirst[8] = {16, 14, 12, 10, 7, 5, 3, 0};
    static const int hexLast[8] = {18, 15, 13, 11, 9, 6, 4, 2};
    // Column 85 (X = 600) lies in 85 to 94, the bits of byte 1. Columns 19 to 24, where the names
    // are, match nothing and give -1.
    for (int k = 0; k < 8; ++k) {
        if (c >= hexFirst[k] && c <= hexLast[k]) return k;
        const int bitFirst = 95 - 10 * k;
        if (c >= bitFirst && c <= bitFirst + 9) return k;
    }
    return -1;
}

}  // namespace

const int Reg64_ORG::HintPage[7] = {14, 15, 15, 16, 16, 17, 17};
const char* const Reg64_ORG::RegNames[7] = {" RFR   ", " LFR   ", " LGR   ", " MFR   ",
                                            " MGR   ", " DRFR  ", " DRCR  "};

// The load handler: fonts, size, header, names and the label layout.
Reg64_ORG::Reg64_ORG(QWidget* parent) : RegWinBase(37, TitleText, parent) {
    setOuterSize(742, 159);
    setCursor(DblClickCursor());
    // The order of these three loops fixes the cell numbers used throughout: hexadecimal 0 to 55,
    // bits 56 to 111, names 112 to 118.
    for (int b = 0; b < 56; ++b) cells_.add(HexLeft[b % 8], RowTop[b / 8], QString(), VbWindowText);
    for (int b = 0; b < 56; ++b) cells_.add(BitLeft[b % 8], RowTop[b / 8], QString(), VbWindowText);
    for (int r = 0; r < 7; ++r) cells_.add(126, RowTop[r], QString::fromLatin1(RegNames[r]), VbWindowText);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void Reg64_ORG::drawByte(int b, Byte v) {
    const QRect a = cells_.setText(b, ByteHexText(v));
    const QRect c = cells_.setText(56 + b, ByteBinText(v));
    markDirty(a);
    markDirty(c);
}

void Reg64_ORG::setByteColor(int b, std::uint32_t vbColor) {
    const QRect a = cells_.setColor(b, vbColor);
    const QRect c = cells_.setColor(56 + b, vbColor);
    markDirty(a);
    markDirty(c);
}

void Reg64_ORG::setNameColor(int r, std::uint32_t vbColor) {
    const QRect a = cells_.setColor(112 + r, vbColor);
    markDirty(a);
}

void Reg64_ORG::Form_Setup() {
    const int n = RegStation;
    Sim().Reg64WinOpen[n] = VbTrue;
    setCaption(QStringLiteral("MEM-Mode  No.") + QString::number(n) + QStringLiteral("  64 Bit-Register"));
    backColor_ = Sim().WinBackColor[n];
    const Byte* r = Sim().net.Chip[n].Reg64;
    for (int b = 0; b < 56; ++b) {
        drawByte(b, r[b]);
        RegCache[b] = r[b];
    }
    update();
}

void Reg64_ORG::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    unloadWindow(4, Sim().Reg64WinOpen[RegStation]);
}

void Reg64_ORG::Reg64_Refresh() {
    beginBatch();
    const Byte* r = Sim().net.Chip[RegStation].Reg64;
    // RFR and LFR: redrawn, never marked.
    for (int b = 0; b < 16; ++b) {
        if (r[b] == RegCache[b]) continue;
        drawByte(b, r[b]);
        RegCache[b] = r[b];
    }
    bool changed = false;
    // Only bytes from LGR onwards set changed, so RFR and LFR alone never start the timer.
    for (int b = 16; b < 56; ++b) {
        if (r[b] == RegCache[b]) continue;
        setByteColor(b, VbRed);
        drawByte(b, r[b]);
        RegCache[b] = r[b];
        changed = true;
    }
    if (changed) Timer1.start(3000);
    flushDirty();
}

void Reg64_ORG::Timer1_Timer() {
    Timer1.stop();
    beginBatch();
    for (int b = 16; b < 56; ++b) setByteColor(b, VbButtonText);
    flushDirty();
}

void Reg64_ORG::Color_set() {
    setNameColor(RegSelY, VbRed);
    // The whole double word goes back to plain first, so that no mark outside the byte or word
    // chosen below remains.
    for (int b = SelDword; b < SelDword + 4; ++b) setByteColor(b, VbButtonText);
    const Byte w = Sim().net.AccessWidth[RegStation];
    if (w == 0) {
        setByteColor(SelByte, VbRed);
    } else if (w == 1) {
        setByteColor(SelWord, VbRed);
        setByteColor(SelWord + 1, VbRed);
    } else {
        for (int b = SelDword; b < SelDword + 4; ++b) setByteColor(b, VbRed);
    }
}

void Reg64_ORG::Color_reset() {
    setNameColor(RegSelY, VbButtonText);
    for (int b = SelDword; b < SelDword + 4; ++b) setByteColor(b, VbButtonText);
}

void Reg64_ORG::Form_MouseMove(int, int, float X, float Y) {
    // The arrow shows over the title, the blank fourth row and the strip of names.
    const bool plain = Y < 26 || (Y > 65 && Y < 79) || (X > 130 && X < 175);
    if (plain) setCursor(Qt::ArrowCursor);
    else setCursor(DblClickCursor());
}

void Reg64_ORG::ReadOnly_Msg() { JustMsg_Notice(QString::fromUtf8("リード専用レジスタ")); }

void Reg64_ORG::Form_DblClick() {
    const int clickY = click_.ClickY;
    if (clickY < HitTop) return;
    const int d = (clickY - HitTop) / LineH;
    if (d == 3) return;
    // Clicks further down count as DRCR, and rows below the blank one move up by one: clickY 95
    // gives d = 69 / 13 = 5, so row 4 (MGR).
    int row = d > 7 ? 7 : d;
    if (row > 3) --row;
    RegSelY = static_cast<Integer>(row);
    const int k = ByteAtColumn(RoundEven(click_.ClickX) / CellW);
    if (k < 0) return;
    RegSelX = static_cast<Integer>(k);

    const int page = HintPage[RegSelY];
    RegHintForm().setTab(page);
    Sim().HintTab = static_cast<Integer>(page);

    // A refusal rings once: the notice's own beep.
    if (ReadOnlyRow(RegSelY)) {
        ReadOnly_Msg();
        return;
    }
    // Integer division aligns the word and double word downwards: byte 7 of row 2 gives SelByte
    // 23, SelWord 22 and SelDword 20.
    SelByte = static_cast<Integer>(8 * RegSelY + RegSelX);
    SelWord = static_cast<Integer>(SelByte / 2 * 2);
    SelDword = static_cast<Integer>(SelByte / 4 * 4);
    Color_set();

    const int n = RegStation;
    Network& net = Sim().net;
    Byte* image = net.Chip[n].Reg64;
    WWinReg64& dlg = WWinReg64Form();
    dlg.MyIc = static_cast<Integer>(n);
    dlg.Wdata.clear();
    // Most significant byte first, so the text reads as one number; the parsing after the dialog
    // undoes this order.
    for (int b = SelDword + 3; b >= SelDword; --b) dlg.Wdata += ByteHexText(image[b]);
    dlg.CommentName = QString::fromLatin1(RegNames[RegSelY]);

    // d is the display row as computed, not limited: the dialog moves one row
    // lower per row of distance below DRCR.
    placeWriteDialog(dlg, d, 250);

    // The window may be destroyed while the dialog runs, so this is checked before any member is
    // used again.
    QPointer<Reg64_ORG> self(this);
    dlg.showModal();
    if (!self) return;
    Color_reset();
    if (!dlg.WriteGo) return;

    const QString w = dlg.Wdata;
    Byte bytes[4];   // b0 least significant
    // Takes the digit pairs from the right: 11223344 gives bytes 44, 33, 22, 11.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<Byte>(w.mid(6 - 2 * i, 2).toInt(nullptr, 16));
    const Byte width = net.AccessWidth[n];
    if (width == 0) {
        // The dialog edits a whole double word, but only the selected byte is stored; byte 6 of a
        // row takes bytes[2].
        image[SelByte] = bytes[RegSelX % 4];
    } else if (width == 1) {
        // Bytes 2 and 3 of the double word form its upper word: RegSelX 6 gives 3 % 2 = 1, upper.
        const bool upper = (RegSelX / 2) % 2 == 1;
        image[SelWord + 1] = upper ? bytes[3] : bytes[1];
        image[SelWord] = upper ? bytes[2] : bytes[0];
    } else {
        for (int i = 0; i < 4; ++i) image[SelDword + i] = bytes[i];
    }
    if (Sim().RunMode == 2) Reg64_Refresh();
}

}  // namespace ovr

/*
 * Shows the 25 registers of one simulated chip as text labels and lets a double-click edit them.
 * Form_Setup copies the chip's Reg16 bytes into the labels and RegCache; Reg16_Refresh compares
 * the chip with that cache, redraws what differs and starts Timer1, whose handler takes the red
 * marks off again. A double-click is turned into a register and a byte, the modal write dialog
 * runs, and its result goes to the network's write calls. RegStation must be right before
 * Form_Setup, since it picks the chip, the open flag and the background colour.
 */
#include "Reg16_ORG.h"

#include <QPointer>
#include <cmath>

#include "Cursors.h"
#include "Notices.h"
#include "RegHint.h"
#include "ByteText.h"
#include "SimGlobals.h"
#include "VbColor.h"
#include "WWinReg16.h"

namespace ovr {

namespace {

constexpr int FirstTop = 24;   // labels of display row 0
constexpr int LastRow = 28;
const char* const TitleText = " Val. Reg.  15---------7-------0";

// Display rows without a register. DisplayRow skips the same numbers and Form_DblClick subtracts
// them, so the three must change together.
bool BlankRow(int d) { return d == 5 || d == 14 || d == 19 || d == 26; }

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

const int Reg16_ORG::DisplayRow[25] = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13,
                                       15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 27, 28};
const int Reg16_ORG::HintPage[25] = {0, 1, 2, 2, 3, 4, 6, 4, 6, 5, 6, 7, 7,
                                     8, 8, 8, 8, 9, 10, 11, 11, 12, 12, 13, 14};
const char* const Reg16_ORG::RegNames[25] = {
    "SCR   ", "BCR   ", "FSR   ", "NFSR  ", "SSR   ", "INT0CR", "INT0SR", "INT1CR", "INT1SR",
    "INT2CR", "INT2SR", "IT0CR ", "IT1CR ", "PWRCR ", "PWWCR ", "SWRCR ", "SWWCR ", "MSCR  ",
    "MESR  ", "MSLR  ", "MSRR  ", "MR0CR ", "MR1CR ", "QCR   ", "CCTR  "};

// The load handler: fonts, size, header and the label layout.
Reg16_ORG::Reg16_ORG(QWidget* parent) : RegWinBase(0, TitleText, parent) {
    setOuterSize(238, 432);
    setOuterSize(238, 437);
    // index() computes 5 * reg + label, so each register must add exactly five cells, in register
    // order.
    for (int i = 0; i < 25; ++i) {
        // Register 5 is on display row 6, so its top is 24 + 13 * 6 = 102.
        const int top = FirstTop + LineH * DisplayRow[i];
        // In Reg16Label order: name, high hex, high bits, low hex, low bits.
        cells_.add(42, top, QString::fromLatin1(RegNames[i]), VbWindowText);
        cells_.add(7, top, QString(), VbWindowText);
        cells_.add(91, top, QString(), VbWindowText);
        cells_.add(21, top, QString(), VbWindowText);
        cells_.add(161, top, QString(), VbWindowText);
    }
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void Reg16_ORG::drawByte(int reg, bool high, Byte v) {
    const QString& hex = ByteHexText(v);
    const QString& bits = ByteBinText(v);
    const QRect a = cells_.setText(index(high ? Reg16Label::DataHexh : Reg16Label::DataHexl, reg), hex);
    const QRect b = cells_.setText(index(high ? Reg16Label::DataBith : Reg16Label::DataBitl, reg), bits);
    markDirty(a);
    markDirty(b);
}

void Reg16_ORG::setColor(Reg16Label label, int reg, std::uint32_t vbColor) {
    const QRect r = cells_.setColor(index(label, reg), vbColor);
    markDirty(r);
}

void Reg16_ORG::Reg16_SetLabelColor(Reg16Label label, int reg, std::uint32_t vbColor) {
    // Out-of-range registers are ignored, because index() would otherwise point at a foreign or
    // missing cell.
    if (reg >= 0 && reg < 25) setColor(label, reg, vbColor);
}

void Reg16_ORG::Form_Setup() {
    const int n = RegStation;
    Sim().Reg16WinOpen[n] = VbTrue;
    setCaption(QStringLiteral("   No.") + QString::number(n) + QStringLiteral("      16Bit-Register."));
    backColor_ = Sim().WinBackColor[n];
    const ChipMemory& chip = Sim().net.Chip[n];
    for (int i = 0; i < 25; ++i) {
        // The low byte of register i is at 2 * i, the high byte at 2 * i + 1. Caching what was
        // drawn lets the next refresh find only later changes.
        drawByte(i, false, chip.Reg16[2 * i]);
        drawByte(i, true, chip.Reg16[2 * i + 1]);
        RegCache[2 * i] = chip.Reg16[2 * i];
        RegCache[2 * i + 1] = chip.Reg16[2 * i + 1];
    }
    update();
}

void Reg16_ORG::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    unloadWindow(3, Sim().Reg16WinOpen[RegStation]);
}

void Reg16_ORG::Reg16_Refresh() {
    beginBatch();
    const Byte* r = Sim().net.Chip[RegStation].Reg16;
    // SCR's low byte is the cycle counter: redrawn, never marked.
    if (r[0] != RegCache[0]) {
        drawByte(0, false, r[0]);
        RegCache[0] = r[0];
    }
    bool changed = false;
    if (r[1] != RegCache[1]) {
        setColor(Reg16Label::DataHexh, 0, VbRed);
        setColor(Reg16Label::DataBith, 0, VbRed);
        drawByte(0, true, r[1]);
        RegCache[1] = r[1];
        changed = true;
    }
    // Bytes 0 and 1 are done above. An odd k is a high byte: k = 7 is the high byte of register 3.
    for (int k = 2; k < 50; ++k) {
        if (r[k] == RegCache[k]) continue;
        const int reg = k / 2;
        const bool high = (k & 1) != 0;
        setColor(high ? Reg16Label::DataHexh : Reg16Label::DataHexl, reg, VbRed);
        setColor(high ? Reg16Label::DataBith : Reg16Label::DataBitl, reg, VbRed);
        drawByte(reg, high, r[k]);
        RegCache[k] = r[k];
        changed = true;
    }
    // Starting a running timer restarts it, so while changes keep coming the marks stay, and they
    // go together three seconds after the last one.
    if (changed) Timer1.start(3000);
    flushDirty();
}

void Reg16_ORG::Timer1_Timer() {
    Timer1.stop();
    beginBatch();
    setColor(Reg16Label::DataHexh, 0, VbButtonText);
    setColor(Reg16Label::DataBith, 0, VbButtonText);
    for (int i = 1; i < 25; ++i)
        for (Reg16Label l : {Reg16Label::DataHexh, Reg16Label::DataBith, Reg16Label::DataHexl,
                             Reg16Label::DataBitl})
            setColor(l, i, VbButtonText);
    flushDirty();
}

void Reg16_ORG::Color_set() {
    // A selection outside the table falls back to register 0.
    const int i = (RegSelY >= 0 && RegSelY < 25) ? RegSelY : 0;
    setColor(Reg16Label::RName, i, VbRed);
    // With a nonzero access width both bytes are written, so both are marked. Otherwise RegSelX
    // picks one, and the other is set back to plain so that a single byte stands out.
    if (Sim().net.AccessWidth[RegStation] != 0) {
        for (Reg16Label l : {Reg16Label::DataHexh, Reg16Label::DataBith, Reg16Label::DataHexl,
                             Reg16Label::DataBitl})
            setColor(l, i, VbRed);
    } else {
        const bool high = RegSelX == 1;
        setColor(high ? Reg16Label::DataHexh : Reg16Label::DataHexl, i, VbRed);
        setColor(high ? Reg16Label::DataBith : Reg16Label::DataBitl, i, VbRed);
        setColor(high ? Reg16Label::DataHexl : Reg16Label::DataHexh, i, VbButtonText);
        setColor(high ? Reg16Label::DataBitl : Reg16Label::DataBith, i, VbButtonText);
    }
}

void Reg16_ORG::Form_MouseMove(int, int, float X, float Y) {
    bool own = false;
    if (Y >= HitTop) {
        // Gives the hand-over point between rows as in Form_DblClick: Y = 91 is 65 below HitTop,
        // row 5, which is blank and keeps the arrow. The strip between X 38 and 82 holds the names
        // and keeps it too.
        const int r = RoundEven(Y - HitTop) / LineH;
        if (!BlankRow(r)) own = X <= 38 || X >= 82;
    }
    if (own) setCursor(DblClickCursor());
    else setCursor(Qt::ArrowCursor);
}

void Reg16_ORG::ReadOnly_Msg() { JustMsg_Notice(QString::fromUtf8("リード専用レジスタ")); }

void Reg16_ORG::WriteProtect_Msg() { JustMsg_Notice(QString::fromUtf8("ＧＭＭ中以外はライトプロテクト")); }

void Reg16_ORG::Form_DblClick() {
    const int clickY = click_.ClickY;
    if (clickY < HitTop) return;
    int d = (clickY - HitTop) / LineH;
    // Clicks below the last row count as the last row.
    if (d > LastRow) d = LastRow;
    if (BlankRow(d)) return;
    // Takes off the blank rows above the click. For clickY 300, d = 274 / 13 = 21, three blank
    // rows lie above, and register 18 (MESR) results.
    RegSelY = static_cast<Integer>(d - (d > 5) - (d > 14) - (d > 19) - (d > 26));
    // Columns are 7 pixels wide: 0 to 2 and 11 to 21 cover the high byte's labels, 3 to 5 and 22
    // to 31 the low byte's. The name columns between select nothing.
    const int c = RoundEven(click_.ClickX) / CellW;
    if ((c >= 0 && c <= 2) || (c >= 11 && c <= 21)) RegSelX = 1;
    else if ((c >= 3 && c <= 5) || (c >= 22 && c <= 31)) RegSelX = 0;
    else return;

    // The summary page is switched before the refusals below, so read-only registers show their
    // page as well.
    const int page = HintPage[RegSelY];
    RegHintForm().setTab(page);
    Sim().HintTab = static_cast<Integer>(page);

    const int n = RegStation;
    Network& net = Sim().net;
    // A refusal rings once: the notice's own beep.
    if (RegSelY == Reg::FSR || RegSelY == Reg::MSRR) {
        ReadOnly_Msg();
        return;
    }
    // BCR can be written only while the GMM bit in SCR's high byte is set.
    if (RegSelY == Reg::BCR && !(net.RegH(n, Reg::SCR) & SCR::GMM)) {
        WriteProtect_Msg();
        return;
    }
    Color_set();

    WWinReg16& dlg = WWinReg16Form();
    dlg.MyIc = static_cast<Integer>(n);
    // Eight hex digits with the register in the last four: high 12 and low 34 give 00001234.
    dlg.Wdata = QStringLiteral("0000") + ByteHexText(net.RegH(n, RegSelY)) +
                ByteHexText(net.RegL(n, RegSelY));
    dlg.CommentName = QString::fromLatin1(RegNames[RegSelY]);

    placeWriteDialog(dlg, d, 230);

    // Events run while the dialog is open and may destroy this window, so members are touched
    // again only if the pointer still holds.
    QPointer<Reg16_ORG> self(this);
    dlg.showModal();
    if (!self) return;
    Color_reset();
    if (!dlg.WriteGo) return;

    const QString w = dlg.Wdata;
    // Digits 4 and 5 are the high byte, 6 and 7 the low byte; text that is not hexadecimal
    // converts to 0.
    const Byte high = static_cast<Byte>(w.mid(4, 2).toInt(nullptr, 16));
    const Byte low = static_cast<Byte>(w.mid(6, 2).toInt(nullptr, 16));
    if (net.AccessWidth[n] != 0) net.LSI_Reg16_Write(n, RegSelY, high, low);
    else if (RegSelX == 1) net.LSI_Reg16_Write_High(n, RegSelY, high);
    else net.LSI_Reg16_Write_Low(n, RegSelY, low);
    // In other run modes the cache still differs from the chip, so the next refresh shows the new
    // value.
    if (Sim().RunMode == 2) Reg16_Refresh();
}

}  // namespace ovr

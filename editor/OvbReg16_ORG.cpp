#include "OvbReg16_ORG.h"

#include <QPointer>
#include <cmath>

#include "Beep.h"
#include "Cursors.h"
#include "OvbMsgBox.h"
#include "OvbPciBoard.h"
#include "OvbWWinReg16.h"
#include "RegHint.h"
#include "VbColor.h"

namespace ovb {

using ovr::Reg16Label;

namespace {

constexpr int CellTw = 105;
constexpr int LineTw = 195;
constexpr int FirstTopTw = 360;
// Rows are counted from 400, a little below the labels' tops.
constexpr int HitTopTw = 400;
constexpr int LastRow = 28;

bool BlankRow(int row) { return row == 5 || row == 14 || row == 19 || row == 26; }

// A real position to the nearest whole twip, a half to the even one.
long Whole(float v) { return std::lrint(static_cast<double>(v)); }

}  // namespace

const OvbReg16_ORG::Register OvbReg16_ORG::Table[25] = {
    {" SCR   ", OvbBoardMap::SCR, 0, 0, false},      {" BCR   ", OvbBoardMap::BCR, 1, 1, false},
    {" FSR   ", OvbBoardMap::FSR, 2, 2, false},      {" NFSR  ", OvbBoardMap::NFSR, 3, 2, false},
    {" SSR   ", OvbBoardMap::SSR, 4, 3, false},      {" INT0CR", OvbBoardMap::INT0CR, 6, 4, true},
    {" INT0SR", OvbBoardMap::INT0SR, 7, 6, true},    {" INT1CR", OvbBoardMap::INT1CR, 8, 4, true},
    {" INT1SR", OvbBoardMap::INT1SR, 9, 6, true},    {" INT2CR", OvbBoardMap::INT2CR, 10, 5, true},
    {" INT2SR", OvbBoardMap::INT2SR, 11, 6, true},   {" IT0CR ", OvbBoardMap::IT0CR, 12, 7, false},
    {" IT1CR ", OvbBoardMap::IT1CR, 13, 7, false},   {" PWRCR ", OvbBoardMap::PWRCR, 15, 8, false},
    {" PWWCR ", OvbBoardMap::PWWCR, 16, 8, false},   {" SWRCR ", OvbBoardMap::SWRCR, 17, 8, false},
    {" SWWCR ", OvbBoardMap::SWWCR, 18, 8, false},   {" MSCR  ", OvbBoardMap::MSCR, 20, 9, false},
    {" MESR  ", OvbBoardMap::MESR, 21, 10, false},   {" MSLR  ", OvbBoardMap::MSLR, 22, 11, false},
    {" MSRR  ", OvbBoardMap::MSRR, 23, 11, false},   {" MR0CR ", OvbBoardMap::MR0CR, 24, 12, false},
    {" MR1CR ", OvbBoardMap::MR1CR, 25, 12, false},  {" QCR   ", OvbBoardMap::QCR, 27, 13, false},
    {" CCTR  ", OvbBoardMap::CCTR, 28, 14, false},
};

// ---- Load --------------------------------------------------------------------------

OvbReg16_ORG::OvbReg16_ORG(QWidget* parent) : OvbRegWin(QStringLiteral("  16 bit-Register"), 3465, 6120, parent) {
    int top = FirstTopTw;
    for (int k = 0; k < 25; ++k) {
        // In Reg16Label order: name, high hex, high bits, low hex, low bits.
        addLabel(525, top, QString::fromLatin1(Table[k].name));
        addLabel(105, top, QString());
        addLabel(1365, top, QString());
        addLabel(315, top, QString());
        addLabel(2415, top, QString());
        top += LineTw;
        if (k == 4 || k == 12 || k == 16 || k == 22) top += LineTw;
    }
}

// ---- Set-up, refresh, close ------------------------------------------------------------

void OvbReg16_ORG::Form_Setup() {
    clearPrinted();
    print(0, 80, QStringLiteral(" Val. Reg.  15---------7-------0"));
    fullRedraw_ = true;
    Reg16_Refresh();
}

void OvbReg16_ORG::ShowByte(int reg, bool high, const QString& digits, Byte value) {
    setLabelText(index(high ? Reg16Label::DataHexh : Reg16Label::DataHexl, reg), digits);
    setLabelText(index(high ? Reg16Label::DataBith : Reg16Label::DataBitl, reg), OvbPciBoard_Bit_Text(value));
}

void OvbReg16_ORG::Reg16_Refresh() {
    beginBatch();
    for (int k = 0; k < 25; ++k) {
        // 1.
        const QString text = OvbPciBoard_Read_Word_Hex(Table[k].address);
        const Byte high = OvbHexByteAt(text, 0);
        const Byte low = OvbHexByteAt(text, 2);
        // 2, 3. The digits are cut out only for a byte that is shown anew.
        if (high != CacheHigh_[k] || fullRedraw_) {
            ShowByte(k, true, text.mid(0, 2), high);
            CacheHigh_[k] = high;
        }
        if (low != CacheLow_[k] || fullRedraw_) {
            ShowByte(k, false, text.mid(2, 2), low);
            CacheLow_[k] = low;
        }
    }
    fullRedraw_ = false;
    endBatch();
}

void OvbReg16_ORG::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    unloadWindow(3, Ovb().Reg16WinOpen);
}

// ---- Colours -----------------------------------------------------------------------------

void OvbReg16_ORG::Reg16_SetLabelColor(Reg16Label label, int reg, std::uint32_t vbColor) {
    if (reg >= 0 && reg < 25) setLabelColor(index(label, reg), vbColor);
}

void OvbReg16_ORG::Color_set() {
    const int k = RegSel;
    if (k < 0 || k >= 25) return;
    setLabelColor(index(Reg16Label::RName, k), ovr::VbRed);
    if (OvbWWinReg16Form().WriteAcc != 0) {
        for (Reg16Label l : {Reg16Label::DataHexh, Reg16Label::DataBith, Reg16Label::DataHexl, Reg16Label::DataBitl})
            setLabelColor(index(l, k), ovr::VbRed);
        return;
    }
    const bool low = RegPointLo != 0;
    setLabelColor(index(low ? Reg16Label::DataHexl : Reg16Label::DataHexh, k), ovr::VbRed);
    setLabelColor(index(low ? Reg16Label::DataBitl : Reg16Label::DataBith, k), ovr::VbRed);
    setLabelColor(index(low ? Reg16Label::DataHexh : Reg16Label::DataHexl, k), ovr::VbButtonText);
    setLabelColor(index(low ? Reg16Label::DataBith : Reg16Label::DataBitl, k), ovr::VbButtonText);
}

// ---- Mouse ---------------------------------------------------------------------------------

void OvbReg16_ORG::Form_MouseMove(int, int, float X, float Y) {
    bool plain = Y < HitTopTw;
    if (!plain) {
        const long row = Whole(Y - HitTopTw) / LineTw;
        // Below the last register row nothing answers a double-click either.
        plain = BlankRow(static_cast<int>(row)) || row > LastRow || (X > 629 && X < 1155);
    }
    if (plain) setCursor(Qt::ArrowCursor);
    else setCursor(ovr::DblClickCursor());
}

void OvbReg16_ORG::Form_DblClick() {
    // 1.
    const int y = click_.ClickY;
    if (y < HitTopTw) return;
    const int row = (y - HitTopTw) / LineTw;
    // Below the last register row there is no register.
    if (row > LastRow || BlankRow(row)) return;
    RegSel = static_cast<Integer>(row - (row > 5) - (row > 14) - (row > 19) - (row > 26));
    // 2.
    const long column = Whole(click_.ClickX) / CellTw;
    RegSelX = static_cast<Integer>(column);
    if ((column >= 0 && column <= 2) || (column >= 11 && column <= 21)) RegPointLo = VbFalse;
    else if ((column >= 3 && column <= 5) || (column >= 22 && column <= 31)) RegPointLo = VbTrue;
    else return;
    const Register& reg = Table[RegSel];
    // 3.
    RegHintForm().setTab(reg.hintPage);
    Ovb().HintTab = static_cast<Integer>(reg.hintPage);
    // 4.
    if (reg.refused) {
        ovr::Beep();
        OvbState& s = Ovb();
        s.MsgCaption = QString::fromUtf8(" ご注意 ");
        s.MsgText1 = QString::fromUtf8("このプログラムでは割込み関係の設定・解除は行えません。！");
        s.MsgText2 = QString();
        OvbMsgBox_MsgDispOK();
        return;
    }
    // 5.
    Color_set();
    // 6.
    OvbWWinReg16& dlg = OvbWWinReg16Form();
    dlg.Opener = this;
    dlg.Wdata = QStringLiteral("0000") + OvbPciBoard_Read_Word_Hex(reg.address);
    dlg.Waddress = reg.address;
    dlg.CommentName = QString::fromLatin1(reg.name);
    // 7.
    placeDialog(dlg, row);
    QPointer<OvbReg16_ORG> self(this);
    dlg.showModal();
    if (!self) return;
    // 8.
    Color_reset();
    // 9.
    if (!dlg.WriteGo) return;
    const QString w = dlg.Wdata;
    Integer address = reg.address;
    if (dlg.WriteAcc == 0) {
        if (RegPointLo) {
            Byte low = OvbHexByteAt(w, 6);
            OvbPciBoard_Write_Byte(address, low);
        } else {
            Byte high = OvbHexByteAt(w, 4);
            address = static_cast<Integer>(address + 1);
            OvbPciBoard_Write_Byte(address, high);
        }
    } else if (dlg.WriteAcc == 1) {
        QString digits = w.mid(4, 4);
        OvbPciBoard_Write_Word_Hex(address, digits);
    } else {
        QString digits = w;
        OvbPciBoard_Write_DWord_Hex(address, digits);
    }
}

}  // namespace ovb

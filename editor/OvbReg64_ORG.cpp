#include "OvbReg64_ORG.h"

#include <QPointer>
#include <cmath>

#include "Cursors.h"
#include "OvbPciBoard.h"
#include "OvbWWinReg64.h"
#include "RegHint.h"
#include "VbColor.h"

namespace ovb {

namespace {

constexpr int CellTw = 105;
constexpr int LineTw = 195;
constexpr int FirstTopTw = 360;
constexpr int HitTopTw = 400;
// The blank row between LGR and MFR, counted from the first row.
constexpr int GapRow = 3;
constexpr int LastRow = 6;

// Left edges of byte b's hexadecimal and bit labels.
constexpr int HexLeftTw[8] = {1680, 1470, 1260, 1050, 735, 525, 315, 105};
constexpr int BitLeftTw[8] = {9975, 8925, 7875, 6825, 5775, 4725, 3675, 2625};
constexpr int NameLeftTw = 1890;

long Whole(float v) { return std::lrint(static_cast<double>(v)); }

}  // namespace

const OvbReg64_ORG::Register OvbReg64_ORG::Table[7] = {
    {" RFR   ", OvbBoardMap::RFR, 14}, {" LFR   ", OvbBoardMap::LFR, 15}, {" LGR   ", OvbBoardMap::LGR, 15},
    {" MFR   ", OvbBoardMap::MFR, 16}, {" MGR   ", OvbBoardMap::MGR, 16}, {" DRFR  ", OvbBoardMap::DRFR, 17},
    {" DRCR  ", OvbBoardMap::DRCR, 17},
};

int OvbReg64_ORG::ByteAtColumn(long column) {
    // The hexadecimal digits, two columns a byte, a gap between the halves.
    static const int hex[19] = {7, 7, 7, 6, 6, 5, 5, 4, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0, 0};
    if (column >= 0 && column <= 18) return hex[column];
    // The bits, ten columns a byte with the separator after each group.
    if (column >= 25 && column <= 104) return 7 - static_cast<int>((column - 25) / 10);
    return -1;
}

// ---- Load ----------------------------------------------------------------------------

OvbReg64_ORG::OvbReg64_ORG(QWidget* parent) : OvbRegWin(QStringLiteral("  64 bit-Register"), 11040, 2010, parent) {
    setCursor(ovr::DblClickCursor());
    Form_Load();
}

void OvbReg64_ORG::Form_Load() {
    int top = FirstTopTw;
    for (int r = 0; r < 7; ++r) {
        for (int b = 7; b >= 0; --b) {
            hex_[8 * r + b] = addLabel(HexLeftTw[b], top, QString());
            bit_[8 * r + b] = addLabel(BitLeftTw[b], top, QString());
        }
        name_[r] = addLabel(NameLeftTw, top, QString::fromLatin1(Table[r].name));
        top += LineTw;
        if (r == 2) top += LineTw;
    }
}

// ---- Set-up, refresh, close ---------------------------------------------------------------

void OvbReg64_ORG::Form_Setup() {
    clearPrinted();
    print(0, 80,
          QStringLiteral("     Val.(hex)     Reg. "
                         "63------56--------48--------40--------32--------24--------16---------8---------0"));
    const QString separators = QStringLiteral(
        "         _                        _         _         _         _         _         _         _");
    int y = FirstTopTw;
    for (int line = 0; line < 7; ++line) {
        print(0, y, separators);
        y += LineTw;
        if (line == 2) y += LineTw;
    }
    fullRedraw_ = true;
    Reg64_Refresh();
}

void OvbReg64_ORG::Reg64_Refresh() {
    beginBatch();
    for (int i = 0; i < 56; i += 4) {
        // 1.
        Integer address = Table[i / 8].address;
        if ((i / 4) % 2 == 1) address = static_cast<Integer>(address + 4);
        const QString text = OvbPciBoard_Read_DWord_Hex(address);
        // 2, 3. The least significant byte is the last two digits.
        for (int j = 0; j < 4; ++j) {
            const Byte b = OvbHexByteAt(text, 6 - 2 * j);
            const int label = i + j;
            if (b != Cache_[label] || fullRedraw_) {
                setLabelText(hex_[label], text.mid(6 - 2 * j, 2));
                setLabelText(bit_[label], OvbPciBoard_Bit_Text(b));
                Cache_[label] = b;
            }
        }
    }
    fullRedraw_ = false;
    endBatch();
}

void OvbReg64_ORG::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    unloadWindow(4, Ovb().Reg64WinOpen);
}

// ---- Colours ------------------------------------------------------------------------------

void OvbReg64_ORG::SetDwordColor(int first, int count, std::uint32_t vbColor) {
    for (int label = first; label < first + count; ++label) {
        setLabelColor(hex_[label], vbColor);
        setLabelColor(bit_[label], vbColor);
    }
}

void OvbReg64_ORG::Color_set() {
    if (RegSel < 0 || RegSel >= 56) return;
    setLabelColor(name_[SelRow_], ovr::VbRed);
    SetDwordColor((RegSel / 4) * 4, 4, ovr::VbButtonText);
    const Byte acc = OvbWWinReg64Form().WriteAcc;
    if (acc == 0) SetDwordColor(RegSel, 1, ovr::VbRed);
    else if (acc == 1) SetDwordColor((RegSel / 2) * 2, 2, ovr::VbRed);
    else SetDwordColor((RegSel / 4) * 4, 4, ovr::VbRed);
}

void OvbReg64_ORG::OvbReg64_ORG_Color_reset() {
    if (RegSel < 0 || RegSel >= 56) return;
    setLabelColor(name_[SelRow_], ovr::VbButtonText);
    SetDwordColor((RegSel / 4) * 4, 4, ovr::VbButtonText);
}

// ---- Mouse ------------------------------------------------------------------------------------

void OvbReg64_ORG::Form_MouseMove(int, int, float X, float Y) {
    // The header, the gap row, the names, right of the bits; and below the
    // last row, where a double-click does nothing either.
    const bool plain = Y < HitTopTw || (Y > 985 && Y < 1180) || (X > 1994 && X < 2625) || X > 11024 ||
                       Y >= HitTopTw + (LastRow + 2) * LineTw;
    if (plain) setCursor(Qt::ArrowCursor);
    else setCursor(ovr::DblClickCursor());
}

void OvbReg64_ORG::Form_DblClick() {
    // 1.
    const int y = click_.ClickY;
    if (y < HitTopTw) return;
    const int raw = (y - HitTopTw) / LineTw;
    if (raw == GapRow) return;
    const int row = raw > GapRow ? raw - 1 : raw;
    // Below the last register row there is no register.
    if (row > LastRow) return;
    SelRow_ = row;
    // 2.
    const int byte = ByteAtColumn(Whole(click_.ClickX) / CellTw);
    if (byte < 0) return;
    RegSelX = static_cast<Integer>(byte);
    // 3.
    const Register& reg = Table[row];
    RegSel = static_cast<Integer>(8 * row + byte);
    RegHintForm().setTab(reg.hintPage);
    Ovb().HintTab = static_cast<Integer>(reg.hintPage);
    // 4.
    Color_set();
    // 5.
    OvbWWinReg64& dlg = OvbWWinReg64Form();
    dlg.Opener = this;
    const int target = reg.address + byte;
    dlg.Wdata = OvbPciBoard_Read_DWord_Hex((target / 4) * 4);
    dlg.Waddress = reg.address;
    dlg.CommentName = QString::fromLatin1(reg.name);
    // 6.
    placeDialog(dlg, raw);
    QPointer<OvbReg64_ORG> self(this);
    dlg.showModal();
    if (!self) return;
    // 7.
    OvbReg64_ORG_Color_reset();
    // 8.
    if (dlg.WriteGo) OvbDwordWriteBack(static_cast<Integer>(target), dlg.Wdata, dlg.WriteAcc);
}

}  // namespace ovb

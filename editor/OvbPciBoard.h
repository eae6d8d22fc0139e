// The editor's only gateway to the board: binds the board-access library,
// checks its version, counts and opens the boards, lets the user choose one
// of several, and keeps the chosen board's handle for the whole run. On that
// handle: byte, word and dword reads and writes, the chip-memory clear, the
// board reset and the close; plus two text conversions.
//
// The module also holds the editor's shared variables (the window objects
// and their open flags, the colours, the board's SA, OWN and monitor mode,
// the register summary's page and the message box's texts).
//
// Board offsets (OvbBoardMap) are 16-bit variables passed by reference: a
// negative one has 8000H added, written back into the caller's variable.
// Results of reads and writes are never tested.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>

#include "OvbTypes.h"

namespace ovb {

class OvbBase;
class OvbGmWin_ORG;
class OvbReg16_ORG;
class OvbReg64_ORG;
class OvbMail_ORG;

// The board's memory map as the editor addresses it.
namespace OvbBoardMap {
constexpr Integer GMPW = 0x000, GMSW = 0x200;
constexpr Integer PWRCR = 0x400, PWWCR = 0x404, SWRCR = 0x408, SWWCR = 0x40C;
constexpr Integer RFR = 0x410, LFR = 0x418, DRFR = 0x420, MFR = 0x428, DRCR = 0x430, LGR = 0x438, MGR = 0x440;
constexpr Integer SSR = 0x448, SCR = 0x44C, INT0CR = 0x450, INT1CR = 0x454, INT2CR = 0x458, INT0SR = 0x45C,
                  INT1SR = 0x460, INT2SR = 0x464, IT0CR = 0x468, IT1CR = 0x46C, NFSR = 0x470, QCR = 0x474,
                  CCTR = 0x478, MSCR = 0x47C, MSLR = 0x480, MESR = 0x484, MSRR = 0x488, MR0CR = 0x48C,
                  MR1CR = 0x490, FSR = 0x494, BCR = 0x498;
constexpr Integer MSB = 0x500, MRB0 = 0x600, MRB1 = 0x700;
constexpr Integer BoardControl = 0x800;
// Bytes the editor tests.
constexpr Integer ScrHigh = 0x44D;   // bit 7 GMM; bits 1-3 RUN, CALL, BREAK
constexpr Integer BcrLow = 0x498;    // bits 0-5 SA, bits 6-7 BPS
constexpr Integer BcrHigh = 0x499;   // bits 0-5 OWN
constexpr Integer MscrHigh = 0x47D;  // bit 6 SEND
}  // namespace OvbBoardMap

// The most boards the editor works with.
constexpr int MaxBoards = 9;

struct OvbState {
    // ---- Board access ---------------------------------------------------
    std::int32_t BoardHandle = 0;
    Flag BoardOpen[MaxBoards] = {};
    Byte BoardSa[MaxBoards] = {};
    Byte BoardBps[MaxBoards] = {};
    Byte BoardOwn[MaxBoards] = {};
    Byte BoardScr[MaxBoards] = {};
    Integer TargetIndex = 0;

    // ---- Window objects and their open flags ----------------------------
    // A new object at every opening; the window clears its flag when it
    // closes. GM: 0 primary, 1 secondary. Mail: 0 MSB, 1 MRB0, 2 MRB1.
    QPointer<OvbGmWin_ORG> GmWin[2];
    Flag GmWinOpen[2] = {};
    QPointer<OvbReg16_ORG> Reg16Win;
    Flag Reg16WinOpen = 0;
    QPointer<OvbReg64_ORG> Reg64Win;
    Flag Reg64WinOpen = 0;
    QPointer<OvbMail_ORG> MailWin[3];
    Flag MailWinOpen[3] = {};

    // ---- Shared with the frame ------------------------------------------
    // Background of the GM, register and mail windows, and the colour of a
    // window switch whose window is closed.
    std::uint32_t WinBackColor = 0xFFFFE8;
    // The window switches WinSW(0..6) and the register summary's switch;
    // a window that closes sets its switch back, then repaints the bar.
    std::uint32_t WinSWColor[7] = {0xFFFFE8, 0xFFFFE8, 0xFFFFE8, 0xFFFFE8, 0xFFFFE8, 0xFFFFE8, 0xFFFFE8};
    std::uint32_t RegHintSWColor = 0xC0FFFF;
    Byte StationSA = 0;
    Byte StationOWN = 0;
    Flag GmmMode = 0;
    Integer HintTab = 0;
    // Own-area colouring of each GM window, kept across reopening.
    Flag GmOwnColorOn[2] = {};

    // ---- The message box ------------------------------------------------
    QString MsgCaption;
    QString MsgText1;
    QString MsgText2;
    Flag MsgAnswer = 0;

    // The frame, while there is one.
    QPointer<OvbBase> frame;
};

OvbState& Ovb();
// Tests: everything back to its state at program start.
void ResetOvb();

// ---- Operations ------------------------------------------------------------

// Checks the version, counts and opens the boards and, with two or more,
// has the user choose one; the fatal cases show their message and end the
// program (exit status 1).
void OvbPciBoard_Board_Open();
void OvbPciBoard_Board_Close();
// 514 dword writes of 0: SCR first, then 000H-7FCH, then MSLR := 1FFFH.
void OvbPciBoard_Memory_Clear();
// Sets bit 7 of the board control dword, the other bits as read.
void OvbPciBoard_Board_Reset();

Byte OvbPciBoard_Read_Byte(Integer& offset);
QString OvbPciBoard_Read_Word_Hex(Integer& offset);
QString OvbPciBoard_Read_DWord_Hex(Integer& offset);
void OvbPciBoard_Write_Byte(Integer& offset, Byte& value);
void OvbPciBoard_Write_Word_Hex(Integer& offset, QString& text);
void OvbPciBoard_Write_DWord_Hex(Integer& offset, QString& text);

// The same on an offset given by value (a constant of OvbBoardMap).
inline Byte OvbPciBoard_Read_Byte(int offset) {
    Integer o = static_cast<Integer>(offset);
    return OvbPciBoard_Read_Byte(o);
}
inline QString OvbPciBoard_Read_Word_Hex(int offset) {
    Integer o = static_cast<Integer>(offset);
    return OvbPciBoard_Read_Word_Hex(o);
}
inline QString OvbPciBoard_Read_DWord_Hex(int offset) {
    Integer o = static_cast<Integer>(offset);
    return OvbPciBoard_Read_DWord_Hex(o);
}

// A byte as two upper-case hexadecimal digits; its bits, 7 first, with "_"
// after the fourth (A5H: "1010_0101").
QString OvbPciBoard_Hex2(Byte value);
QString OvbPciBoard_Bit_Text(Byte value);

// The texts of the fatal start-up cases.
QString VersionErrorText();
QString NoBoardText();
QString TooManyBoardsText();
QString NoneOpenedText();
// The message for a text that is no hexadecimal number of its width.
QString TypeMismatchText(const QString& text);
QString CautionCaption();

}  // namespace ovb

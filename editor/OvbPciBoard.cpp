#include "OvbPciBoard.h"

#include <memory>

#include "HexText.h"
#include "OvbDllDecl.h"
#include "OvbMenyTerget.h"
#include "Platform.h"

namespace ovb {

namespace {

std::unique_ptr<OvbState> g_state;

// The offset rule of every read and write: a negative offset has 8000H
// added, and the caller's variable keeps the result.
std::int32_t Offset(Integer& offset) {
    if (offset < 0) offset = static_cast<Integer>(offset + 0x8000);
    return offset;
}

// A text of hexadecimal digits as the bit pattern of the given width; a
// text that is not one ends the program, as a bad conversion does.
std::uint32_t HexPattern(const QString& text, int digits) {
    bool ok = false;
    const QString t = text.trimmed();
    const std::uint32_t v = t.size() <= digits ? t.toUInt(&ok, 16) : 0;
    if (!ok) {
        StdMsgBox_OK(QStringLiteral("oveditor"), TypeMismatchText(text));
        EndProgram(1);
    }
    return v;
}

[[noreturn]] void Fatal(const QString& text) {
    StdMsgBox_OK(CautionCaption(), text);
    EndProgram(1);
}

}  // namespace

OvbState& Ovb() {
    if (!g_state) g_state = std::make_unique<OvbState>();
    return *g_state;
}

void ResetOvb() { g_state = std::make_unique<OvbState>(); }

QString CautionCaption() { return QString::fromUtf8(" ご注意 "); }
QString TypeMismatchText(const QString& text) { return QString::fromUtf8("型が一致しません。 (\"%1\")").arg(text); }
QString VersionErrorText() {
    return QString::fromUtf8("ＤＬＬのバージョンが不適切です。Ｖｅｒ １．ｘｘ を使用してください。！");
}
QString NoBoardText() {
    return QString::fromUtf8("ZOZ-ＰＣＩ ボードを、ＰＣＩ スロット上に発見できませんでした。！");
}
QString TooManyBoardsText() {
    return QString::fromUtf8(
        "ＰＣＩ スロット上に１０枚以上のターゲットを発見しました。９枚以下の環境にしてください。！");
}
QString NoneOpenedText() {
    return QString::fromUtf8("全ての ZOZ-ＰＣＩ ボードが正常にオープンできない状態にあります。！");
}

// ---- Opening ------------------------------------------------------------------

void OvbPciBoard_Board_Open() {
    OvbState& s = Ovb();
    // 1, 2. Version 1.xx: at least 100H, and the digit of bits 8-11 is 1.
    const std::int32_t v = OvbGetVersion();
    if (v < 256) Fatal(VersionErrorText());
    const QString hex = QString::number(static_cast<std::uint32_t>(v), 16).toUpper();
    if (hex.at(hex.size() - 3) != QLatin1Char('1')) Fatal(VersionErrorText());
    // 3. One to nine boards.
    const std::int32_t n = OvbCountDevice();
    if (n == 0) Fatal(NoBoardText());
    if (n > 9) Fatal(TooManyBoardsText());
    // 4. Open each; a handle counts once the library reports no error.
    std::int32_t handle[MaxBoards] = {};
    int good = 0;
    for (int i = 0; i < n; ++i) {
        s.BoardOpen[i] = VbFalse;
        handle[i] = OvbOpenHandle(i);
        if (handle[i] == -1) continue;
        if (OvbGetLastError() != 0) {
            OvbCloseHandle(handle[i]);
            continue;
        }
        ++good;
        s.BoardOpen[i] = VbTrue;
        if (good == 1) s.BoardHandle = handle[i];
    }
    // 5.
    if (good == 0) Fatal(NoneOpenedText());
    if (good == 1) return;
    // 6. What the target list shows of each opened board.
    for (int i = 0; i < n; ++i) {
        if (!s.BoardOpen[i]) continue;
        std::uint8_t b = 0;
        OvbReadByte(handle[i], OvbBoardMap::ScrHigh, b);
        s.BoardScr[i] = b & 0x8E;
        b = 0;
        OvbReadByte(handle[i], OvbBoardMap::BcrLow, b);
        s.BoardSa[i] = b & 0x3F;
        s.BoardBps[i] = b & 0xC0;
        b = 0;
        OvbReadByte(handle[i], OvbBoardMap::BcrHigh, b);
        s.BoardOwn[i] = b & 0x3F;
    }
    // 7. The user's choice: line k is the (k+1)-th opened board.
    OvbMenyTerget_Show();
    int line = 0;
    int chosen = -1;
    for (int i = 0; i < n; ++i) {
        if (!s.BoardOpen[i]) continue;
        if (line == s.TargetIndex) chosen = i;
        ++line;
    }
    if (chosen >= 0) s.BoardHandle = handle[chosen];
    // 8. Only the chosen board stays open.
    for (int i = 0; i < n; ++i)
        if (s.BoardOpen[i] && handle[i] != s.BoardHandle) OvbCloseHandle(handle[i]);
}

void OvbPciBoard_Board_Close() { OvbCloseHandle(Ovb().BoardHandle); }

void OvbPciBoard_Memory_Clear() {
    const std::int32_t h = Ovb().BoardHandle;
    OvbWriteDWord(h, OvbBoardMap::SCR, 0);
    for (std::int32_t o = 0x000; o <= 0x7FC; o += 4) OvbWriteDWord(h, o, 0);
    OvbWriteDWord(h, OvbBoardMap::MSLR, 0x1FFF);
}

void OvbPciBoard_Board_Reset() {
    const std::int32_t h = Ovb().BoardHandle;
    std::int32_t v = 0;
    OvbReadDWord(h, OvbBoardMap::BoardControl, v);
    v |= 0x80;
    OvbWriteDWord(h, OvbBoardMap::BoardControl, v);
}

// ---- Reads and writes ----------------------------------------------------------

Byte OvbPciBoard_Read_Byte(Integer& offset) {
    std::uint8_t b = 0;
    OvbReadByte(Ovb().BoardHandle, Offset(offset), b);
    return b;
}

QString OvbPciBoard_Read_Word_Hex(Integer& offset) {
    std::int32_t v = 0;
    OvbReadWord(Ovb().BoardHandle, Offset(offset), v);
    if (v < 0 || v > 0xFFFF) v = 0xFFFF;
    return ovr::HexText(static_cast<std::uint32_t>(v), 4);
}

QString OvbPciBoard_Read_DWord_Hex(Integer& offset) {
    std::int32_t v = 0;
    OvbReadDWord(Ovb().BoardHandle, Offset(offset), v);
    return ovr::HexText(static_cast<std::uint32_t>(v), 8);
}

void OvbPciBoard_Write_Byte(Integer& offset, Byte& value) {
    OvbWriteByte(Ovb().BoardHandle, Offset(offset), value);
}

void OvbPciBoard_Write_Word_Hex(Integer& offset, QString& text) {
    const auto v = static_cast<std::int16_t>(static_cast<std::uint16_t>(HexPattern(text, 4)));
    OvbWriteWord(Ovb().BoardHandle, Offset(offset), v);
}

void OvbPciBoard_Write_DWord_Hex(Integer& offset, QString& text) {
    const auto v = static_cast<std::int32_t>(HexPattern(text, 8));
    OvbWriteDWord(Ovb().BoardHandle, Offset(offset), v);
}

// ---- Text conversions ------------------------------------------------------------

QString OvbPciBoard_Hex2(Byte value) { return ovr::HexText(value, 2); }

QString OvbPciBoard_Bit_Text(Byte value) {
    QString t;
    for (int b = 7; b >= 0; --b) {
        t += (value >> b) & 1 ? QLatin1Char('1') : QLatin1Char('0');
        if (b == 4) t += QLatin1Char('_');
    }
    return t;
}

}  // namespace ovb

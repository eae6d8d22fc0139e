// GM pointing shared by every GM window of both programs: the six mouse
// column tables and the two pointing labels. Each window keeps its own
// pointer state and hands it over through GmPointingWindow.
#pragma once

#include <QString>
#include <cstdint>

namespace ovr {

// What a GM window supplies to the pointing procedures.
class GmPointingWindow {
public:
    virtual ~GmPointingWindow() = default;

    // The pointing column, 0 being the first column of the leftmost hex cell's
    // strip (the column tables below).
    virtual std::int32_t gmPointCol() const = 0;
    // The byte pointed at (0..511; any value above 511 means none).
    virtual void gmSetGMPA(std::int16_t value) = 0;
    // The SA area (GM block) of the pointed byte; 64 or more means none.
    virtual std::int16_t gmPointArea() const = 0;
    virtual void gmSetPointArea(std::int16_t value) = 0;
    // The CPU window: 0 primary, 1 secondary.
    virtual std::int16_t gmCpuWindow() const = 0;
    // The pointed byte's address within its CPU window (512 or more: none).
    virtual std::int16_t gmPointAddress() const = 0;
    // The SA-area label (Label1) and the address label (Label2).
    virtual void gmSetLabel1(const QString& caption) = 0;
    virtual void gmSetLabel2(const QString& caption) = 0;
};

// The labels' captions until the pointer first moves over a window.
extern const QString GmSaAreaDesignCaption;   // " Pointing SA. area = --- ---"
extern const QString GmAddressDesignCaption;  // " Pointing Address = ---- (----)"

// The cell position (0 leftmost .. 15 rightmost) whose columns hold col, in
// the hex or the ASCII pane, for the width code (0 byte, 1 word, 2 or 3
// double word); -1 for a column on no cell.
int GmHitPosition(int widthCode, std::int32_t col);

// The column procedures: the byte within the row (15 - p little-endian,
// p Xor 3 big-endian) into GMPA, or GMPA 512 and SA area 64 on a miss.
void GmWin_ORG_HitCol_ByteLE(GmPointingWindow& w);
void GmWin_ORG_HitCol_WordLE(GmPointingWindow& w);
void GmWin_ORG_HitCol_DWordLE(GmPointingWindow& w);
void GmWin_ORG_HitCol_ByteBE(GmPointingWindow& w);
void GmWin_ORG_HitCol_WordBE(GmPointingWindow& w);
void GmWin_ORG_HitCol_DWordBE(GmPointingWindow& w);

// The column procedure of a view: view flags (bits 0-1 the width, bit 2 the
// big-endian view) as the layout selection reads them.
void GmWin_ORG_HitCol_ForView(GmPointingWindow& w, std::uint8_t viewFlags);

// The label texts.
QString GmSaAreaText(int area);
QString GmAddressText(int cpuWindow, int address);

// Label1 from the SA area, Label2 from the CPU window and the address.
void GmWin_ORG_SaArea_Show(GmPointingWindow& w);
void GmWin_ORG_Address_Show(GmPointingWindow& w);

}  // namespace ovr

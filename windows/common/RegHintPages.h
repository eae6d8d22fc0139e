// The register summary's 18 pages: a table of the ZRT57's registers (name,
// host address, value after reset, bit layout with each field's name,
// meaning and host access) and the pictures drawn from it.
//
// Page n shows the registers named on tab n. The pictures are drawn once,
// on first use, at 504 x 393 pixels.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace ovr {

constexpr int RegHintPageCount = 18;
constexpr int RegHintPictureWidth = 504;
constexpr int RegHintPictureHeight = 393;

// What the host CPU may do with a bit.
enum class HintAccess {
    RW,    // read and write
    R,     // read only
    W1C,   // read; writing 1 clears the bit
    WC,    // read; a write clears the field
    Zero,  // not used, reads 0
};

struct HintField {
    int hi, lo;          // bit range, hi >= lo (0..15, or 0..63 for a 64-bit register)
    const char* name;    // short name shown in the layout ("" for none)
    HintAccess access;
    const char* meaning; // Japanese
};

struct HintRegister {
    const char* name;     // "SCR"
    const char* title;    // its meaning in Japanese
    int address;          // host-CPU address of the low byte
    int bits;             // 16 or 64
    const char* reset;    // value after a station reset, as shown ("0000H")
    int page;             // the summary page that explains it
    const char* sameAs;   // the register whose layout this one shares, or nullptr
    std::vector<HintField> fields;  // highest bits first; empty when sameAs is set
};

// The 25 16-bit and the 7 64-bit registers the host CPU sees, in page order.
const std::vector<HintRegister>& RegHintRegisters();
// The layout of register i (its own fields or those of the register it shares them with).
const std::vector<HintField>& RegHintFields(int i);

// Tab caption of page 0..17, exactly as the tabs show it.
QString RegHintCaption(int page);
// The page that explains the named register ("MSRR" -> 11); -1 if none does.
int RegHintPageOf(const QString& registerName);
// The notes printed below a page's layouts.
const std::vector<const char*>& RegHintNotes(int page);

// True when a field of a 16-bit layout spans the byte boundary (bits 8 and 7).
bool HintFieldAcrossBytes(const std::vector<HintField>& fields);

// Where the pictures' texts may go onto a new line: between `before` and
// `after` unless both are ASCII characters other than the blank (so a number
// with its unit, a register name or "bit2" stays whole), `after` is a mark
// that may not begin a line or `before` one that may not end it.
bool HintBreakAllowed(QChar before, QChar after);
// Splits text into lines, each as long as fits(line, its number) allows,
// breaking where HintBreakAllowed allows (anywhere, when a line has no such
// place); blanks at a break are dropped.
std::vector<QString> HintWrap(const QString& text, const std::function<bool(const QString&, int)>& fits);

// The page's picture (drawn on first use and kept for the program's life).
const QImage& RegHintPicture(int page);

// Draws a page's picture afresh. When given, overflow counts the texts that
// did not fit their place (none should).
QImage RegHintDrawPage(int page, int* overflow = nullptr, int* bottom = nullptr);

}  // namespace ovr

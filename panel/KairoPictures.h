// The connection diagrams' pictures, drawn with the schematic kit whenever
// a diagram needs one (a few milliseconds each; the windows keep only the
// picture they show):
// - five memory-mode pictures (757 x 865), one function of the host bus
//   width and byte order;
// - the IO-mode background (756 x 865), which shows the IO pins as they are
//   with IOS 0 and IOSWAP off;
// - fifteen IO overlays (365 x 375, shown at (391, 0) over the background),
//   one function of the IO switch code 1..15 (bits 0-2 IOS, bit 3 IOSWAP);
//   the background's right-hand part is the same drawing for code 0, and
//   the IO diagram for a code is the background with that code's overlay.
// Every picture has a dark single-line border; an overlay carries the
// stretch of it that it covers.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

#include <vector>

#include "Schematic.h"

namespace ovr {

inline constexpr QSize MemKairoSize{757, 865};
inline constexpr QSize IoKairoSize{756, 865};
inline constexpr QSize IoOverlaySize{365, 375};
inline constexpr QPoint IoOverlayAt{391, 0};

// The five memory-mode pictures.
enum class MemKairoPic { MK8LP, MK16LP, MK8BP, MK16BP, MK32 };
constexpr int MemKairoPicCount = 5;
const char* MemKairoPicName(MemKairoPic pic);
// The picture for a selector value: the bus width code (0 8-bit, 1 16-bit,
// 2 or 3 32-bit) plus 4 for a big-endian CPU; any value other than 0, 1, 4
// and 5 is the 32-bit picture.
MemKairoPic MemKairoPicFor(int kairoSel);

struct KairoDrawing {
    QImage image;
    std::vector<sch::Item> items;
};

// The drawings, made anew at each call. busWidth: 0 8-bit, 1 16-bit, any
// other value 32-bit (one picture for both byte orders).
KairoDrawing DrawMemKairo(int busWidth, bool bigEndian);
KairoDrawing DrawMemKairo(MemKairoPic pic);
KairoDrawing DrawIoKairoBackground();
// code 0..15 (taken And 15); 0 draws what the background shows there.
KairoDrawing DrawIoKairoOverlay(int code);
// The whole IO diagram as it shows for a switch code: the background with
// overlay `code` over it, drawn in one pass (code 0: the background).
KairoDrawing DrawIoKairo(int code);

}  // namespace ovr

/*
 * Looks a text height up in the frame's size table or, failing that, shrinks a pixel size from h,
 * stopping at 1.
 */
#include "HeightFont.h"

#include <QFontMetrics>

#include "Fonts.h"
#include "SimGlobals.h"

namespace ovr {

QFont HeightFont(const QString& face, int h, bool bold, bool italic) {
    const float size = (h >= 0 && h <= 20) ? Sim().FontSizes[h] : 0.0f;
    if (size > 0) return VbFont(face, size, bold, italic);
    QFont f = VbFont(face, 0, bold, italic);
    int px = h > 1 ? h : 1;
    f.setPixelSize(px);
    while (px > 1 && QFontMetrics(f).height() > h) f.setPixelSize(--px);
    return f;
}

}  // namespace ovr

#include "WindowGlyph.h"

#include <QPainter>

namespace ovr {

QPixmap WindowGlyphPixmap(int side) {
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Laid out on a 16-unit grid; larger sides scale it.
    p.scale(side / 16.0, side / 16.0);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    // The frame: dark outline, blue title strip, white body.
    p.setBrush(QColor(0x3C, 0x3C, 0x3C));
    p.drawRect(QRectF(1, 2, 14, 12));
    p.setBrush(QColor(0x2E, 0x5A, 0x9E));
    p.drawRect(QRectF(2, 3, 12, 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2, 6, 12, 7));
    // A light button at the title strip's right end.
    p.setBrush(QColor(0xD8, 0xE4, 0xF4));
    p.drawRect(QRectF(11, 4, 2, 1));
    // Three rows of data in the body.
    p.setBrush(QColor(0x80, 0x80, 0x80));
    for (int row = 0; row < 3; ++row) {
        p.drawRect(QRectF(4, 7 + 2 * row, 3, 1));
        p.drawRect(QRectF(9, 7 + 2 * row, 3, 1));
    }
    return pm;
}

QIcon WindowGlyphIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48}) icon.addPixmap(WindowGlyphPixmap(side));
    return icon;
}

}  // namespace ovr

/*
 * Draws the four mouse pointers in memory and hands them out by kind. MakeImage() paints the arrow
 * and adds a glyph from small character bitmaps; Pointers turns each image into a pixmap and a
 * cursor, indexed by the value of PointerKind. All() builds the whole set once, on first request,
 * and the accessors return references into it that stay valid for the rest of the run.
 */
#include "Cursors.h"

#include <QPainter>
#include <QPolygon>

#include <array>

namespace ovr {

namespace {

// The classic arrow, 12 x 19, tip at (0, 0).
QPolygon ArrowOutline() {
    return QPolygon({QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 18), QPoint(9, 17),
                     QPoint(6, 11), QPoint(11, 11)});
}

// Draws a glyph in a 5 x 9 cell at (x, y): black pixels with a white halo so
// it reads on any background.
void DrawGlyph(QImage& img, char ch, int x, int y) {
    static const char* bang[9] = {".#.", ".#.", ".#.", ".#.", ".#.", ".#.", "...", ".#.", "..."};
    static const char* letterA[9] = {"..#..", ".#.#.", "#...#", "#...#", "#####",
                                     "#...#", "#...#", "#...#", "....."};
    static const char* letterH[9] = {"#...#", "#...#", "#...#", "#####", "#...#",
                                     "#...#", "#...#", "#...#", "....."};
    // Any character other than "!" and "A" is drawn as "H".
    const char** rows = ch == '!' ? bang : ch == 'A' ? letterA : letterH;
    // The rows of "!" hold three characters, so reading five would run past the end of the string.
    const int w = ch == '!' ? 3 : 5;
    const QRgb black = qRgba(0, 0, 0, 255);
    const QRgb white = qRgba(255, 255, 255, 255);
    // halo first
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < w; ++c)
            if (rows[r][c] == '#')
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int px = x + c + dx, py = y + r + dy;
                        // Clips the halo to the 32 x 32 image and spares black pixels, so it
                        // cannot eat into the arrow or a glyph drawn earlier.
                        if (px >= 0 && py >= 0 && px < 32 && py < 32 && img.pixel(px, py) != black)
                            img.setPixel(px, py, white);
                    }
    // The halo pass also whitens the glyph's own strokes, so the black goes on afterwards in a
    // second pass.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < w; ++c)
            if (rows[r][c] == '#') img.setPixel(x + c, y + r, black);
}

QImage MakeImage(PointerKind kind) {
    QImage img(32, 32, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    img.fill(Qt::transparent);
    {
        // The painter ends with this block, before DrawGlyph() changes pixels of the image
        // directly.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(ArrowOutline());
    }
    switch (kind) {
    case PointerKind::Click: DrawGlyph(img, '!', 13, 3); break;
    case PointerKind::DblClick:
        DrawGlyph(img, '!', 13, 3);
        // Four pixels to the right: the two halos cover columns 13 to 15 and 17 to 19, leaving
        // column 16 clear between the marks.
        DrawGlyph(img, '!', 17, 3);
        break;
    case PointerKind::Ascii: DrawGlyph(img, 'A', 14, 3); break;
    case PointerKind::Hex: DrawGlyph(img, 'H', 14, 3); break;
    }
    return img;
}

struct Pointers {
    std::array<QPixmap, 4> pixmaps;
    std::array<QCursor, 4> cursors;
    Pointers() {
        // Relies on PointerKind running from 0 to 3 without gaps. A new kind needs a larger count
        // here and in both arrays, as well as a case in MakeImage().
        for (int i = 0; i < 4; ++i) {
            pixmaps[static_cast<size_t>(i)] =
                QPixmap::fromImage(MakeImage(static_cast<PointerKind>(i)));
            cursors[static_cast<size_t>(i)] = QCursor(pixmaps[static_cast<size_t>(i)], 0, 0);
        }
    }
};

const Pointers& All() {
    // Built on the first call rather than at program start, because a QPixmap needs the
    // application object to exist.
    static const Pointers pointers;
    return pointers;
}

}  // namespace

const QCursor& PointerCursor(PointerKind kind) {
    return All().cursors[static_cast<size_t>(kind)];
}
const QPixmap& PointerPixmap(PointerKind kind) {
    return All().pixmaps[static_cast<size_t>(kind)];
}
const QCursor& ClickCursor() { return PointerCursor(PointerKind::Click); }
const QCursor& DblClickCursor() { return PointerCursor(PointerKind::DblClick); }
const QCursor& AsciiCursor() { return PointerCursor(PointerKind::Ascii); }
const QCursor& HexCursor() { return PointerCursor(PointerKind::Hex); }

}  // namespace ovr

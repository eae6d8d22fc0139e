/*
 * Paints circuit-board components out of plain QPainter shapes, so no image files are involved. A
 * caller makes an image with Canvas, or brings its own painter, and then calls one primitive per
 * component; later calls paint over earlier ones. A primitive typically derives its sizes from the
 * rectangle it is given, saves the painter, lays down its shapes from back to front and restores
 * the painter. Antialiasing is switched on and off between the steps, so their order matters. The
 * small helpers in the unnamed namespace supply colour blending, dial directions and the glyph
 * table; nothing is remembered from one call to the next.
 */
#include "PartArt.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ovr::art {

namespace {

QColor Mix(QColor a, QColor b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - t) + b.redF() * t),
                            static_cast<float>(a.greenF() * (1 - t) + b.greenF() * t),
                            static_cast<float>(a.blueF() * (1 - t) + b.blueF() * t));
}

// Direction of rotary digit k on screen (y grows downwards): 0 down, then
// clockwise as the viewer sees it.
QPointF DigitDirection(int k) {
    // The result has length 1, so callers scale it by a radius. Example: k = 4 is 90 degrees,
    // which gives (-1, 0), the left; k = 8 is 180 degrees, which gives (0, -1), the top of the
    // screen.
    const double a = k * 22.5 * std::numbers::pi / 180.0;
    return {-std::sin(a), std::cos(a)};
}

// 5 x 7 glyphs, one string per row, '#' set.
struct Glyph {
    // Letters are stored in upper case only, because FindGlyph raises its argument before
    // comparing.
    char ch;
    // Each string must hold at least five characters, since PixelText reads columns 0 to 4 without
    // checking the length.
    const char* rows[7];
};

// Searched from the front, so the order of the entries carries no meaning and a new character
// needs only one more entry.
constexpr Glyph Glyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {':', {".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
};

// Lower-case letters find the glyph of their capital. The pointer leads into the constant table,
// so it stays valid and is not to be freed.
const Glyph* FindGlyph(QChar c) {
    const char ch = static_cast<char>(c.toUpper().unicode());
    for (const Glyph& g : Glyphs)
        if (g.ch == ch) return &g;
    // Null tells PixelText to leave the cell empty; a blank takes this way too, as it has no entry
    // in the table.
    return nullptr;
}

}  // namespace

// There is no default case, so a compiler that checks switches over enums can point out a colour
// added to LampColour but not here.
QRgb LampRgb(LampColour c) {
    switch (c) {
    case LampColour::Green: return LampGreen;
    case LampColour::Red: return LampRed;
    case LampColour::Orange: return LampOrange;
    case LampColour::Yellow: return LampYellow;
    }
    // Reached only by a value that is none of the enumerators; it gives the function a result on
    // that path.
    return LampGreen;
}

QImage Canvas(int width, int height, QRgb fill) {
    // A new QImage of this kind holds undefined pixels, so the fill below must come before any
    // drawing. The premultiplied format is one that QPainter blends into quickly.
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill == 0 ? QColor(Qt::transparent) : QColor::fromRgba(fill));
    return img;
}

// fromRgba keeps the alpha byte, whereas building a QColor straight from a QRgb would drop it.
void Fill(QPainter& p, const QRect& r, QRgb colour) { p.fillRect(r, QColor::fromRgba(colour)); }

// Five columns plus one blank column per character, less the blank after the last: two characters
// take 6 * 2 - 1 = 11 pixels. Empty text is handled apart, as the formula would give -1.
int PixelTextWidth(const QString& text) { return text.isEmpty() ? 0 : 6 * static_cast<int>(text.size()) - 1; }

void PixelText(QPainter& p, QPoint topLeft, const QString& text, QRgb colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Without a pen, drawRect fills exactly width by height. With one, each 1 x 1 dot below would
    // grow by the outline and the strokes would run together.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(colour));
    int x = topLeft.x();
    for (QChar c : text) {
        if (const Glyph* g = FindGlyph(c)) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[row][col] == '#') p.drawRect(x + col, topLeft.y() + row, 1, 1);
        }
        // The step is taken even when no glyph was found, which makes the blank and keeps the text
        // in line with PixelTextWidth.
        x += 6;
    }
    p.restore();
}

void Lamp(QPainter& p, const QRect& r, LampColour colour, bool lit) {
    // The 2 px held back make room for the glow, whose radius is one more than the lens. In a 12 x
    // 12 rectangle d is 10, the lens radius 5 and the glow radius 6, just reaching the edges.
    const double d = std::min(r.width(), r.height()) - 2;
    // A rectangle whose smaller side is 4 px or less draws nothing; this also catches empty ones,
    // where d is negative.
    if (d <= 2) return;
    const QPointF c(r.x() + r.width() / 2.0, r.y() + r.height() / 2.0);
    const double rad = d / 2.0;
    const QColor base = QColor::fromRgba(LampRgb(colour));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (lit) {
        // The glow: a soft ring of the colour just outside the lens.
        QRadialGradient glow(c, rad + 1.0);
        QColor g0 = base;
        g0.setAlpha(200);
        QColor g1 = base;
        g1.setAlpha(0);
        glow.setColorAt(0.0, g0);
        // Full strength is held to 85 percent of the glow radius, so the fade falls outside the
        // lens. With a lens radius of 5 that is 0.85 * 6 = 5.1, and the colour then runs out to
        // nothing at 6.
        glow.setColorAt(0.85, g0);
        glow.setColorAt(1.0, g1);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, rad + 1.0, rad + 1.0);
        // The lens, brightest near its upper left.
        QRadialGradient lens(c - QPointF(rad * 0.3, rad * 0.3), rad * 1.3);
        // The gradient is centred up and to the left of the lens, which makes the light seem to
        // come from there; the small white highlight below sits on the same side.
        lens.setColorAt(0.0, Mix(base, Qt::white, 0.75));
        lens.setColorAt(0.45, base);
        lens.setColorAt(1.0, base.darker(125));
        p.setBrush(lens);
        p.setPen(QPen(base.darker(170), 1.0));
        // The pen is 1 px wide and centred on the curve, so a radius of rad - 0.5 puts the rim's
        // outer edge exactly at rad.
        p.drawEllipse(c, rad - 0.5, rad - 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawEllipse(c - QPointF(rad * 0.35, rad * 0.35), rad * 0.22, rad * 0.22);
    } else {
        // A dark lens: the hue barely showing through a grey-black body.
        const QColor body = Mix(base, QColor(0x22, 0x22, 0x22), 0.82);
        QRadialGradient lens(c - QPointF(rad * 0.3, rad * 0.3), rad * 1.3);
        // The same off-centre shading as in the lit lens, but in the greyed body colour and
        // without a glow, so switching a lamp changes neither its size nor its place.
        lens.setColorAt(0.0, body.lighter(170));
        lens.setColorAt(0.6, body);
        lens.setColorAt(1.0, body.darker(130));
        p.setBrush(lens);
        p.setPen(QPen(QColor(0x5A, 0x5A, 0x5A), 1.0));
        p.drawEllipse(c, rad - 0.5, rad - 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawEllipse(c - QPointF(rad * 0.35, rad * 0.35), rad * 0.18, rad * 0.18);
    }
    p.restore();
}

void Dip(QPainter& p, const QRect& r, int levers, unsigned bits) {
    // At least one lever is needed because the slot width is divided by levers; a housing below 4
    // x 6 px has no room for slots and is left undrawn.
    if (levers < 1 || r.width() < 4 || r.height() < 6) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Housing with its outline.
    p.fillRect(r, QColor::fromRgba(DipBody));
    p.setPen(QColor::fromRgba(Outline));
    p.setBrush(Qt::NoBrush);
    // With a 1 px pen drawRect covers one column and one row more than the rectangle's size, so
    // the rectangle is shrunk by one to keep the outline on the last pixels of r. The same
    // adjustment returns in the other primitives.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QColor::fromRgba(DipBody).lighter(140));
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    // Slots side by side, 2 px apart, 2 px in from the sides.
    const int margin = 2, gap = 2;
    // The space left after margins and gaps is shared out in whole pixels. Example: 40 px and 4
    // levers give (40 - 4 - 6) / 4 = 7 px per slot.
    const int slotW = std::max(2, (r.width() - 2 * margin - (levers - 1) * gap) / levers);
    const int used = levers * slotW + (levers - 1) * gap;
    // Pixels lost in the division are split between both sides. In the 40 px example the slots use
    // 4 * 7 + 6 = 34, so the first starts 3 px in.
    const int x0 = r.left() + (r.width() - used) / 2;
    const int slotTop = r.top() + 3, slotH = r.height() - 6;
    // Just under half the slot, so that the up and down positions do not overlap. A slot of 14 px
    // gives a lever of 6: up it starts at 1, down at 14 - 1 - 6 = 7.
    const int leverH = std::max(2, (slotH * 9) / 20);
    for (int i = 0; i < levers; ++i) {
        const int x = x0 + i * (slotW + gap);
        p.fillRect(x, slotTop, slotW, slotH, QColor::fromRgba(DipSlot));
        // Lever 0 takes the highest bit: with 4 levers and bits 8, i = 0 shifts by 3 and reads 1,
        // and the others read 0. The shift is levers - 1 at most, so levers must not exceed the
        // number of bits in an unsigned.
        const bool up = (bits >> (levers - 1 - i)) & 1u;
        const int y = up ? slotTop + 1 : slotTop + slotH - 1 - leverH;
        p.fillRect(x, y, slotW, leverH, QColor::fromRgba(DipLever));
        // The grip ridge across the lever, shaded on its lower side.
        p.fillRect(x, y + leverH - 1, slotW, 1, QColor::fromRgba(DipLeverShade));
        p.fillRect(x, y + leverH / 2, slotW, 1, QColor::fromRgba(DipLeverShade));
    }
    p.restore();
}

void Rotary(QPainter& p, const QRect& r, int digit) {
    const int s = std::min(r.width(), r.height());
    if (s < 8) return;
    // The square keeps to the top-left corner of r; in a rectangle that is not square the spare
    // room lies to the right or below.
    const QRect body(r.x(), r.y(), s, s);
    const QPointF c(body.x() + s / 2.0, body.y() + s / 2.0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(body, QColor::fromRgba(RotaryBody));
    p.setPen(QColor::fromRgba(Outline));
    p.drawRect(body.adjusted(0, 0, -1, -1));
    p.setPen(QColor::fromRgba(RotaryBody).lighter(180));
    p.drawLine(body.left() + 1, body.top() + 1, body.right() - 1, body.top() + 1);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Ticks: one per digit, the 0 tick larger and white.
    const double rt = s * 0.445;
    p.setPen(Qt::NoPen);
    // The ticks stand on a circle between dial and housing edge. For s = 32 the dial radius is
    // 11.5, the tick circle 14.2 and the edge 16 away, so even the larger tick of 0, radius 1.4,
    // fits.
    for (int k = 0; k < 16; ++k) {
        const QPointF at = c + DigitDirection(k) * rt;
        if (k == 0) {
            p.setBrush(Qt::white);
            p.drawEllipse(at, 1.4, 1.4);
        } else {
            p.setBrush(QColor::fromRgba(RotaryTick));
            p.drawEllipse(at, 0.8, 0.8);
        }
    }
    // The dial.
    const double rd = s * 0.36;
    p.setBrush(QColor::fromRgba(RotaryDial));
    p.setPen(QPen(QColor::fromRgba(Outline), 1.0));
    p.drawEllipse(c, rd, rd);
    // The arrow: a shaft through the centre, a head at the digit's end.
    const int k = ((digit % 16) + 16) % 16;
    // The double modulo above brings any int into 0..15, since % keeps the sign in C++: 18 becomes
    // 2, and -1 becomes -1 + 16 = 15.
    const QPointF v = DigitDirection(k);
    // v turned by a quarter, used to spread the base of the arrow head evenly to both sides of the
    // shaft.
    const QPointF n(-v.y(), v.x());
    const QPointF tip = c + v * (rd - 0.6);
    const QPointF tail = c - v * (rd * 0.55);
    const QPointF neck = c + v * (rd * 0.25);
    // Flat caps stop the shaft exactly at its end points, so it does not lengthen the tail and the
    // head starts cleanly at the neck.
    p.setPen(QPen(QColor::fromRgba(RotaryArrow), 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(tail, neck);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(RotaryArrow));
    const double hw = rd * 0.42;
    p.drawPolygon(QPolygonF({tip, neck + n * hw, neck - n * hw}));
    p.restore();
}

void PushButton(QPainter& p, const QRect& r, bool pressed) {
    // The 2 px held back leave a column on each side for the legs, which are painted outside the
    // body. In a 20 px square the body fills columns 1 to 18 and the legs stand in 0 and 19.
    const int s = std::min(r.width(), r.height()) - 2;
    if (s < 8) return;
    const QRect body(r.x() + (r.width() - s) / 2, r.y() + (r.height() - s) / 2, s, s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Legs at the four corners, then the metal body.
    p.fillRect(body.left() - 1, body.top() + 2, 1, 3, QColor::fromRgba(PinMetal));
    p.fillRect(body.right() + 1, body.top() + 2, 1, 3, QColor::fromRgba(PinMetal));
    // bottom() is the last row inside the body, so three rows starting at bottom() - 4 leave two
    // free below, mirroring the two left free above the upper legs.
    p.fillRect(body.left() - 1, body.bottom() - 4, 1, 3, QColor::fromRgba(PinMetal));
    p.fillRect(body.right() + 1, body.bottom() - 4, 1, 3, QColor::fromRgba(PinMetal));
    QLinearGradient metal(body.topLeft(), body.bottomRight());
    metal.setColorAt(0, QColor::fromRgba(CanMetal).lighter(115));
    metal.setColorAt(1, QColor::fromRgba(CanShade));
    p.fillRect(body, metal);
    p.setPen(QColor::fromRgba(Outline));
    p.drawRect(body.adjusted(0, 0, -1, -1));
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c(body.x() + s / 2.0, body.y() + s / 2.0);
    const double rc = s * 0.33;
    if (!pressed) {
        // Raised: a shadow below right, a bright cap with a highlight.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        // Drawn before the cap, which then covers all but the crescent at the lower right.
        p.drawEllipse(c + QPointF(1.2, 1.2), rc + 0.8, rc + 0.8);
        QRadialGradient cap(c - QPointF(rc * 0.35, rc * 0.35), rc * 1.4);
        cap.setColorAt(0, QColor::fromRgba(ButtonCap).lighter(160));
        cap.setColorAt(0.5, QColor::fromRgba(ButtonCap));
        cap.setColorAt(1, QColor::fromRgba(ButtonCap).darker(140));
        p.setBrush(cap);
        p.setPen(QPen(QColor::fromRgba(Outline), 1.0));
        p.drawEllipse(c, rc, rc);
    } else {
        // Pressed in: a dark ring around a smaller, darker cap set down and
        // to the right.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 170));
        p.drawEllipse(c, rc + 1.0, rc + 1.0);
        const QPointF cc = c + QPointF(0.8, 0.8);
        // The bright spot moves to the lower right, opposite to the raised cap, and that reversal
        // is what makes the cap look sunk.
        QRadialGradient cap(cc + QPointF(rc * 0.3, rc * 0.3), rc * 1.3);
        cap.setColorAt(0, QColor::fromRgba(ButtonCapDown).lighter(130));
        cap.setColorAt(1, QColor::fromRgba(ButtonCapDown).darker(130));
        p.setBrush(cap);
        p.setPen(QPen(QColor::fromRgba(Outline), 1.0));
        // The smaller radius makes up for the shift of 0.8 px each way, about 1.1 px diagonally,
        // so the cap stays inside the dark ring of radius rc + 1.
        p.drawEllipse(cc, rc - 1.2, rc - 1.2);
    }
    p.restore();
}

void Plug(QPainter& p, const QRect& r, bool inserted) {
    const int cy = r.y() + r.height() / 2;
    // The 4 px held back give the latch its two rows above the body. In a height of 20 the body
    // starts at row 2 and the latch fills rows 0 and 1.
    const int bodyH = std::min(16, r.height() - 4);
    const int bodyL = std::min(24, r.width() - 6);
    // This is the last column of the nose, and everything else in the plug is placed leftwards
    // from it. With r 60 px wide from 0 and a 24 px plug, an inserted one covers columns 36 to 59,
    // a pulled one 23 to 46.
    const int right = inserted ? r.right() : r.right() - 13;
    const int noseW = 6;
    const int bodyX = right - bodyL + 1;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // The cable up to the boot.
    const int bootW = 5;
    // The extra pixel of width runs the cable under the first column of the boot, which is painted
    // later, so no gap shows at the joint. The sheath then leaves one row of edge colour above and
    // below.
    p.fillRect(r.left(), cy - 3, bodyX - bootW - r.left() + 1, 6, QColor::fromRgba(CableEdge));
    p.fillRect(r.left(), cy - 2, bodyX - bootW - r.left() + 1, 4, QColor::fromRgba(CableSheath));
    // Boot (strain relief).
    p.fillRect(bodyX - bootW, cy - 5, bootW, 10, QColor(0x80, 0x88, 0x90));
    p.setPen(QColor::fromRgba(Outline));
    p.drawRect(bodyX - bootW, cy - 5, bootW - 1, 9);
    // Body and nose of clear plastic.
    const QRect body(bodyX, cy - bodyH / 2, bodyL - noseW, bodyH);
    // Starts in the column after the body and is 2 px lower at the top and higher at the bottom,
    // giving the step of a plug's front.
    const QRect nose(body.right() + 1, cy - bodyH / 2 + 2, noseW, bodyH - 4);
    p.fillRect(body, QColor::fromRgba(PlugBody));
    p.fillRect(nose, QColor::fromRgba(PlugBody).darker(108));
    p.setPen(QColor::fromRgba(Outline));
    p.drawRect(body.adjusted(0, 0, -1, -1));
    p.drawRect(nose.adjusted(0, 0, -1, -1));
    // The latch on top and the gold contacts on the nose.
    p.fillRect(body.left() + 3, body.top() - 2, body.width() - 6, 2, QColor(0x9C, 0xB0, 0xBC));
    // One row of contact, one row of gap: the four stripes lie at rows 2, 4, 6 and 8 of the nose.
    for (int i = 0; i < 4; ++i)
        p.fillRect(nose.left() + 1, nose.top() + 2 + i * 2, nose.width() - 2, 1, QColor::fromRgba(PlugContact));
    // The visible conductors inside the body.
    p.setPen(QColor(0x90, 0xA0, 0xA8));
    p.drawLine(body.left() + 2, cy - 2, body.right() - 2, cy - 2);
    p.drawLine(body.left() + 2, cy + 1, body.right() - 2, cy + 1);
    p.restore();
}

void Socket(QPainter& p, const QRect& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor::fromRgba(SocketBody).lighter(118));
    g.setColorAt(1, QColor::fromRgba(SocketBody).darker(118));
    p.fillRect(r, g);
    p.setPen(QColor::fromRgba(Outline));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // Mouth on the left with its contacts at the top.
    const int mh = std::max(6, r.height() - 12);
    // Centred in height and never wider than a third of the socket. For a height of 40 the mouth
    // is 28 high and starts 6 rows down.
    const QRect mouth(r.left(), r.top() + (r.height() - mh) / 2, std::min(14, r.width() / 3), mh);
    p.fillRect(mouth, QColor::fromRgba(SocketMouth));
    // The same colour and two-row spacing as the contacts in Plug, so the two parts look made for
    // each other.
    for (int i = 0; i < 4; ++i)
        p.fillRect(mouth.left() + 2, mouth.top() + 2 + 2 * i, mouth.width() - 4, 1, QColor::fromRgba(PlugContact));
    // Shield tabs on the right.
    p.fillRect(r.right() - 5, r.top() + 3, 3, 4, QColor::fromRgba(CanShade));
    p.fillRect(r.right() - 5, r.bottom() - 6, 3, 4, QColor::fromRgba(CanShade));
    p.restore();
}

void Terminator(QPainter& p, const QRect& r, bool fitted) {
    // Pads 2 px in from the top and bottom; the body between them.
    const int cx = r.x() + r.width() / 2;
    // These are the rows of the two pad centres; the wire, the body and the bands are placed from
    // them.
    const int top = r.y() + 2, bottom = r.bottom() - 2;
    p.save();
    // Leaves antialiasing on and its own pen and brush set, so code that draws after a call must
    // choose these afresh.
    auto pad = [&](int y) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor::fromRgba(Outline), 0.8));
        p.setBrush(QColor::fromRgba(Pad));
        p.drawEllipse(QPointF(cx + 0.5, y + 0.5), 2.6, 2.6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(PadHole));
        p.drawEllipse(QPointF(cx + 0.5, y + 0.5), 1.0, 1.0);
    };
    // Nine columns centred on cx, with its first and last rows 4 px from the pad centres. For r 40
    // high from 0, top is 2 and bottom 37, so the body covers rows 6 to 33.
    const QRect body(cx - 4, top + 4, 9, bottom - top - 7);
    if (fitted) {
        p.setRenderHint(QPainter::Antialiasing, false);
        // The wire goes in first over the full length; pads and body then cover it, leaving it
        // visible only in the short stretches between them.
        p.fillRect(cx, top, 1, bottom - top, QColor::fromRgba(PinMetal));
        pad(top);
        pad(bottom);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor::fromRgba(Outline), 1.0));
        p.setBrush(QColor::fromRgba(ResistorBody));
        // The half-pixel inset puts the middle of the 1 px pen on pixel centres, so the straight
        // edges stay sharp and inside the rectangle even with antialiasing on.
        p.drawRoundedRect(QRectF(body).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
        // Colour bands brown, red, brown and a gold one apart (120 ohm).
        p.setRenderHint(QPainter::Antialiasing, false);
        const QColor brown(0x7A, 0x46, 0x14), red(0xD0, 0x18, 0x18), gold(0xC8, 0xA0, 0x30);
        const int y0 = body.top() + 2;
        // Read by the resistor colour code: brown 1, red 2, then brown for a factor of ten, so 12
        // * 10 = 120. A change of value means changing these three colours together.
        p.fillRect(body.left() + 1, y0, body.width() - 2, 2, brown);
        p.fillRect(body.left() + 1, y0 + 3, body.width() - 2, 2, red);
        p.fillRect(body.left() + 1, y0 + 6, body.width() - 2, 2, brown);
        p.fillRect(body.left() + 1, body.bottom() - 2, body.width() - 2, 1, gold);
    } else {
        // The bare footprint: its silkscreen outline and two open pads.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor::fromRgba(Silk), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(body.adjusted(0, 0, -1, -1));
        pad(top);
        pad(bottom);
    }
    p.restore();
}

void Bolt(QPainter& p, const QRect& r, bool active) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor face = active ? QColor(0xA8, 0xA8, 0xA8) : QColor(0xD0, 0xD0, 0xD0);
    p.fillRect(r, face);
    const QColor light(0xFF, 0xFF, 0xFF), dark(0x60, 0x60, 0x60);
    const QRect in = r.adjusted(1, 1, -2, -2);
    // Light upper and left edges make the face stand out; swapping the two colours makes it look
    // pushed in.
    p.setPen(active ? dark : light);
    p.drawLine(in.topLeft(), in.topRight());
    p.drawLine(in.topLeft(), in.bottomLeft());
    p.setPen(active ? light : dark);
    p.drawLine(in.bottomLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomRight());
    p.setPen(QColor::fromRgba(Outline));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // The bolt, in 32-unit coordinates scaled to r.
    p.setRenderHint(QPainter::Antialiasing, true);
    const double sx = r.width() / 32.0, sy = r.height() / 32.0;
    // A pressed face carries its bolt one unit down and to the right, in step with the reversed
    // bevel.
    const double off = active ? 1.0 : 0.0;
    const QPointF pts[] = {{19, 4}, {8, 18}, {15, 18}, {11, 29}, {25, 13}, {17.5, 13}, {23, 4}};
    QPolygonF bolt;
    // Example: the bolt's point (11, 29) on a 64 x 64 button scales by 2 to (22, 58), and when
    // active to (24, 60).
    for (const QPointF& q : pts) bolt << QPointF(r.x() + (q.x() + off) * sx, r.y() + (q.y() + off) * sy);
    p.setBrush(QColor::fromRgba(active ? BoltActive : BoltIdle));
    p.setPen(QPen(active ? QColor(0x80, 0x50, 0x00) : QColor(0x40, 0x40, 0x40), 1.0));
    p.drawPolygon(bolt);
    if (active) {
        // Sparks around the tip.
        p.setPen(QPen(QColor(0xE0, 0x70, 0x00), 1.2));
        // Repeats the fourth point of pts with the same shift; if the bolt's shape changes, this
        // must follow or the sparks will leave its point.
        const QPointF tip(r.x() + (11 + off) * sx, r.y() + (29 + off) * sy);
        p.drawLine(tip + QPointF(-3, -1), tip + QPointF(-6, -2));
        p.drawLine(tip + QPointF(2, 0), tip + QPointF(5, -2));
        // These two sparks are given in the 32-unit grid and scale with the button, while the two
        // at the tip have a fixed length in pixels.
        p.drawLine(QPointF(r.x() + 6 * sx, r.y() + 8 * sy), QPointF(r.x() + 3 * sx, r.y() + 6 * sy));
        p.drawLine(QPointF(r.x() + 27 * sx, r.y() + 20 * sy), QPointF(r.x() + 30 * sx, r.y() + 21 * sy));
    }
    p.restore();
}

int IntLineY(const QRect& r, int line) {
    // Line centres at 11, 35 and 59 of 67, INT2 on top.
    const int slot = 2 - std::clamp(line, 0, 2);
    return r.y() + static_cast<int>(std::lround(r.height() * (11.0 + 24.0 * slot) / 67.0));
}

void IntConnector(QPainter& p, const QRect& r, int lines) {
    p.save();
    for (int line = 0; line < 3; ++line) {
        const int y = IntLineY(r, line);
        if (lines & (1 << line)) {
            p.setRenderHint(QPainter::Antialiasing, true);
            const double l = r.left() + 0.5, rr = r.right() + 0.5;
            const double head = 8;
            // The outline lies evenly about y + 0.5, the middle of pixel row y: the shaft reaches
            // 6.5 to each side and the head 9. That is much taller than the idle trace, so the
            // background has to be redrawn before a line goes from active to idle.
            const QPolygonF arrow({{l, y - 6.0},
                                   {rr - head, y - 6.0},
                                   {rr - head, y - 8.5},
                                   {rr, y + 0.5},
                                   {rr - head, y + 9.5},
                                   {rr - head, y + 7.0},
                                   {l, y + 7.0}});
            p.setBrush(QColor::fromRgba(IntArrow));
            p.setPen(QPen(QColor(0x7A, 0x60, 0x00), 1.0));
            p.drawPolygon(arrow);
        } else {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(r.left(), y - 1, r.width(), 2, QColor::fromRgba(Trace));
            p.fillRect(r.left() + r.width() / 2 - 2, y - 2, 4, 4, QColor::fromRgba(Pad));
        }
    }
    p.restore();
}

void Package(QPainter& p, const QRect& body, Pins pins, int pinLength, int pitch) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor metal = QColor::fromRgba(PinMetal);
    // Half the pitch is pin and the rest gap; the minimum of 1 keeps pins visible at a pitch of 1,
    // where they join into a strip.
    const int pw = std::max(1, pitch / 2);
    // Serves rows and columns alike. Example: 10 pins at pitch 4 are 2 px wide and use 9 * 4 + 2 =
    // 38, so on a side of 60 the first starts 11 px in.
    auto spread = [&](int count, int from, int span) {
        // First pin offset so the row is centred on the side.
        const int used = (count - 1) * pitch + pw;
        return from + (span - used) / 2;
    };
    if (pins.top > 0) {
        const int x0 = spread(pins.top, body.left(), body.width());
        // Pins lie wholly outside body, touching its edge, so the caller must keep pinLength
        // pixels free on every side that has pins.
        for (int i = 0; i < pins.top; ++i) p.fillRect(x0 + i * pitch, body.top() - pinLength, pw, pinLength, metal);
    }
    if (pins.bottom > 0) {
        const int x0 = spread(pins.bottom, body.left(), body.width());
        for (int i = 0; i < pins.bottom; ++i) p.fillRect(x0 + i * pitch, body.bottom() + 1, pw, pinLength, metal);
    }
    if (pins.left > 0) {
        const int y0 = spread(pins.left, body.top(), body.height());
        for (int i = 0; i < pins.left; ++i) p.fillRect(body.left() - pinLength, y0 + i * pitch, pinLength, pw, metal);
    }
    if (pins.right > 0) {
        const int y0 = spread(pins.right, body.top(), body.height());
        for (int i = 0; i < pins.right; ++i) p.fillRect(body.right() + 1, y0 + i * pitch, pinLength, pw, metal);
    }
    p.fillRect(body, QColor::fromRgba(PackageBody));
    p.setPen(QColor::fromRgba(Outline));
    p.drawRect(body.adjusted(0, 0, -1, -1));
    p.setPen(QColor::fromRgba(PackageTop));
    p.drawLine(body.left() + 1, body.top() + 1, body.right() - 1, body.top() + 1);
    p.drawLine(body.left() + 1, body.top() + 1, body.left() + 1, body.bottom() - 1);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x70, 0x70, 0x70));
    p.drawEllipse(QPointF(body.left() + 4.5, body.top() + 4.5), 1.6, 1.6);
    p.restore();
}

void TestPoint(QPainter& p, QPoint c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Half a pixel moves the centre to the middle of pixel c. The ring with its pen then reaches
    // 5.5 px each way and covers 11 whole pixels, c - 5 to c + 5.
    const QPointF cc(c.x() + 0.5, c.y() + 0.5);
    p.setPen(QPen(QColor::fromRgba(Outline), 1.0));
    p.setBrush(QColor::fromRgba(Pad));
    p.drawEllipse(cc, 5.0, 5.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(PadHole));
    p.drawEllipse(cc, 2.2, 2.2);
    p.restore();
}

void Oscillator(QPainter& p, const QRect& r, const QString& marking) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor::fromRgba(CanMetal).lighter(120));
    g.setColorAt(1, QColor::fromRgba(CanShade));
    p.setBrush(g);
    p.setPen(QPen(QColor::fromRgba(Outline), 1.0));
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    p.drawEllipse(QPointF(r.left() + 3.5, r.bottom() - 2.5), 1.2, 1.2);
    p.restore();
    const int w = PixelTextWidth(marking);
    // The marking is centred by its pixel width but not clipped, so it has to be short enough for
    // the can. For a width of 40 and two characters it starts at (40 - 11) / 2 + 1 = 15.
    PixelText(p, QPoint(r.x() + (r.width() - w) / 2 + 1, r.y() + (r.height() - 7) / 2), marking, 0xFF303030);
}

void Transformer(QPainter& p, const QRect& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const int n = 3;
    // Dividing by n + 1 spaces the pins evenly with a full step at both ends: a width of 40 puts
    // them around 10, 20 and 30. They reach two rows above and below r, which the caller must
    // leave free.
    const int step = r.width() / (n + 1);
    for (int i = 1; i <= n; ++i) {
        p.fillRect(r.left() + i * step - 1, r.top() - 2, 2, 2, QColor::fromRgba(PinMetal));
        p.fillRect(r.left() + i * step - 1, r.bottom() + 1, 2, 2, QColor::fromRgba(PinMetal));
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(QColor(0x30, 0x30, 0x34));
    p.setPen(QPen(QColor::fromRgba(Outline), 1.0));
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    // The core seen through the top: a copper ring with a few turns.
    const QPointF c(r.x() + r.width() / 2.0, r.y() + r.height() / 2.0);
    const double rx = r.width() * 0.30, ry = r.height() * 0.30;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xC0, 0x70, 0x30), 3.0));
    p.drawEllipse(c, rx, ry);
    p.setPen(QPen(QColor(0xF0, 0xB0, 0x60), 1.0));
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        // Each turn spans 2 px to either side of the ring's middle line, while the ring's pen
        // covers only 1.5, so the turns stick out slightly and read as wire wound around it.
        const QPointF in(c.x() + (rx - 2) * std::cos(a), c.y() + (ry - 2) * std::sin(a));
        const QPointF out(c.x() + (rx + 2) * std::cos(a), c.y() + (ry + 2) * std::sin(a));
        p.drawLine(in, out);
    }
    p.restore();
}

void CoiledCable(QPainter& p, QPoint from, QPoint to, int x) {
    QPainterPath path;
    path.moveTo(from);
    // The 10 px at each end are for the rounded corners. The coil gets what remains, so to has to
    // lie more than 20 px below from for it to run downwards.
    const double top = from.y() + 10, bottom = to.y() - 10;
    path.lineTo(x + 14, from.y());
    path.quadTo(x, from.y(), x, top);
    // The coil: loops of 7 px pitch across a band 16 px wide.
    const double pitch = 7.0, ax = 8.0, ay = 4.0;
    // Rounded down, so the loops stretch slightly to fill the height: 75 px give 10 loops of 7.5
    // px. At least one is kept because the next line divides by the count.
    const int loops = std::max(1, static_cast<int>((bottom - top) / pitch));
    // Descent per radian, chosen so that the full number of turns covers exactly top to bottom.
    const double k = (bottom - top) / (loops * 2 * std::numbers::pi);
    const int steps = loops * 24;
    for (int i = 1; i <= steps; ++i) {
        const double t = i * 2 * std::numbers::pi / 24;
        // At the last step the sine is 0 and the cosine 1, so the coil ends at (x, bottom), where
        // the lower corner begins. The curve loops back over itself because ay is larger than k,
        // about 1.1 at a 7 px pitch; with a smaller ay it would flatten into a wave.
        path.lineTo(x + ax * std::sin(t), top + k * t + ay * (1 - std::cos(t)));
    }
    path.quadTo(x, to.y(), x + 14, to.y());
    path.lineTo(to);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgba(CableEdge), 5.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    // The whole path is stroked twice, wide in the edge colour and then narrower in the sheath
    // colour, leaving a 1 px border. Stroking it loop by loop would draw edges across the
    // crossings.
    p.drawPath(path);
    p.setPen(QPen(QColor::fromRgba(CableSheath), 3.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

}  // namespace ovr::art

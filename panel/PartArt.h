// The drawing style of the board pictures: one palette, one set of pens and
// a handful of primitives that draw a board component into a rectangle of a
// QPainter. The board panel's pictures and the connection diagrams are both
// drawn from these, so the two read as one set of boards.
//
// Conventions of every primitive:
// - Coordinates are whole pixels; a primitive draws only inside its
//   rectangle and leaves the pixels it does not cover as they were (draw
//   the background first, e.g. with Fill()).
// - Rectilinear shapes are drawn without antialiasing (sharp at 1:1), round
//   shapes with it; the painter's state is restored on return.
// - "Up" on a lever means set (on).
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

namespace ovr::art {

// ---- Palette --------------------------------------------------------------
// Board and panel.
inline constexpr QRgb BoardGreen = 0xFF008000;     // the board (&H8000)
inline constexpr QRgb PanelGrey = 0xFFC0C0C0;      // the window behind the boards
inline constexpr QRgb Silk = 0xFFFFFFFF;           // silkscreen print
inline constexpr QRgb Trace = 0xFF3CA03C;          // copper under solder mask
inline constexpr QRgb Pad = 0xFFD8D8D0;            // tinned pad
inline constexpr QRgb PadHole = 0xFF303030;
inline constexpr QRgb Outline = 0xFF101010;        // outline of every component
// Packages and metal.
inline constexpr QRgb PackageBody = 0xFF262626;
inline constexpr QRgb PackageTop = 0xFF3A3A3A;     // the lit upper edge of a body
inline constexpr QRgb PinMetal = 0xFFC8C8C0;
inline constexpr QRgb CanMetal = 0xFFB8BCC0;
inline constexpr QRgb CanShade = 0xFF7C8084;
// Switches.
inline constexpr QRgb DipBody = 0xFF2050B8;        // DIP and slide switch housing
inline constexpr QRgb DipSlot = 0xFF0A0A14;
inline constexpr QRgb DipLever = 0xFFF4F4F4;
inline constexpr QRgb DipLeverShade = 0xFFA8A8A8;
inline constexpr QRgb RotaryBody = 0xFF1C1C28;
inline constexpr QRgb RotaryDial = 0xFFEADFB8;
inline constexpr QRgb RotaryArrow = 0xFF000000;
inline constexpr QRgb RotaryTick = 0xFF8C8C96;
inline constexpr QRgb ButtonCap = 0xFFD02020;
inline constexpr QRgb ButtonCapDown = 0xFF701010;
// Lamps: lit colours; a dark lamp is drawn from the same hue, dimmed.
inline constexpr QRgb LampGreen = 0xFF40FF40;
inline constexpr QRgb LampRed = 0xFFFF2828;
inline constexpr QRgb LampOrange = 0xFFFF9A10;
inline constexpr QRgb LampYellow = 0xFFFFF020;
// Cable, plugs, noise, interrupts.
inline constexpr QRgb CableSheath = 0xFFE8E4D0;
inline constexpr QRgb CableEdge = 0xFF707068;
inline constexpr QRgb PlugBody = 0xFFD4E4EC;
inline constexpr QRgb PlugContact = 0xFFD8B040;
inline constexpr QRgb SocketBody = 0xFFB4B4B4;
inline constexpr QRgb SocketMouth = 0xFF141414;
inline constexpr QRgb BoltIdle = 0xFF8A8A8A;
inline constexpr QRgb BoltActive = 0xFFFFE400;
inline constexpr QRgb IntArrow = 0xFFFFE000;
inline constexpr QRgb ResistorBody = 0xFFD8C08C;

enum class LampColour { Green, Red, Orange, Yellow };
QRgb LampRgb(LampColour c);

// ---- Canvas ---------------------------------------------------------------
// A picture of the given size filled with one colour (0 = transparent).
QImage Canvas(int width, int height, QRgb fill);
void Fill(QPainter& p, const QRect& r, QRgb colour);

// ---- Pixel text -----------------------------------------------------------
// A 5 x 7 pixel face for markings on components (digits 0-9, A-Z, ':', '-',
// '.', blank); each character takes 6 pixels across. Other characters are
// drawn as blanks.
int PixelTextWidth(const QString& text);
void PixelText(QPainter& p, QPoint topLeft, const QString& text, QRgb colour);

// ---- Primitives -----------------------------------------------------------
// A round lamp (LED) centred in r, its diameter the smaller side of r less
// 2. Lit: the colour with a halo and a highlight; dark: a dim lens of the
// same hue with a grey rim.
void Lamp(QPainter& p, const QRect& r, LampColour colour, bool lit);

// An n-lever DIP switch filling r: a housing with n slots side by side,
// lever 0 the leftmost. Lever i is up (set) when bit (n - 1 - i) of bits is
// set, so the leftmost lever carries the highest bit.
void Dip(QPainter& p, const QRect& r, int levers, unsigned bits);

// A 16-position rotary switch: a square body filling r (its side the
// smaller side of r) with a dial whose arrow points at digit 0..15: digit 0
// straight down, each further digit 22.5 degrees clockwise (4 left, 8 up,
// 12 right). Sixteen ticks ring the dial, the tick of 0 brighter.
void Rotary(QPainter& p, const QRect& r, int digit);

// A tactile push button centred in r: a metal body with a round cap,
// raised or pressed in.
void PushButton(QPainter& p, const QRect& r, bool pressed);

// A modular cable plug in r, its cable coming in at the left edge, level with
// the middle of r. Inserted: the plug's nose reaches the right edge of r;
// pulled out: the plug stands off to the left, a gap before the right edge.
void Plug(QPainter& p, const QRect& r, bool inserted);

// A modular jack socket filling r, its mouth on the left side.
void Socket(QPainter& p, const QRect& r);

// A terminating resistor footprint in r (vertical): fitted shows the
// resistor with its colour bands between two pads; bare shows the empty
// pads with the footprint's silkscreen outline.
void Terminator(QPainter& p, const QRect& r, bool fitted);

// The noise button: a square button face filling r with a lightning bolt;
// idle is raised and grey, active pressed in with a yellow bolt.
void Bolt(QPainter& p, const QRect& r, bool active);

// Three interrupt lines (INT2 top, INT1 middle, INT0 bottom) crossing r from
// left to right, each a trace between two pads, or while active a yellow
// arrow pointing right. lines: bit 2 INT2, bit 1 INT1, bit 0 INT0. Nothing
// else is drawn, so what lies beneath stays visible.
void IntConnector(QPainter& p, const QRect& r, int lines);
// Where IntConnector centres line k (0 INT0, 1 INT1, 2 INT2) within r.
int IntLineY(const QRect& r, int line);

// An integrated-circuit package: the body rectangle with pins of the given
// length on each side (counts per side; 0 for none), spread evenly along
// the side at the given pitch, a pin-1 dot at the body's top-left corner.
struct Pins {
    int top = 0, right = 0, bottom = 0, left = 0;
};
void Package(QPainter& p, const QRect& body, Pins pins, int pinLength, int pitch);

// A test point: a tinned ring of radius 5 around a hole, centred at c.
void TestPoint(QPainter& p, QPoint c);

// A crystal oscillator can filling r, marked with its frequency text.
void Oscillator(QPainter& p, const QRect& r, const QString& marking);

// A pulse transformer module filling r: a dark case showing its winding.
void Transformer(QPainter& p, const QRect& r);

// A coiled cable from `from` to `to` (the two ends, level left-right runs):
// both ends run left to column x, then a coil runs down column x.
void CoiledCable(QPainter& p, QPoint from, QPoint to, int x);

}  // namespace ovr::art

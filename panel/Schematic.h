// A small schematic kit for the connection diagrams: chip boxes with pin
// names, pins, wires and buses, labelled nets, power and ground, straps,
// resistors, LEDs, notes and tables, drawn on a light sheet in the board
// pictures' palette (PartArt). The board components that the panel shows
// (switches, lamps, oscillator, push button, jacks) are drawn with the
// panel's own primitives, so a part looks the same in both places.
//
// Every element is also recorded as an Item (kind, name, place), so what a
// drawing shows can be checked without looking at its pixels.
//
// Pin and net-label names that begin with '/' are active low: they are drawn
// with a bar over the name instead of the slash (the record keeps the
// slash); other text shows the slash as it is.
//
// A note's paragraphs are broken into lines that fit its card: a line ends
// at the last '|' (a place where a line may break; not drawn) that still
// fits, or, where a paragraph has no such place, at the last character that
// fits.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

#include "PartArt.h"

namespace ovr::sch {

// ---- Palette ----------------------------------------------------------------
inline constexpr QRgb Paper = 0xFFFCFCF7;
inline constexpr QRgb Ink = 0xFF1C1C1C;            // wires, outlines, body text
inline constexpr QRgb NetBlue = 0xFF0D3F9A;        // net names
inline constexpr QRgb Muted = 0xFF5A5A5A;          // secondary text
inline constexpr QRgb PowerRed = 0xFFB01818;       // VCC
inline constexpr QRgb NoteFill = 0xFFFFF7D6;
inline constexpr QRgb NoteEdge = 0xFFB89A3C;
inline constexpr QRgb HeadFill = 0xFFE4E8EE;       // table heads
inline constexpr QRgb NetworkTint = 0xFFE9F3E9;    // the cable side
inline constexpr QRgb HostTint = 0xFFE8EEF8;       // the host CPU side
inline constexpr QRgb BoardTint = 0xFFF2F0E8;      // switches and lamps
inline constexpr QRgb AccentTint = 0xFFFBE9E2;     // a setting that differs per picture
inline constexpr QRgb MarkFill = 0xFFFFD98A;       // the chosen row of a table

enum class Side { Left, Right, Top, Bottom };

// What was drawn, for checks.
enum class Kind {
    Text,    // any text; name = the text; owner = the note it stands in, if any
    Chip,    // a component box; name = its title
    Pin,     // a pin of a box; name = pin name, rect = where the name is, owner = box title
    Link,    // a signal carried between the network chip and the host or a device; name = signal
    Strap,   // an input tied to a level; name = pin, value = 1 high / 0 low
    Label,   // a net label; name = net
    Note,    // a note; name = its title and paragraphs joined by '\n'; owner = its id
             // ("note<n>"), which the Text items of its lines carry too
    Device,  // a pin's device on the IO side; name = "P<n>", value = 1 output lamp / 0 input switch
    Part,    // a board component drawn with the panel's primitives; name = what it is;
             // value = a switch's setting where the drawing gives one (a DIP's levers
             // as bits, the leftmost lever the highest), else 0
    Mark,    // the tinted row of a table; name = its cells joined by ' ', owner = the head's first cell
};

struct Item {
    Kind kind;
    QString name;
    QRect rect;
    int value = 0;
    QString owner;
};

// Text faces: the fixed-pitch Gothic for pin and net names and tables, the
// proportional Gothic for titles and notes.
enum class Face { Fixed, Prop };
QFont SheetFont(int pixelHeight, Face face = Face::Prop, bool bold = false);

class Sheet {
public:
    // Paints on `image`, which the sheet first fills with Paper when asked.
    explicit Sheet(QImage& image, bool fillPaper = true);
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    QPainter& painter() { return p_; }
    const std::vector<Item>& items() const { return items_; }
    // Ends the painting and hands over the record.
    std::vector<Item> finish();
    void record(Kind kind, const QString& name, const QRect& rect, int value = 0, const QString& owner = {});
    // Moves the places of the items recorded from index `first` on (for a
    // part drawn with the painter translated).
    void moveItems(std::size_t first, QPoint by);

    // ---- Text -------------------------------------------------------------
    // Text placed by `align` relative to `anchor` (left / right / centre;
    // top / bottom / middle). Returns the rectangle it took.
    QRect text(QPoint anchor, const QString& s, int px, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop,
               QRgb colour = Ink, Face face = Face::Prop, bool bold = false);
    int textWidth(const QString& s, int px, Face face = Face::Prop, bool bold = false) const;
    // Lines from topLeft down, `step` pixels apart.
    QRect lines(QPoint topLeft, const QStringList& ls, int px, int step, QRgb colour = Ink, Face face = Face::Prop);

    // ---- Areas, notes, tables ---------------------------------------------
    // A tinted zone with a caption at its top left.
    void zone(const QRect& r, const QString& caption, QRgb tint);
    // A note: a pale card with an optional bold title and paragraphs of
    // text, each broken into lines that fit the card (see above).
    void note(const QRect& r, const QString& title, const QStringList& paragraphs, int px = 12, int step = 16);
    // The height a note `width` wide needs for its title and paragraphs.
    int noteHeight(int width, const QString& title, const QStringList& paragraphs, int px = 12,
                   int step = 16) const;
    // A paragraph broken into lines of at most `width` pixels (the '|'
    // marks dropped).
    QStringList wrap(const QString& paragraph, int width, int px, Face face = Face::Prop, bool bold = false) const;
    // A table with a shaded head row; columns are centred; row `mark`
    // (1 = the first row under the head) is tinted. Returns its rect.
    QRect table(QPoint topLeft, const std::vector<int>& colWidths, const std::vector<QStringList>& rows,
                int rowHeight = 18, int px = 12, int mark = -1);

    // ---- Boxes and pins -----------------------------------------------------
    // A component box drawn as a dark package with its title (and a second
    // line under it) centred, near the top or from `titleTop` down.
    void chip(const QRect& body, const QString& title, const QString& subtitle = {}, int titlePx = 16,
              int titleTop = -1);
    // A pin on a side of `body` at `at` (y on the left and right, x on top
    // and bottom): a stub `length` long outwards, the name inside the box.
    // A bus pin draws a thick stub. Returns the stub's outer end.
    QPoint pin(const QRect& body, Side side, int at, const QString& name, const QString& owner, int length = 14,
               bool bus = false);

    // ---- Wiring -------------------------------------------------------------
    void wire(const std::vector<QPoint>& path);
    // A bus: a thick line; with width > 0 a slash mark and the line count
    // near the first segment's middle.
    void bus(const std::vector<QPoint>& path, int width = 0);
    void dot(QPoint at);
    // A net label at the end of a wire: the name in a flag pointing along
    // `towards` (the flag starts at `end` and extends that way).
    QRect netLabel(QPoint end, const QString& name, Side towards, int px = 12);
    // A connection between the chip and the host or a device, recorded.
    void link(const QString& signal, const std::vector<QPoint>& path, bool isBus = false, int width = 0);

    // ---- Power and passive parts -------------------------------------------
    // VCC: a bar across the line's end at `at` with the text beyond it; the
    // line runs up to it (Top), or along a row to its right or left end.
    // Ground: the three bars below.
    // Returns where the name went.
    QRect vcc(QPoint at, Side towards = Side::Top);
    void ground(QPoint at);
    // A resistor box between two points on a horizontal or vertical line;
    // the leads are drawn up to the points.
    void resistor(QPoint a, QPoint b, const QString& label = {});
    // An LED between two points (current from a to b), its body filled with
    // the lamp's colour, the two light arrows beside it.
    void led(QPoint a, QPoint b, art::LampColour colour);
    // `pin`'s end tied high (to VCC) or low (to ground), running `run`
    // pixels along `towards` first, with the level "H" or "L" beyond the
    // symbol.
    void strap(QPoint end, Side towards, bool high, const QString& name, int run = 18);
    // A test point ring at `at` with its name.
    void testPoint(QPoint at, const QString& name, Side nameSide = Side::Right);

private:
    // A name starting with '/' gets the bar only where allowBar (pins and
    // net labels); plain text shows the slash.
    void drawName(QPoint anchor, const QString& s, int px, Qt::Alignment align, QRgb colour, Face face, bool bold,
                  QRect* took, bool allowBar = false);

    QPainter p_;
    std::vector<Item> items_;
    int notes_ = 0;
};

}  // namespace ovr::sch

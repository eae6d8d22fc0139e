/*
 * Draws schematic sheets into a QImage: tinted areas, notes, tables, chips with pins, wiring and
 * small parts. A Sheet keeps one painter open on the image from its constructor until finish() or
 * the destructor, and many of its calls also record an Item with the kind, name and rectangle of
 * what they drew, which finish() hands over. Text is printed by drawName(), which takes fonts,
 * widths and laid-out glyphs from a cache shared by all sheets. Symbols that change the painter's
 * settings restore them before they print their names.
 */
#include "Schematic.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainterPath>
#include <QPolygonF>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "Fonts.h"

namespace ovr::sch {

namespace {

// The pen width of a bus in pixels: one pixel on either side of the path, the same three rows that
// the metal of a bus pin fills in pin().
constexpr int BusPen = 3;

// A face at a pixel height, with the widths and laid-out glyphs of the
// texts drawn in it: the pictures are drawn again at every switch, and
// their few hundred texts are laid out once for the program.
struct FontEntry {
    QFont font;
    QFontMetrics metrics;
    // Both tables are keyed by the text as shown, without the slash of an active-low name. They
    // are mutable so that a const entry can fill them on first use.
    mutable QHash<QString, int> widths;
    mutable QHash<QString, QStaticText> laidOut;

    int width(const QString& s) const {
        auto it = widths.constFind(s);
        if (it == widths.cend()) it = widths.insert(s, metrics.horizontalAdvance(s));
        return *it;
    }
    // The reference points into the hash, and a later insert may move its entries, so use it
    // before asking for another layout.
    const QStaticText& layout(const QString& s) const {
        auto it = laidOut.constFind(s);
        if (it == laidOut.cend()) {
            QStaticText t(s);
            t.setTextFormat(Qt::PlainText);
            t.prepare(QTransform(), font);
            it = laidOut.insert(s, t);
        }
        return *it;
    }
};

// Each mix of height, face and weight gets one entry, made on first use and kept until the program
// ends. A std::map does not move its entries when it grows, so references returned earlier stay
// valid. Nothing locks the cache, so drawing and measuring have to stay on one thread.
const FontEntry& Entry(int px, Face face, bool bold) {
    static std::map<std::tuple<int, int, bool>, FontEntry> cache;
    const auto key = std::make_tuple(px, static_cast<int>(face), bold);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFont f = VbFont(face == Face::Fixed ? MsGothic : MsPGothic, 0, bold);
        // The pixel height replaces the size given to VbFont. It has to be set before the
        // QFontMetrics below is made, or the cached widths would belong to another size.
        f.setPixelSize(px);
        f.setHintingPreference(QFont::PreferFullHinting);
        it = cache.emplace(key, FontEntry{f, QFontMetrics(f), {}, {}}).first;
    }
    return it->second;
}

// A leading slash marks an active-low name: "/WR" is shown as "WR" with a bar above it. A lone "/"
// has nothing to put a bar over and stays ordinary text.
bool ActiveLow(const QString& s) { return s.size() > 1 && s.front() == QLatin1Char('/'); }

// fromRgba keeps the alpha of the value; the QColor constructor that takes a QRgb would make it
// opaque.
QColor C(QRgb c) { return QColor::fromRgba(c); }

}  // namespace

QFont SheetFont(int pixelHeight, Face face, bool bold) { return Entry(pixelHeight, face, bold).font; }

// The painter works on the caller's image, which must outlive it. Without fillPaper the image
// keeps its pixels, so the sheet is drawn over what is already there.
Sheet::Sheet(QImage& image, bool fillPaper) : p_(&image) {
    if (fillPaper) p_.fillRect(image.rect(), C(Paper));
    p_.setRenderHint(QPainter::TextAntialiasing, true);
}

Sheet::~Sheet() {
    if (p_.isActive()) p_.end();
}

// Ends the painter first, so that the image is free for other use, then moves the items out. It
// has to be the last call on a sheet: nothing can be drawn after it and the list is gone.
std::vector<Item> Sheet::finish() {
    if (p_.isActive()) p_.end();
    return std::move(items_);
}

// What value and owner hold depends on the kind. The value is 1 for a bus pin or a high strap,
// otherwise 0. The owner is the pin's owner, a chip's subtitle, the id shared by a note and its
// lines, or the first heading of a table with a marked row.
void Sheet::record(Kind kind, const QString& name, const QRect& rect, int value, const QString& owner) {
    items_.push_back(Item{kind, name, rect, value, owner});
}

// Shifts only the recorded rectangles, from index first to the end; pixels already drawn stay
// where they are.
void Sheet::moveItems(std::size_t first, QPoint by) {
    for (std::size_t i = first; i < items_.size(); ++i) items_[i].rect.translate(by);
}

// ---- Text ---------------------------------------------------------------------

int Sheet::textWidth(const QString& s, int px, Face face, bool bold) const {
    // This agrees with drawName() when allowBar is set. Without it the slash is printed too and
    // takes room that is not counted here.
    const QString shown = ActiveLow(s) ? s.mid(1) : s;  // as a name shows it
    return Entry(px, face, bold).width(shown);
}

void Sheet::drawName(QPoint anchor, const QString& s, int px, Qt::Alignment align, QRgb colour, Face face,
                     bool bold, QRect* took, bool allowBar) {
    // The alignment says which point of the text box the anchor is; with no flag it is the top
    // left corner. A text 30 px wide and 12 px high, centred both ways on (100, 50), gets its box
    // at (85, 44).
    const FontEntry& e = Entry(px, face, bold);
    const bool bar = allowBar && ActiveLow(s);
    const QString shown = bar ? s.mid(1) : s;
    const int w = e.width(shown);
    // The box of the text is the pixel height asked for; the baseline sits
    // at its ascent, scaled to that height.
    const int h = px;
    int x = anchor.x();
    if (align & Qt::AlignRight) x -= w;
    else if (align & Qt::AlignHCenter) x -= w / 2;
    int y = anchor.y();
    if (align & Qt::AlignBottom) y -= h;
    else if (align & Qt::AlignVCenter) y -= h / 2;
    // At 12 px this is 10.56, rounded to 11, so the baseline lies 11 px below the top of the box
    // whatever ascent the font itself reports.
    const int ascent = std::min(h, static_cast<int>(std::lround(h * 0.88)));
    p_.setFont(e.font);
    p_.setPen(C(colour));
    // A laid-out text is placed by its top, the font's ascent above its
    // baseline.
    p_.drawStaticText(QPointF(x, y + ascent - e.metrics.ascent()), e.layout(shown));
    // The bar takes the top pixel row of the text box, in the pen colour set above. Smoothing is
    // off so that it stays one sharp row; both ends are included, hence w - 1.
    if (bar) {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.drawLine(x, y, x + w - 1, y);
        p_.restore();
    }
    if (took) *took = QRect(x, y, w, h);
}

// Prints the string as it stands, a leading slash included, and records it. Symbols call
// drawName() directly instead, so that their names do not turn up as separate Text items.
QRect Sheet::text(QPoint anchor, const QString& s, int px, Qt::Alignment align, QRgb colour, Face face, bool bold) {
    QRect r;
    drawName(anchor, s, px, align, colour, face, bold, &r, false);
    record(Kind::Text, s, r);
    return r;
}

QRect Sheet::lines(QPoint topLeft, const QStringList& ls, int px, int step, QRgb colour, Face face) {
    // A QRect of zero width and height is null and adds nothing to a union, so the result is the
    // union of the lines' boxes alone. An empty list returns this null rectangle.
    QRect all(topLeft, QSize(0, 0));
    int y = topLeft.y();
    for (const QString& l : ls) {
        all |= text(QPoint(topLeft.x(), y), l, px, Qt::AlignLeft | Qt::AlignTop, colour, face);
        y += step;
    }
    return all;
}

// ---- Areas, notes, tables -------------------------------------------------------

void Sheet::zone(const QRect& r, const QString& caption, QRgb tint) {
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, true);
    p_.setPen(QPen(C(tint).darker(118), 1.0));
    p_.setBrush(C(tint));
    // The half-pixel inset puts the middle of the 1 px smoothed outline on pixel centres, so the
    // edge stays sharp and inside r.
    p_.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p_.restore();
    if (!caption.isEmpty())
        text(r.topLeft() + QPoint(8, 5), caption, 12, Qt::AlignLeft | Qt::AlignTop, Muted, Face::Prop, true);
}

namespace {

// A note's text starts 7 px in from the card's left edge and keeps as far
// from its right edge; the first line 5 px below the top.
constexpr int NoteInset = 7;
constexpr int NoteTop = 5;
constexpr int NoteBottom = 7;

// Takes off plain spaces only; QString::trimmed() would also remove tabs and other white space.
void TrimSpaces(QString& s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    while (s.startsWith(QLatin1Char(' '))) s.remove(0, 1);
}

}  // namespace

// A "|" in the paragraph marks a place where a line may break and is never printed. Pieces are
// added to the line while they fit. With room for five equal characters, "ab |cd |ef" gives "ab
// cd" and "ef": the space after "cd" is not counted and is cut when the line ends.
QStringList Sheet::wrap(const QString& paragraph, int width, int px, Face face, bool bold) const {
    const FontEntry& e = Entry(px, face, bold);
    auto fits = [&](QString t) {
        TrimSpaces(t);
        return e.width(t) <= width;
    };
    QStringList out;
    QString line;
    auto end = [&] {
        TrimSpaces(line);
        out << line;
        line.clear();
    };
    for (const QString& piece : paragraph.split(QLatin1Char('|'))) {
        if (fits(line + piece)) {
            line += piece;
            continue;
        }
        if (!line.isEmpty()) end();
        // A piece too long by itself ends its lines at the last character
        // that fits.
        QString rest = piece;
        // With 6 px characters and a width of 24, a piece of ten is cut into 4 and 4, and the last
        // 2 stay in line for the next piece to join. At least one character is taken each time,
        // and a single character wider than the width is let through, so the loop always ends.
        while (!fits(rest) && rest.size() > 1) {
            qsizetype n = rest.size() - 1;
            while (n > 1 && !fits(rest.left(n))) --n;
            line = rest.left(n);
            end();
            rest = rest.mid(n);
        }
        line = rest;
    }
    // An empty paragraph still gives one empty line, so it shows as a blank row in a note.
    if (!line.isEmpty() || out.isEmpty()) end();
    return out;
}

// Follows the layout of note() and has to change with it: same inset, same wrapping, same extra
// pixel under the title. The last line counts its pixel height, not a full step. A title and three
// lines at px 12 and step 15 need 5 + 16 + 30 + 12 + 7 = 70 px.
int Sheet::noteHeight(int width, const QString& title, const QStringList& paragraphs, int px, int step) const {
    qsizetype n = 0;
    for (const QString& para : paragraphs) n += wrap(para, width - 2 * NoteInset, px).size();
    const int titleRows = title.isEmpty() ? 0 : step + 1;
    return NoteTop + titleRows + static_cast<int>(std::max<qsizetype>(n - 1, 0)) * step + px + NoteBottom;
}

// Nothing here checks that the text fits the card; noteHeight() with the same width, texts, px and
// step gives the height r needs.
void Sheet::note(const QRect& r, const QString& title, const QStringList& paragraphs, int px, int step) {
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, true);
    p_.setPen(QPen(C(NoteEdge), 1.0));
    p_.setBrush(C(NoteFill));
    p_.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p_.restore();
    // Numbered from 1 on each sheet. The title, the lines and the card carry the same id as owner,
    // which ties the lines to their note.
    const QString id = QStringLiteral("note%1").arg(++notes_);
    const int x = r.left() + NoteInset;
    int y = r.top() + NoteTop;
    QRect took;
    if (!title.isEmpty()) {
        drawName(QPoint(x, y), title, px, Qt::AlignLeft | Qt::AlignTop, Ink, Face::Prop, true, &took);
        record(Kind::Text, title, took, 0, id);
        y += step + 1;
    }
    QStringList all;
    if (!title.isEmpty()) all << title;
    for (const QString& para : paragraphs) {
        for (const QString& line : wrap(para, r.width() - 2 * NoteInset, px)) {
            drawName(QPoint(x, y), line, px, Qt::AlignLeft | Qt::AlignTop, Ink, Face::Prop, false, &took);
            record(Kind::Text, line, took, 0, id);
            y += step;
        }
        // The recorded text keeps each paragraph whole, without break marks, so a phrase can be
        // found in it even where the drawn lines split it.
        all << QString(para).remove(QLatin1Char('|'));
    }
    record(Kind::Note, all.join(QLatin1Char('\n')), r, 0, id);
}

QRect Sheet::table(QPoint topLeft, const std::vector<int>& colWidths, const std::vector<QStringList>& rows,
                   int rowHeight, int px, int mark) {
    int w = 0;
    for (int c : colWidths) w += c;
    // The extra pixel holds the closing line at the right and bottom: columns of 40 and 60 with
    // three rows of 16 take 101 by 49. The frame is drawn one pixel smaller because a 1 px
    // drawRect() covers one pixel more than its size.
    const QRect all(topLeft, QSize(w + 1, rowHeight * static_cast<int>(rows.size()) + 1));
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.fillRect(all, Qt::white);
    p_.fillRect(QRect(topLeft, QSize(w, rowHeight)), C(HeadFill));
    // Row 0 is the heading, so a mark of 0 or less, or one past the last row, marks nothing. The
    // fill comes before the grid, which would otherwise be painted over.
    if (mark > 0 && mark < static_cast<int>(rows.size()))
        p_.fillRect(QRect(topLeft + QPoint(0, mark * rowHeight), QSize(w, rowHeight)), C(MarkFill));
    p_.setPen(C(Ink));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(all.adjusted(0, 0, -1, -1));
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const int y = topLeft.y() + static_cast<int>(r) * rowHeight;
        p_.setPen(r == 1 ? C(Ink) : C(0xFFB8B8B8));
        p_.drawLine(topLeft.x(), y, topLeft.x() + w, y);
    }
    int x = topLeft.x();
    p_.setPen(C(0xFFB8B8B8));
    for (std::size_t c = 0; c + 1 < colWidths.size(); ++c) {
        x += colWidths[c];
        p_.drawLine(x, topLeft.y(), x, all.bottom());
    }
    p_.restore();
    // The marked row is recorded as one string, its cells joined by spaces, with the first heading
    // cell as owner.
    if (mark > 0 && mark < static_cast<int>(rows.size()))
        record(Kind::Mark, rows[static_cast<std::size_t>(mark)].join(QLatin1Char(' ')),
               QRect(topLeft + QPoint(0, mark * rowHeight), QSize(w, rowHeight)), 0,
               rows[0].isEmpty() ? QString() : rows[0][0]);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int cx = topLeft.x();
        const int cy = topLeft.y() + static_cast<int>(r) * rowHeight + rowHeight / 2 + 1;
        // A row shorter than colWidths leaves its last cells blank, and cells beyond the columns
        // are not drawn.
        for (std::size_t c = 0; c < colWidths.size() && c < static_cast<std::size_t>(rows[r].size()); ++c) {
            text(QPoint(cx + colWidths[c] / 2, cy), rows[r][static_cast<qsizetype>(c)], px,
                 Qt::AlignHCenter | Qt::AlignVCenter, Ink, Face::Prop, r == 0);
            cx += colWidths[c];
        }
    }
    return all;
}

// ---- Boxes and pins --------------------------------------------------------------

void Sheet::chip(const QRect& body, const QString& title, const QString& subtitle, int titlePx, int titleTop) {
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.fillRect(body, C(art::PackageBody));
    p_.setPen(C(art::Outline));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(body.adjusted(0, 0, -1, -1));
    p_.setPen(C(art::PackageTop));
    p_.drawLine(body.left() + 1, body.top() + 1, body.right() - 1, body.top() + 1);
    p_.drawLine(body.left() + 1, body.top() + 1, body.left() + 1, body.bottom() - 1);
    // The pin-1 mark, where the title leaves room for it.
    const int titleW = textWidth(title, titlePx, Face::Prop, true);
    // The title is centred, so 28 spare pixels leave 14 on each side, clear of the mark, which
    // ends about 9 px from the edge. A title of 52 px therefore needs a body 80 px wide, unless it
    // starts at least 14 px below the top.
    if (body.width() >= titleW + 28 || titleTop >= body.top() + 14) {
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setPen(Qt::NoPen);
        p_.setBrush(QColor(0x70, 0x70, 0x70));
        p_.drawEllipse(QPointF(body.left() + 6.5, body.top() + 6.5), 2.2, 2.2);
    }
    p_.restore();
    QRect r;
    // A negative titleTop asks for the usual place, 6 px below the top edge.
    drawName(QPoint(body.center().x() + 1, titleTop >= 0 ? titleTop : body.top() + 6), title, titlePx, Qt::AlignHCenter | Qt::AlignTop,
             art::Silk, Face::Prop, true, &r);
    if (!subtitle.isEmpty())
        drawName(QPoint(body.center().x() + 1, r.bottom() + 4), subtitle, 12, Qt::AlignHCenter | Qt::AlignTop,
                 0xFFC8C8C8, Face::Prop, false, nullptr);
    record(Kind::Chip, title, body, 0, subtitle);
}

QPoint Sheet::pin(const QRect& body, Side side, int at, const QString& name, const QString& owner, int length,
                  bool bus) {
    // The side decides what "at" means: a y for the left and right, an x for the top and bottom.
    // The stub runs from in, just outside the body, to out, which is returned as the point where
    // wiring joins.
    QPoint in, out;
    QPoint nameAt;
    Qt::Alignment align;
    switch (side) {
    case Side::Left:
        in = QPoint(body.left() - 1, at);
        // With body.left() at 100 and a length of 10 the stub covers x 99 to 90, ten pixels with
        // both ends included.
        out = QPoint(body.left() - length, at);
        nameAt = QPoint(body.left() + 5, at);
        align = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    case Side::Right:
        in = QPoint(body.right() + 1, at);
        out = QPoint(body.right() + length, at);
        nameAt = QPoint(body.right() - 4, at);
        align = Qt::AlignRight | Qt::AlignVCenter;
        break;
    case Side::Top:
        in = QPoint(at, body.top() - 1);
        out = QPoint(at, body.top() - length);
        nameAt = QPoint(at, body.top() + 4);
        align = Qt::AlignHCenter | Qt::AlignTop;
        break;
    // Sharing this branch with default means the points and the alignment are set whatever value
    // comes in.
    case Side::Bottom:
    default:
        in = QPoint(at, body.bottom() + 1);
        out = QPoint(at, body.bottom() + length);
        nameAt = QPoint(at, body.bottom() - 3);
        align = Qt::AlignHCenter | Qt::AlignBottom;
        break;
    }
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, false);
    if (bus) {
        // A bus stub is three rows of metal with an ink line on each side, five in all. min and
        // max order the corners, since out lies before in on the left and top.
        const bool horizontal = side == Side::Left || side == Side::Right;
        const QRect stub = horizontal ? QRect(QPoint(std::min(in.x(), out.x()), at - 1),
                                              QPoint(std::max(in.x(), out.x()), at + 1))
                                      : QRect(QPoint(at - 1, std::min(in.y(), out.y())),
                                              QPoint(at + 1, std::max(in.y(), out.y())));
        p_.fillRect(stub, C(art::PinMetal).darker(130));
        p_.setPen(C(Ink));
        if (horizontal) {
            p_.drawLine(stub.left(), stub.top() - 1, stub.right(), stub.top() - 1);
            p_.drawLine(stub.left(), stub.bottom() + 1, stub.right(), stub.bottom() + 1);
        } else {
            p_.drawLine(stub.left() - 1, stub.top(), stub.left() - 1, stub.bottom());
            p_.drawLine(stub.right() + 1, stub.top(), stub.right() + 1, stub.bottom());
        }
    } else {
        p_.setPen(QPen(C(Ink), 1));
        p_.drawLine(in, out);
    }
    p_.restore();
    QRect took;
    // The name is drawn with a bar if active-low but recorded with its slash. The recorded
    // rectangle is that of the name alone, not of the stub.
    drawName(nameAt, name, 12, align, art::Silk, Face::Fixed, false, &took, true);
    record(Kind::Pin, name, took, bus ? 1 : 0, owner);
    return out;
}

// ---- Wiring -------------------------------------------------------------------

void Sheet::wire(const std::vector<QPoint>& path) {
    if (path.size() < 2) return;
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setPen(QPen(C(Ink), 1));
    for (std::size_t i = 1; i < path.size(); ++i) p_.drawLine(path[i - 1], path[i]);
    p_.restore();
}

void Sheet::bus(const std::vector<QPoint>& path, int width) {
    if (path.size() < 2) return;
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, false);
    // Each segment is drawn by itself, so no join is made between them; the square caps reach half
    // a pen width past the ends and fill the corners.
    p_.setPen(QPen(C(Ink), BusPen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (std::size_t i = 1; i < path.size(); ++i) p_.drawLine(path[i - 1], path[i]);
    p_.restore();
    if (width > 0) {
        // The slash with the line count, on the first segment.
        const QPoint a = path[0], b = path[1];
        // From (10, 40) to (50, 40) the middle is (30, 40): the slash runs from (26, 45) to (34,
        // 35) and the number stands above the line from x 33. On a segment that is not level the
        // number goes to the right.
        const QPoint m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setPen(QPen(C(Ink), 1.2));
        p_.drawLine(QPointF(m) + QPointF(-4, 5), QPointF(m) + QPointF(4, -5));
        p_.restore();
        const bool horizontal = a.y() == b.y();
        if (horizontal)
            drawName(m + QPoint(3, -6), QString::number(width), 11, Qt::AlignLeft | Qt::AlignBottom, Ink,
                     Face::Fixed, false, nullptr);
        else
            drawName(m + QPoint(6, 0), QString::number(width), 11, Qt::AlignLeft | Qt::AlignVCenter, Ink,
                     Face::Fixed, false, nullptr);
    }
}

void Sheet::dot(QPoint at) {
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, true);
    p_.setPen(Qt::NoPen);
    p_.setBrush(C(Ink));
    // The half pixel moves the centre from the corner of the pixel to its middle, where the
    // unsmoothed wires run.
    p_.drawEllipse(QPointF(at) + QPointF(0.5, 0.5), 2.6, 2.6);
    p_.restore();
}

QRect Sheet::netLabel(QPoint end, const QString& name, Side towards, int px) {
    const int w = textWidth(name, px, Face::Fixed) + 10;
    const int h = px + 4;
    QPolygonF flag;
    const double y = end.y() + 0.5;
    const double x = end.x() + 0.5;
    const double tip = 5;
    QRect r;
    // The flag's point touches the wire end and its body lies on the side given; any side but
    // Right is drawn to the left. A 30 px name at px 12 gives w 40 and h 16, so from (100, 50) to
    // the right the recorded box starts at (100, 42) and is 46 by 17.
    if (towards == Side::Right) {
        flag << QPointF(x, y) << QPointF(x + tip, y - h / 2.0) << QPointF(x + tip + w, y - h / 2.0)
             << QPointF(x + tip + w, y + h / 2.0) << QPointF(x + tip, y + h / 2.0);
        r = QRect(end.x(), end.y() - h / 2, static_cast<int>(tip) + w + 1, h + 1);
    } else {
        flag << QPointF(x, y) << QPointF(x - tip, y - h / 2.0) << QPointF(x - tip - w, y - h / 2.0)
             << QPointF(x - tip - w, y + h / 2.0) << QPointF(x - tip, y + h / 2.0);
        r = QRect(end.x() - static_cast<int>(tip) - w, end.y() - h / 2, static_cast<int>(tip) + w + 1, h + 1);
    }
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, true);
    p_.setPen(QPen(C(NetBlue), 1.0));
    p_.setBrush(Qt::white);
    p_.drawPolygon(flag);
    p_.restore();
    const int cx = towards == Side::Right ? end.x() + static_cast<int>(tip) + w / 2
                                          : end.x() - static_cast<int>(tip) - w / 2;
    drawName(QPoint(cx + 1, end.y() + 1), name, px, Qt::AlignHCenter | Qt::AlignVCenter, NetBlue, Face::Fixed,
             false, nullptr, true);
    record(Kind::Label, name, r);
    return r;
}

void Sheet::link(const QString& signal, const std::vector<QPoint>& path, bool isBus, int width) {
    if (isBus) bus(path, width);
    else wire(path);
    QRect r;
    // Each point counts as one pixel, so a straight path still has a rectangle with some width and
    // height. A path of one point draws nothing but is recorded all the same.
    for (const QPoint& q : path) r |= QRect(q, QSize(1, 1));
    record(Kind::Link, signal, r);
}

// ---- Power and passive parts ---------------------------------------------------

QRect Sheet::vcc(QPoint at, Side towards) {
    // A 6 px stub, the bar across its end, the name 3 px beyond the bar.
    QRect took;
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setPen(QPen(C(Ink), 1));
    // Only Left and Right turn the symbol along the row; any other side gives the upright form,
    // above the point. The name's box is returned so that strap() can set its level letter beyond
    // it.
    if (towards == Side::Left || towards == Side::Right) {
        const int dir = towards == Side::Right ? 1 : -1;
        p_.drawLine(at, at + QPoint(dir * 6, 0));
        p_.setPen(QPen(C(PowerRed), 2));
        p_.drawLine(at.x() + dir * 7, at.y() - 7, at.x() + dir * 7, at.y() + 7);
        p_.restore();
        drawName(QPoint(at.x() + dir * 11, at.y() + 1), QStringLiteral("VCC"), 10,
                 (dir > 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, PowerRed, Face::Fixed, false, &took);
    } else {
        p_.drawLine(at, at - QPoint(0, 6));
        p_.setPen(QPen(C(PowerRed), 2));
        p_.drawLine(at.x() - 7, at.y() - 7, at.x() + 7, at.y() - 7);
        p_.restore();
        drawName(QPoint(at.x() + 1, at.y() - 10), QStringLiteral("VCC"), 10, Qt::AlignHCenter | Qt::AlignBottom,
                 PowerRed, Face::Fixed, false, &took);
    }
    return took;
}

void Sheet::ground(QPoint at) {
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setPen(QPen(C(Ink), 1));
    // A 5 px stub, then bars 15, 9 and 3 px long at 6, 9 and 12 px below the point. The symbol
    // always hangs downwards.
    p_.drawLine(at, at + QPoint(0, 5));
    p_.setPen(QPen(C(Ink), 2));
    p_.drawLine(at.x() - 7, at.y() + 6, at.x() + 7, at.y() + 6);
    p_.setPen(QPen(C(Ink), 1));
    p_.drawLine(at.x() - 4, at.y() + 9, at.x() + 4, at.y() + 9);
    p_.drawLine(at.x() - 1, at.y() + 12, at.x() + 1, at.y() + 12);
    p_.restore();
}

void Sheet::resistor(QPoint a, QPoint b, const QString& label) {
    // The ends must share an x or a y, and their order does not matter. From (100, 50) to (160,
    // 50) the body covers x 120 to 140 with a 20 px lead on each side.
    const bool horizontal = a.y() == b.y();
    const QPoint m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    const QRect body = horizontal ? QRect(m.x() - 10, m.y() - 4, 21, 9) : QRect(m.x() - 4, m.y() - 10, 9, 21);
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setPen(QPen(C(Ink), 1));
    if (horizontal) {
        p_.drawLine(std::min(a.x(), b.x()), a.y(), body.left(), a.y());
        p_.drawLine(body.right(), a.y(), std::max(a.x(), b.x()), a.y());
    } else {
        p_.drawLine(a.x(), std::min(a.y(), b.y()), a.x(), body.top());
        p_.drawLine(a.x(), body.bottom(), a.x(), std::max(a.y(), b.y()));
    }
    // Filled after the leads, so when the ends are closer together than the body is long, the
    // leads vanish under it.
    p_.fillRect(body, Qt::white);
    p_.drawRect(body.adjusted(0, 0, -1, -1));
    p_.restore();
    if (!label.isEmpty()) {
        if (horizontal)
            drawName(QPoint(m.x() + 1, body.top() - 2), label, 10, Qt::AlignHCenter | Qt::AlignBottom, Muted,
                     Face::Fixed, false, nullptr);
        else
            drawName(QPoint(body.right() + 3, m.y()), label, 10, Qt::AlignLeft | Qt::AlignVCenter, Muted,
                     Face::Fixed, false, nullptr);
    }
}

void Sheet::led(QPoint a, QPoint b, art::LampColour colour) {
    const bool horizontal = a.y() == b.y();
    const QPointF m((a.x() + b.x()) / 2.0 + 0.5, (a.y() + b.y()) / 2.0 + 0.5);
    // Unit vectors along the current and across it.
    const QPointF u = horizontal ? QPointF(b.x() > a.x() ? 1 : -1, 0) : QPointF(0, b.y() > a.y() ? 1 : -1);
    // Across the body: up for a level LED, right for an upright one.
    const QPointF n = horizontal ? QPointF(0, -1) : QPointF(1, 0);
    const double half = 6;
    const QPointF base = m - u * half, tip = m + u * half;
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setPen(QPen(C(Ink), 1));
    p_.drawLine(QPointF(a) + QPointF(0.5, 0.5), base);
    p_.drawLine(tip, QPointF(b) + QPointF(0.5, 0.5));
    p_.setRenderHint(QPainter::Antialiasing, true);
    const QColor fill = C(art::LampRgb(colour));
    p_.setBrush(fill);
    p_.setPen(QPen(C(Ink), 1.0));
    p_.drawPolygon(QPolygonF({base + n * half, base - n * half, tip}));
    p_.setPen(QPen(C(Ink), 1.6));
    p_.drawLine(tip + n * half, tip - n * half);
    // Light arrows, away from the body on the "n" side.
    p_.setPen(QPen(fill.darker(150), 1.2));
    p_.setBrush(fill.darker(150));
    // The two arrows start 8 px from the axis, 5 px apart along it. Each is 6 across by 3 along,
    // so its length is never zero in the division below. d points along the arrow and dn across
    // it, to shape the head.
    for (int k = 0; k < 2; ++k) {
        const QPointF s = m + n * (half + 2) + u * (k * 5 - 3);
        const QPointF e = s + n * 6 + u * 3;
        p_.drawLine(s, e);
        const QPointF d = (e - s) / std::hypot((e - s).x(), (e - s).y());
        const QPointF dn(-d.y(), d.x());
        p_.drawPolygon(QPolygonF({e, e - d * 3 + dn * 1.8, e - d * 3 - dn * 1.8}));
    }
    p_.restore();
}

void Sheet::strap(QPoint end, Side towards, bool high, const QString& name, int run) {
    QPoint t = end;
    switch (towards) {
    case Side::Right: t += QPoint(run, 0); break;
    case Side::Left: t -= QPoint(run, 0); break;
    case Side::Top: t -= QPoint(0, run); break;
    case Side::Bottom: t += QPoint(0, run); break;
    }
    wire({end, t});
    // Only a high strap on a level run turns its symbol along the row. A ground symbol hangs down
    // whatever the direction, so on a level run its letter goes 6 px lower; 10 px to the right
    // clears bars that reach 7 px from the middle.
    const bool horizontal = towards == Side::Left || towards == Side::Right;
    QRect took;
    if (horizontal && high) {
        // The power port turned along the row, so the strap keeps to it.
        const int dir = towards == Side::Right ? 1 : -1;
        const QRect vccAt = vcc(t, towards);
        const QPoint levelAt = dir > 0 ? QPoint(vccAt.right() + 7, end.y()) : QPoint(vccAt.left() - 7, end.y());
        drawName(levelAt, QStringLiteral("H"), 12, (dir > 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                 PowerRed, Face::Fixed, true, &took);
    } else {
        if (high) vcc(t);
        else ground(t);
        const QPoint levelAt = QPoint(t.x() + 10, horizontal ? end.y() + 6 : t.y());
        drawName(levelAt, high ? QStringLiteral("H") : QStringLiteral("L"), 12, Qt::AlignLeft | Qt::AlignVCenter,
                 high ? PowerRed : Ink, Face::Fixed, true, &took);
    }
    // normalized() puts the corners in order when the strap runs left or up, before the letter's
    // box is added.
    record(Kind::Strap, name, QRect(end, t).normalized() | took, high ? 1 : 0);
}

void Sheet::testPoint(QPoint at, const QString& name, Side nameSide) {
    art::TestPoint(p_, at);
    QRect took;
    // Left and Bottom have places of their own; any other side, Top included, puts the name on the
    // right.
    if (nameSide == Side::Left)
        drawName(at - QPoint(9, 0), name, 12, Qt::AlignRight | Qt::AlignVCenter, Ink, Face::Fixed, false, &took);
    else if (nameSide == Side::Bottom)
        drawName(at + QPoint(1, 9), name, 12, Qt::AlignHCenter | Qt::AlignTop, Ink, Face::Fixed, false, &took);
    else
        drawName(at + QPoint(9, 0), name, 12, Qt::AlignLeft | Qt::AlignVCenter, Ink, Face::Fixed, false, &took);
    record(Kind::Part, QStringLiteral("TP ") + name, QRect(at - QPoint(5, 5), QSize(11, 11)) | took);
}

}  // namespace ovr::sch

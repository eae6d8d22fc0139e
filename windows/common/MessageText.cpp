#include "MessageText.h"

#include "TextClusters.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStringView>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace ovr {

namespace {

// A text cut short shows at least its first line, the "…" and its last line.
constexpr qsizetype MinShownLines = 3;

// Far wider than any line: the width of a line that is not to be broken.
constexpr qreal Unbroken = 0x01000000;

// A layout for the box's text, which lays plain text out as the toolkit's
// label does, but left to right whatever the first character is, and breaks
// a line that is full at a word's end, or anywhere where a word is longer
// than the line.
std::shared_ptr<QTextLayout> MakeLayout(const QString& text, const QFont& font, QPaintDevice* device) {
    auto layout = std::make_shared<QTextLayout>(text, font, device);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    // The glyphs stay with the layout for drawing.
    layout->setCacheEnabled(true);
    return layout;
}

using Line = MessageText::Line;

// The picture lines are drawn into to see where they put ink.
constexpr QImage::Format PictureFormat = QImage::Format_RGB32;

// Where the lines of a picture put ink: in each of the bands, the bounding
// box of the pixels that are not the background, in device pixels; an empty
// box where a band has none.
QList<QRect> InkIn(const QImage& img, const QList<QRect>& bands, QRgb background) {
    QList<QRect> out;
    for (const QRect& band : bands) {
        QRect ink;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            int first = band.left();
            while (first <= band.right() && row[first] == background) ++first;
            if (first > band.right()) continue;
            int last = band.right();
            while (row[last] == background) --last;
            ink |= QRect(first, y, last - first + 1, 1);
        }
        out << ink;
    }
    return out;
}

// Whether a line's glyph runs stand where the line draws its glyphs. The
// toolkit gives a soft hyphen inside a line (which it does not draw) no
// advance where it lays the line out and draws it, but places the glyphs
// after it in a run of another font by the hyphen's advance (20 soft
// hyphens before Japanese put it 19 px right of where it is drawn).
bool RunsStandAsDrawn(QStringView text) { return !text.contains(QChar(0x00AD)); }

// Where a line of a layout puts ink, from the line's origin, found by
// drawing it into a picture that holds all of near (what the glyph runs
// say) and so much more all round: the whole line by all means, for the
// glyph runs stand off by less than a line's height for each soft hyphen.
QRectF DrawnInk(const QTextLine& line, QRectF near, qreal pixelRatio) {
    constexpr int Margin = 4;
    const int left = static_cast<int>(std::ceil(-near.left())) + Margin;
    const int top = static_cast<int>(std::ceil(-near.top())) + Margin;
    const QSize size(left + static_cast<int>(std::ceil(near.right())) + Margin,
                     top + static_cast<int>(std::ceil(near.bottom())) + Margin);
    QImage img(size * pixelRatio, PictureFormat);
    img.setDevicePixelRatio(pixelRatio);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setPen(Qt::black);
        line.draw(&p, QPointF(left, top) - line.position());
    }
    const QRect ink = InkIn(img, {img.rect()}, qRgb(255, 255, 255)).front();
    if (ink.isNull()) return {};
    return QRectF(ink.left() / pixelRatio - left, ink.top() / pixelRatio - top, ink.width() / pixelRatio,
                  ink.height() / pixelRatio);
}

// A line of a layout, measured from its glyphs for breaking the text (see
// Line). Across, its characters' advances run as the toolkit lays them out
// and draws them (a mark placed back over the letter before it takes no
// room of its own), from the line's left when its blanks at the end stand
// on its right, from their right when the bidirectional ordering has put
// them on its left, and over them where it has put them between. The
// glyphs' bounds where the glyphs stand, blanks included, and the line's
// ascent and descent, with the advances, are where it reaches.
Line Measured(const std::shared_ptr<QTextLayout>& layout, int index, qreal pixelRatio) {
    const QTextLine line = layout->lineAt(index);
    const QString& text = layout->text();
    const int start = line.textStart();
    int blanksEnd = start + line.textLength();
    if (blanksEnd > start && text.at(blanksEnd - 1) == LineEnd) --blanksEnd;
    int shows = blanksEnd;
    while (shows > start && IsBlank(text.at(shows - 1))) --shows;

    const QPointF origin = line.position();
    QRectF bounds;
    qreal blanksLeft = std::numeric_limits<qreal>::max();
    qreal blanksRight = std::numeric_limits<qreal>::lowest();
    const auto measure = [&](int from, int length, bool blanks) {
        if (length <= 0) return;
        for (const QGlyphRun& run : line.glyphRuns(from, length)) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            const QList<QPointF> widths = blanks ? font.advancesForGlyphIndexes(glyphs) : QList<QPointF>();
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                const QPointF at = positions.at(g) - origin;
                const QRectF glyph = font.boundingRect(glyphs.at(g));
                if (!glyph.isEmpty()) bounds |= glyph.translated(at);
                if (!blanks) continue;
                blanksLeft = std::min(blanksLeft, at.x());
                blanksRight = std::max(blanksRight, at.x() + widths.at(g).x());
            }
        }
    };
    measure(start, shows - start, false);
    measure(shows, start + line.textLength() - shows, true);

    // The blanks are spacing glyphs, which stand where their advances run.
    const qreal advance = shows > start ? line.horizontalAdvance() : 0;
    qreal left = 0;
    qreal right = advance;
    if (shows > start && blanksLeft <= blanksRight) {
        constexpr qreal Exact = 1.0 / 128;  // the toolkit places glyphs in 64ths of a pixel
        const qreal blanks = blanksRight - blanksLeft;
        if (std::abs(blanksLeft) < Exact) {
            left = blanks;
            right = blanks + advance;
        } else if (std::abs(blanksLeft - advance) >= Exact) {
            right = advance + blanks;
        }
    }

    Line out;
    out.layout = layout;
    out.index = index;
    out.advancesLeft = left;
    out.advancesRight = right;
    out.reach = QRectF(left, 0, right - left, line.ascent() + line.descent());
    if (!RunsStandAsDrawn(QStringView(text).sliced(start, line.textLength()))) {
        // The glyph runs stand off the glyphs by less than a line's height
        // for each soft hyphen: the line drawn in a picture that
        // holds all they say and so much more on either side shows where
        // the glyphs are.
        const qreal off = QStringView(text).sliced(start, line.textLength()).count(QChar(0x00AD)) *
                          (line.ascent() + line.descent());
        bounds = DrawnInk(line, (bounds | out.reach).adjusted(-off, 0, off, 0), pixelRatio);
    }
    if (!bounds.isNull()) out.reach |= bounds;
    return out;
}

// How far right a line is drawn from where its layout puts it, so that its
// advances start at the area's left, or where its ink reaches further left,
// so much further right in whole pixels (so that no glyph moves against the
// pixels) that the ink starts there.
qreal Shift(const Line& line, qreal inkLeft) {
    return -line.advancesLeft + std::max<qreal>(0, std::ceil(line.advancesLeft - inkLeft));
}

// How wide a line is as measured for breaking the text, where it is drawn.
qreal Across(const Line& line) { return line.reach.right() + Shift(line, line.reach.left()); }

// A line of a layout of its own, not broken.
Line SingleLine(QStringView text, const QFont& font, QPaintDevice* device, qreal pixelRatio) {
    const auto layout = MakeLayout(text.toString(), font, device);
    layout->beginLayout();
    layout->createLine().setLineWidth(Unbroken);
    layout->endLayout();
    return Measured(layout, 0, pixelRatio);
}

// The box's text as one stream for the layouts: each line end a line
// separator, as the toolkit's label lays out a text of several lines. The
// blanks at the text's end, which take no room, are left out, and so is a
// line end after them (the empty line it leaves is added to the lines on
// its own), so that no layout of the text ends in a blank or a line end.
struct TextStream {
    QString text;
    QList<qsizetype> anchors;  // as in ShownText
    bool emptyLast = false;

    // The last place at or before at where a cluster starts.
    qsizetype clusterStart(qsizetype at) const {
        const auto after = std::upper_bound(anchors.begin(), anchors.end(), at);
        return after == anchors.begin() ? 0 : *(after - 1);
    }
};

TextStream Stream(ShownText shown) {
    TextStream stream;
    QString& text = shown.text;
    text.replace(u'\n', QChar(LineEnd));
    const auto chopBlanks = [&text] {
        qsizetype end = text.size();
        while (end > 0 && IsBlank(text.at(end - 1))) --end;
        text.truncate(end);
    };
    chopBlanks();
    if (text.endsWith(QChar(LineEnd))) {
        text.chop(1);
        stream.emptyLast = true;
        chopBlanks();
    }
    stream.text = std::move(text);
    stream.anchors = std::move(shown.anchors);
    return stream;
}

// Breaks the text into lines no wider than maxWidth, as the toolkit breaks
// them: at a word's end where one is near enough, else anywhere. Each line
// is a line of the layout that broke it, and is drawn from that layout as
// it was measured. A line whose glyphs draw past its advances (a mark
// reaching left of the first letter, say) is broken at the toolkit's next
// place before, and so on until all it draws fits; only a piece that the
// toolkit cannot break at all is shown cut, after its last whole cluster
// that fits, with an "…". No line begins inside a cluster: where the
// toolkit would break a line inside one (between a flag and a mark on it,
// say), the line ends where the cluster starts.
//
// The text is not laid out whole: the toolkit, looking for a word's end,
// would measure all the rest of a line for every line it makes. A window
// of a few lines' worth is laid out at a time instead: what follows the
// window does not move the end of a line that ends well before the
// window's end, so those lines are taken, and the next window starts where
// the last of them ends. A text that fits in one window is laid out once,
// whole, as the toolkit's label lays it out. Every window starts where a
// cluster starts and holds whole characters, so the toolkit sees the
// clusters inside it as they are in the whole text, but for characters of
// no script of their own that open the window (see WindowClusters).
//
// A line also ends after at most one window's worth of characters (those
// that draw next to nothing can fill any number of windows without filling
// the line): there, at the last cluster's start, with the blanks there
// going with the break.
class LineFitter {
public:
    LineFitter(const QFont& font, QPaintDevice* device, qreal pixelRatio, int maxWidth)
        : font_(font), device_(device), pixelRatio_(pixelRatio), maxWidth_(maxWidth),
          perLine_(maxWidth / std::max(1, QFontMetrics(font, device).averageCharWidth()) + 1),
          longest_(std::max(4 * perLine_, MinLongest)) {}

    // Adds the lines of text from pos on to out, until out holds limit
    // lines or the text ends; pos is where a cluster starts. Returns where
    // the lines added end.
    qsizetype fit(const QString& text, qsizetype pos, QList<Line>& out, qsizetype limit) const {
        const qsizetype size = text.size();
        if (size == 0) {
            if (out.size() < limit) out << emptyLine();
            return 0;
        }
        // Where the next window ends, where its last line must end there.
        qsizetype stop = -1;
        while (pos < size && out.size() < limit) {
            const bool bounded = stop >= 0;
            const qsizetype end = bounded ? stop : WholePoints(text, std::min(size, pos + longest_ + Lookahead));
            const bool all = bounded || end == size;
            stop = -1;
            const auto layout = MakeLayout(text.sliced(pos, end - pos), font_, device_);
            const WindowClusters clusters(text, pos, *layout);
            layout->beginLayout();
            qsizetype taken = -1;  // where the lines taken so far end
            for (QTextLine part = layout->createLine(); part.isValid(); part = layout->createLine()) {
                const Line line = fitted(layout, part);
                const int from = part.textStart();
                const int to = from + part.textLength();
                // Wider than the line: characters that the shaper joins into
                // one piece the toolkit cannot break (a Thai SARA AM joins
                // any number of its like). What fits of it is shown, an "…"
                // for the rest, whatever follows the window; where the piece
                // runs to the window's end, the next line starts at the
                // piece's last cluster, which may go on past the window.
                if (Across(line) > maxWidth_) {
                    out << cut(text, pos + from, pos + to, Across(line));
                    taken = pos + to;
                    if (!all && pos + to == end) {
                        const int last = clusters.startAtOrBefore(to - 1);
                        if (last > from) taken = pos + last;
                    }
                } else {
                    if (!all && pos + to > end - Lookahead) break;
                    const int cluster = to < layout->text().size() ? clusters.startAtOrBefore(to) : to;
                    if (cluster != to) {
                        // The toolkit breaks the line inside a cluster: the
                        // line ends where the cluster starts, laid out again
                        // in a window that ends there, and the next one
                        // begins with the cluster. Where the cluster is the
                        // line's first, the line is that cluster alone.
                        if (cluster > from) {
                            stop = pos + cluster;
                            taken = pos + from;
                        } else {
                            taken = clusterLine(text, pos + from, out);
                        }
                        break;
                    }
                    out << line;
                    taken = pos + to;
                }
                if (out.size() >= limit) break;
            }
            layout->endLayout();
            if (taken < 0) {
                // The first line runs on past the window: it is laid out
                // again in a window that ends where it must end.
                stop = longLineEnd(text, pos);
                taken = pos;
            } else if (bounded && taken == end) {
                // The blanks after a window that ends where a line must end
                // go with the break.
                taken = PastBlanks(text, taken);
            }
            pos = taken;
        }
        return pos;
    }

    // Roughly how many characters the given number of lines hold.
    qsizetype span(qsizetype lines) const { return 2 * (lines + 1) * perLine_ + Lookahead; }

    Line emptyLine() const { return SingleLine(QString(), font_, device_, pixelRatio_); }
    Line ellipsisLine() const { return SingleLine(QString(QChar(0x2026)), font_, device_, pixelRatio_); }

private:
    // A line is taken only this many characters or more before the window's
    // end: where a line may end depends on the characters just after it.
    static constexpr qsizetype Lookahead = 8;
    // The fewest characters a line may hold: several clusters of the
    // longest kind the box shows.
    static constexpr qsizetype MinLongest = 256;

    // Where the clusters of a window of the text, laid out from pos, start:
    // as its layout tells them, but for the characters of no script of their
    // own that open the window (see ScriptlessStart), whose clusters are
    // found as in the whole text.
    class WindowClusters {
    public:
        WindowClusters(const QString& text, qsizetype pos, const QTextLayout& layout)
            : text_(text), pos_(pos), layout_(layout), scriptless_(pos > 0 ? ScriptlessStart(layout.text()) : -1) {}

        // Where the cluster that holds the place at of the window starts (at
        // itself where one starts there).
        int startAtOrBefore(int at) const {
            if (at > scriptless_) {
                if (layout_.isValidCursorPosition(at)) return at;
                at = layout_.previousCursorPosition(at);
                if (at > scriptless_) return at;
            }
            if (opening_.isEmpty()) {
                const qsizetype end = pos_ + std::min<qsizetype>(layout_.text().size(), scriptless_ + Lookahead);
                opening_ = ClusterEnds(text_, pos_, end);
            }
            int start = 0;
            for (const qsizetype end : opening_) {
                if (end - pos_ > at) break;
                start = static_cast<int>(end - pos_);
            }
            return start;
        }

    private:
        const QString& text_;
        qsizetype pos_;
        const QTextLayout& layout_;
        int scriptless_;
        mutable QList<qsizetype> opening_;
    };

    // The line part, the last one of its layout, laid out as wide as the
    // line is, or, where what it takes does not fit, just narrower than the
    // toolkit's own width of it, so that the toolkit breaks it at its next
    // place before, until it fits (its glyphs may take more than the
    // toolkit's widths say, a mark or an emoji sequence drawn wider than its
    // advances, say). A piece the toolkit cannot break at all stays whole,
    // as wide as the line.
    Line fitted(const std::shared_ptr<QTextLayout>& layout, QTextLine& part) const {
        part.setLineWidth(maxWidth_);
        for (;;) {
            Line line = Measured(layout, part.lineNumber(), pixelRatio_);
            if (Across(line) <= maxWidth_) return line;
            const int length = part.textLength();
            // The toolkit places glyphs in 64ths of a pixel.
            part.setLineWidth(std::max<qreal>(0, std::min<qreal>(part.width(), part.naturalTextWidth()) - 1.0 / 64));
            if (part.textLength() < length) continue;
            // A piece the toolkit cannot break.
            part.setLineWidth(maxWidth_);
            return Measured(layout, part.lineNumber(), pixelRatio_);
        }
    }

    // The line of the cluster at from alone, which the toolkit would break
    // inside it, or of its start with an "…" where it is wider than the
    // line. Adds it to out; returns where the next line begins, past the
    // blanks after the cluster and a line end after them.
    qsizetype clusterLine(const QString& text, qsizetype from, QList<Line>& out) const {
        const qsizetype end = ClusterEnd(text, from);
        const Line line = SingleLine(QStringView(text).sliced(from, end - from), font_, device_, pixelRatio_);
        out << (Across(line) > maxWidth_ ? cut(text, from, end, Across(line)) : line);
        return PastBlanks(text, end);
    }

    // Where the line at pos, which runs on past the window, ends: after
    // longest_ characters at the most, at the start of the last cluster
    // there, before the blanks there (they and those after them go with the
    // break).
    qsizetype longLineEnd(const QString& text, qsizetype pos) const {
        const qsizetype limit = WholePoints(text, std::min(text.size(), pos + longest_));
        qsizetype end = limit;
        if (limit < text.size()) {
            // Not inside a cluster: at the start of the last one, which may
            // go on past the window.
            const QList<qsizetype> ends = ClusterEnds(text, pos, limit);
            if (ends.size() >= 2) end = ends.at(ends.size() - 2);
        }
        while (end > pos && IsBlank(text.at(end - 1))) --end;
        return end;
    }

    // The start of the piece of text from from to to (which measures width
    // across), whole clusters of it, that fits in the line with an "…" after
    // it, and the "…", as a line of its own; from is where a cluster starts.
    Line cut(const QString& text, qsizetype from, qsizetype to, qreal width) const {
        const QString ellipsis(QChar(0x2026));
        if (to > from && text.at(to - 1) == LineEnd) --to;
        const QList<qsizetype> ends = ClusterEnds(text, from, to);
        // How many clusters end within the first units code units.
        const auto clustersIn = [&](qsizetype units) {
            return static_cast<qsizetype>(std::upper_bound(ends.begin(), ends.end(), from + units) - ends.begin());
        };
        // Guessed from the width of what was measured last, fewer each time.
        qsizetype kept = ends.size();
        qsizetype units = to - from;
        for (;;) {
            kept = std::max<qsizetype>(0, std::min(kept - 1, clustersIn(static_cast<qsizetype>(units * maxWidth_ / width))));
            units = kept > 0 ? ends.at(kept - 1) - from : 0;
            Line line = SingleLine(QStringView(text).sliced(from, units).toString() + ellipsis, font_, device_, pixelRatio_);
            width = std::max<qreal>(1, Across(line));
            if (width <= maxWidth_ || kept == 0) return line;
        }
    }

    QFont font_;
    QPaintDevice* device_;
    qreal pixelRatio_;
    int maxWidth_;
    qsizetype perLine_;
    qsizetype longest_;
};

// A text's lines as a box shows them: all of them, or, where gap is not
// -1, the first gap ones and then the last ones, with the lines between
// left out.
struct FittedLines {
    QList<Line> lines;
    qsizetype gap = -1;
};

// Only the lines a box can show are made: when the text makes more than
// most lines, its first most lines and its last most ones, the lines
// between left out. The last ones are broken from a place near the text's
// end where a cluster starts, found by trying ever more of it, so that
// their cost does not grow with the text's length; where their breaks fall
// can differ from where breaking from the start would put them, but every
// line is the text's own and fits.
FittedLines FitLines(const TextStream& stream, const LineFitter& fitter, qsizetype most) {
    constexpr qsizetype Unlimited = std::numeric_limits<qsizetype>::max();
    const QString& text = stream.text;
    FittedLines out;
    const qsizetype rest = fitter.fit(text, 0, out.lines, most);
    if (rest < text.size()) {
        QList<Line> last;
        for (qsizetype span = fitter.span(most);; span *= 2) {
            const qsizetype from = std::max(rest, stream.clusterStart(text.size() - std::min(span, text.size())));
            last.clear();
            fitter.fit(text, from, last, Unlimited);
            if (from == rest) break;
            // The first line begins wherever the try began, unless a line
            // begins there.
            if (text.at(from - 1) != LineEnd) last.removeFirst();
            if (last.size() >= most) {
                out.gap = out.lines.size();
                break;
            }
        }
        out.lines << last;
    }
    if (stream.emptyLast) out.lines << fitter.emptyLine();
    return out;
}

// The lines to show, count of them at most: when there are more (or some
// are left out already), the first and the last lines with the line "…" in
// place of those between.
QList<Line> ShownLines(const FittedLines& fitted, qsizetype count, const Line& ellipsis) {
    const QList<Line>& lines = fitted.lines;
    if (fitted.gap < 0 && lines.size() <= count) return lines;
    const qsizetype head = count / 2;
    return lines.first(head) + QList<Line>{ellipsis} + lines.last(count - 1 - head);
}

// The most lines a box shows in the given height, in lines of the given
// spacing.
qsizetype MostLines(int lineSpacing, int tallest) {
    return std::max<qsizetype>(MinShownLines, tallest / std::max(1, lineSpacing) + 1);
}

// How the area draws: the font's leading between lines, the area's colours
// and the size of its pixels.
struct Drawing {
    qreal leading;
    QPalette palette;
    qreal pixelRatio;
};

// Lines as they stand in the area, drawn.
struct DrawnLines {
    QSize size;
    qreal top = 0;  // where the first line's top stands
};

// Draws into a picture as a widget on the screen is drawn. Where the screen
// draws text with colour (subpixel) antialiasing, the toolkit draws it so
// only on a widget: a picture painted directly gets grey glyphs, whose ink
// stops a pixel short of the colour fringe.
class WidgetPicture : public QWidget {
public:
    explicit WidgetPicture(std::function<void(QPainter&)> paint) : paint_(std::move(paint)) {}
    QImage picture(QSize size, qreal pixelRatio, const QColor& background) {
        resize(size);
        QImage img(size * pixelRatio, PictureFormat);
        img.setDevicePixelRatio(pixelRatio);
        img.fill(background);
        render(&img, QPoint(), QRegion(), RenderFlags());
        return img;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paint_(p);
    }

private:
    std::function<void(QPainter&)> paint_;
};

// Stands the lines one under the other as the toolkit's label stands them,
// each on a whole pixel with the font's leading between them, and centred
// in the whole pixels they take, and measures where they draw: each line is
// drawn as the area draws it on the screen, on the area's background in its
// text colour, at the same fraction of a pixel and on pixels of the same
// size, and its room is where its advances run and where it has put ink
// (see Line). The area grows by whole pixels where ink reaches past the
// lines' own height, so that no glyph moves against the pixels. Each line
// gets its room and the shift that starts it at the area's left.
DrawnLines Drawn(QList<Line>& lines, const Drawing& drawing) {
    const qreal pixelRatio = drawing.pixelRatio;
    DrawnLines out;
    if (lines.isEmpty()) return out;
    QList<int> tops;
    qreal bottom = -drawing.leading;
    for (const Line& line : lines) {
        QTextLine l = line.layout->lineAt(line.index);
        tops << static_cast<int>(std::ceil(bottom + drawing.leading));
        l.setPosition(QPointF(0, tops.back()));
        bottom = tops.back() + l.ascent() + l.descent();
    }
    const int height = static_cast<int>(std::ceil(bottom));
    const qreal centred = (height - bottom) / 2;

    // All the lines in one picture, each in a band of its own: drawn with
    // its advances starting at a whole pixel, with room all round what the
    // glyphs' bounds say, for the fringe of colour antialiasing.
    constexpr int Margin = 4;
    struct Band {
        QPoint at;  // where the line's advances start and its top stands
        QRect rect;
    };
    QList<Band> bands;
    int width = 0;
    int y = 0;
    for (const Line& line : lines) {
        const int left = static_cast<int>(std::ceil(line.advancesLeft - line.reach.left())) + Margin;
        const int top = static_cast<int>(std::ceil(-line.reach.top())) + Margin;
        const QSize size(left + static_cast<int>(std::ceil(line.reach.right() - line.advancesLeft)) + Margin,
                         top + static_cast<int>(std::ceil(line.reach.bottom())) + Margin);
        bands << Band{QPoint(left, y + top), QRect(QPoint(0, y), size)};
        width = std::max(width, size.width());
        y += size.height();
    }
    WidgetPicture painter([&](QPainter& p) {
        p.setPen(drawing.palette.color(QPalette::WindowText));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Line& line = lines.at(i);
            p.save();
            p.setClipRect(bands.at(i).rect);
            line.layout->lineAt(line.index)
                .draw(&p, QPointF(bands.at(i).at) + QPointF(-line.advancesLeft, centred - tops.at(i)));
            p.restore();
        }
    });
    const QColor background = drawing.palette.color(QPalette::Window);
    const QImage img = painter.picture(QSize(width, y), pixelRatio, background);
    QList<QRect> deviceBands;
    for (const Band& band : bands) {
        const QRect r = band.rect;
        deviceBands << QRect(QPoint(qRound(r.left() * pixelRatio), qRound(r.top() * pixelRatio)),
                             QPoint(qRound((r.right() + 1) * pixelRatio) - 1, qRound((r.bottom() + 1) * pixelRatio) - 1));
    }
    const QList<QRect> inks = InkIn(img, deviceBands, background.rgb());

    int inkTop = 0;
    int inkBottom = height;
    qreal right = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        // From the picture's pixels to the label's: the line's top at its
        // place, its advances starting at its left.
        const QTextLine l = line.layout->lineAt(line.index);
        QRectF room(0, tops.at(i) + centred, line.advancesRight - line.advancesLeft, l.ascent() + l.descent());
        const QRect& ink = inks.at(i);
        if (!ink.isNull()) {
            const QPoint at = bands.at(i).at;
            room |= QRectF(ink.left() / pixelRatio - at.x(), ink.top() / pixelRatio - at.y() + tops.at(i),
                           ink.width() / pixelRatio, ink.height() / pixelRatio);
        }
        line.shift = Shift(line, room.left() + line.advancesLeft);
        line.room = room.translated(line.shift + line.advancesLeft, 0);
        inkTop = std::min(inkTop, static_cast<int>(std::floor(room.top())));
        inkBottom = std::max(inkBottom, static_cast<int>(std::ceil(room.bottom())));
        right = std::max(right, line.room.right());
    }
    // From the label's pixels to the area's.
    for (Line& line : lines) line.room.translate(0, -inkTop);
    out.size = QSize(static_cast<int>(std::ceil(right)), inkBottom - inkTop);
    out.top = centred - inkTop;
    return out;
}

// As many of the lines as fit in the given height, drawn: no more than
// most (what the font's line spacing allows), and fewer while they stand too
// tall (a line drawn in another font may be taller, and ink may reach past
// the lines).
QList<Line> LinesToShow(const FittedLines& fitted, int tallest, qsizetype most, const LineFitter& fitter,
                        const Drawing& drawing, DrawnLines& drawn) {
    qsizetype count = fitted.gap < 0 ? std::min(fitted.lines.size(), most) : most;
    const Line ellipsis = fitter.ellipsisLine();
    QList<Line> shown = ShownLines(fitted, count, ellipsis);
    for (;;) {
        drawn = Drawn(shown, drawing);
        const int height = drawn.size.height();
        if (count <= MinShownLines || height <= tallest) return shown;
        const auto fitting = static_cast<qsizetype>(count * qreal(tallest) / height);
        count = std::min(count - 1, std::max(MinShownLines, fitting));
        shown = ShownLines(fitted, count, ellipsis);
    }
}

}  // namespace

MessageText::MessageText(QWidget* parent) : QWidget(parent) {}

void MessageText::setText(const QString& text, int width, int height) {
    const TextStream stream = Stream(VisibleText(text));
    const qsizetype most = MostLines(fontMetrics().lineSpacing(), height);
    const Drawing drawing{QFontMetricsF(font(), this).leading(), palette(), devicePixelRatioF()};
    // The lines are broken to what their glyphs' bounds say; where the
    // screen's colour antialiasing draws past those, they are broken again
    // that much narrower.
    for (int room = std::max(1, width);;) {
        const LineFitter fitter(font(), this, drawing.pixelRatio, room);
        DrawnLines drawn;
        lines_ = LinesToShow(FitLines(stream, fitter, most), height, most, fitter, drawing, drawn);
        size_ = drawn.size;
        top_ = drawn.top;
        if (size_.width() <= width || room == 1) break;
        room = std::max(1, room - (size_.width() - width));
    }
    updateGeometry();
    update();
}

QString MessageText::text() const {
    QStringList out;
    for (const Line& line : lines_) {
        const QTextLine l = line.layout->lineAt(line.index);
        QStringView text = QStringView(line.layout->text()).sliced(l.textStart(), l.textLength());
        if (text.endsWith(QChar(LineEnd))) text.chop(1);
        while (!text.isEmpty() && IsBlank(text.back())) text.chop(1);
        out << text.toString();
    }
    return out.join(u'\n');
}

QSize MessageText::sizeHint() const { return size_; }

void MessageText::drawLines(QPainter& p) const {
    p.setPen(palette().color(QPalette::WindowText));
    // Centred in the area's height, on whole pixels; each line from its own
    // start at the area's left.
    const qreal top = (height() - size_.height()) / 2 + top_;
    for (const Line& line : lines_) line.layout->lineAt(line.index).draw(&p, QPointF(line.shift, top));
}

void MessageText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawLines(p);
}

}  // namespace ovr

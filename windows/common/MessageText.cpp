#include "MessageText.h"

#include "ShownText.h"
#include "TextClusters.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ovr {

namespace {

// A text cut short shows at least its first line, the "…" and its last line.
constexpr qsizetype MinShownLines = 3;

// Far wider than any line: the width of a line that is not to be broken.
constexpr qreal Unbroken = 0x01000000;

constexpr QChar Ellipsis(0x2026);
constexpr QChar SoftHyphen(0x00AD);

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

// Draws a line as the area draws it on the screen, to see where it puts
// ink: through a widget, as the toolkit draws text with a screen's colour
// (subpixel) antialiasing only on a widget (a picture painted directly gets
// grey glyphs, whose ink stops a pixel short of the colour fringe), in the
// area's colours, on pixels of its size. The widget paints the line alone,
// on no background of its own, its style's or a style sheet's, so that
// every pixel that is not the paper is ink. One picture serves every line.
class InkProbe : public QWidget {
public:
    InkProbe(const QPalette& palette, qreal pixelRatio)
        : pen_(palette.color(QPalette::WindowText)), paper_(palette.color(QPalette::Window).rgb()),
          pixelRatio_(pixelRatio) {
        setAttribute(Qt::WA_NoSystemBackground);
    }

    // Where the line puts ink, from its position, drawn with its position
    // at origin (what matters is where origin stands within a pixel); an
    // empty box where it puts none. Its glyphs' ink lies inside near, but for
    // a colour fringe.
    QRectF ink(const QTextLine& line, const QRectF& near, QPointF origin) {
        constexpr int Margin = 4;  // more than a colour fringe
        origin -= QPointF(std::floor(origin.x()), std::floor(origin.y()));
        const QPoint at(static_cast<int>(std::ceil(-near.left())) + Margin,
                        static_cast<int>(std::ceil(-near.top())) + Margin);
        const QSize size(at.x() + static_cast<int>(std::ceil(near.right())) + 1 + Margin,
                         at.y() + static_cast<int>(std::ceil(near.bottom())) + 1 + Margin);
        const QSize pixels(static_cast<int>(std::ceil(size.width() * pixelRatio_)),
                           static_cast<int>(std::ceil(size.height() * pixelRatio_)));
        if (picture_.width() < pixels.width() || picture_.height() < pixels.height()) {
            picture_ = QImage(pixels.expandedTo(picture_.size()), QImage::Format_RGB32);
            picture_.setDevicePixelRatio(pixelRatio_);
        }
        for (int y = 0; y < pixels.height(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(picture_.scanLine(y)), pixels.width(), paper_);
        if (width() < size.width() || height() < size.height()) resize(size.expandedTo(this->size()));
        line_ = &line;
        drawAt_ = QPointF(at) + origin - line.position();
        render(&picture_, QPoint(), QRegion(QRect(QPoint(), size)), RenderFlags());

        QRect ink;
        for (int y = 0; y < pixels.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture_.constScanLine(y));
            int first = 0;
            while (first < pixels.width() && row[first] == paper_) ++first;
            if (first == pixels.width()) continue;
            int last = pixels.width() - 1;
            while (row[last] == paper_) --last;
            ink |= QRect(first, y, last - first + 1, 1);
        }
        if (ink.isNull()) return {};
        return QRectF(ink.left() / pixelRatio_, ink.top() / pixelRatio_, ink.width() / pixelRatio_,
                      ink.height() / pixelRatio_)
            .translated(-(QPointF(at) + origin));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(pen_);
        line_->draw(&p, drawAt_);
    }

private:
    QColor pen_;
    QRgb paper_;
    qreal pixelRatio_;
    QImage picture_;
    const QTextLine* line_ = nullptr;
    QPointF drawAt_;
};

// What a box measures its lines with: the probe that sees their ink, and
// their glyphs' bounds, each asked of its font once (a colour emoji font
// decodes a glyph's picture each time it is asked for its bounds).
class Measures {
public:
    Measures(const QPalette& palette, qreal pixelRatio) : probe(palette, pixelRatio) {}

    QRectF glyphBounds(const QRawFont& font, quint32 glyph) {
        const std::pair key(font, glyph);
        const auto known = bounds_.constFind(key);
        return known != bounds_.cend() ? *known : *bounds_.insert(key, font.boundingRect(glyph));
    }

    InkProbe probe;

private:
    QHash<std::pair<QRawFont, quint32>, QRectF> bounds_;
};

// A line of a layout, measured from its glyphs for breaking the text (see
// Line). Across, its characters' advances run as the toolkit lays them out
// and draws them (a mark placed back over the letter before it takes no
// room of its own), from the line's left when its blanks at the end stand
// on its right, from their right when the bidirectional ordering has put
// them on its left, and over them where it has put them between. The
// glyphs' bounds where the glyphs stand, blanks included, and the line's
// ascent and descent, with the advances, are where it reaches.
Line Measured(const std::shared_ptr<QTextLayout>& layout, int index, Measures& measures) {
    const QTextLine line = layout->lineAt(index);
    const QStringView text(layout->text());
    const int start = line.textStart();
    const int end = start + line.textLength();
    const int shows = static_cast<int>(ShownEnd(text, start, end));

    const QPointF origin = line.position();
    QRectF bounds;
    qreal blanksLeft = std::numeric_limits<qreal>::max();
    qreal blanksRight = std::numeric_limits<qreal>::lowest();
    const auto measure = [&](int from, int to, bool blanks) {
        if (to <= from) return;
        for (const QGlyphRun& run : line.glyphRuns(from, to - from)) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            const QList<QPointF> widths = blanks ? font.advancesForGlyphIndexes(glyphs) : QList<QPointF>();
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                const QPointF at = positions.at(g) - origin;
                const QRectF glyph = measures.glyphBounds(font, glyphs.at(g));
                if (!glyph.isEmpty()) bounds |= glyph.translated(at);
                if (!blanks) continue;
                blanksLeft = std::min(blanksLeft, at.x());
                blanksRight = std::max(blanksRight, at.x() + widths.at(g).x());
            }
        }
    };
    measure(start, shows, false);
    measure(shows, end, true);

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
    // The toolkit gives a soft hyphen inside a line (which it does not draw)
    // no advance where it lays the line out and draws it, but places the
    // glyphs after it in a run of another font by the hyphen's advance (20
    // soft hyphens before Japanese put it 19 px right of where it is drawn),
    // so that the glyph runs of a line holding one do not say where its
    // glyphs are drawn. They stand off by less than a line's height for each
    // hyphen: the line is drawn with that much room either side of where
    // they say, to see where its glyphs are.
    if (const qsizetype hyphens = text.sliced(start, end - start).count(SoftHyphen)) {
        const qreal off = hyphens * (line.ascent() + line.descent());
        bounds = measures.probe.ink(line, (bounds | out.reach).adjusted(-off, 0, off, 0), QPointF());
    }
    out.reach |= bounds;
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

// The box's text as one stream for the layouts: each line end a line
// separator, as the toolkit's label lays out a text of several lines. What
// its end shows nothing of (blanks, and a line end with blanks about it) is
// left out, the empty line after such a line end added to the lines on its
// own, so that no layout of the text ends in a blank.
struct TextStream {
    QString text;
    QList<qsizetype> anchors;  // as in ShownText: 0 first
    bool emptyLast = false;

    // The last place at or before at where a cluster starts.
    qsizetype clusterStart(qsizetype at) const { return *(std::upper_bound(anchors.begin(), anchors.end(), at) - 1); }
};

TextStream Stream(ShownText shown) {
    TextStream stream;
    QString& text = shown.text;
    text.replace(u'\n', QChar(LineEnd));
    const qsizetype end = ShownEnd(text, 0, text.size());
    stream.emptyLast = QStringView(text).sliced(end).contains(QChar(LineEnd));
    text.truncate(end);
    stream.text = std::move(text);
    stream.anchors = std::move(shown.anchors);
    return stream;
}

// Where the next line begins after a line that ends at at, where a cluster
// starts: past the blanks there and a line end after them, which go with
// the break as the toolkit hangs them on the line it breaks. Only a blank
// that is a cluster of its own goes: one carrying a mark shows the mark,
// and begins the next line.
qsizetype PastBlanks(QStringView text, qsizetype at) {
    constexpr qsizetype Window = 256;
    Clusters clusters(text, at, Window);
    qsizetype end = at;
    while (end < text.size() && (end == at || text.at(end - 1) != LineEnd)) {
        const qsizetype next = clusters.next();
        if (next - end != 1 || !(IsBlank(text.at(end)) || text.at(end) == LineEnd)) break;
        end = next;
    }
    return end;
}

// Breaks the text into lines no wider than maxWidth, as the toolkit breaks
// them: at a word's end where one is near enough, else anywhere. Each line
// is a line of the layout that broke it, and is drawn from that layout as
// it was measured. A line whose glyphs draw past its advances (a mark
// reaching left of the first letter, say) is broken at the toolkit's next
// place before, and so on until all it draws fits; only a piece that the
// toolkit cannot break at all is shown cut, after its last whole cluster
// that fits (or the start of its first, where not even that fits), with an
// "…". No line begins inside a cluster: where the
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
    LineFitter(const QFont& font, QPaintDevice* device, Measures& measures, int maxWidth)
        : font_(font), device_(device), measures_(measures), maxWidth_(maxWidth),
          longest_(std::max<qsizetype>(4 * (maxWidth / std::max(1, QFontMetrics(font, device).averageCharWidth()) + 1),
                            MinLongest)) {}

    // Adds the lines of text from pos on to out, until out holds limit
    // lines or the text ends; pos is where a cluster starts. Returns where
    // the lines added end.
    qsizetype fit(const QString& text, qsizetype pos, QList<Line>& out, qsizetype limit) const {
        for (Window window{pos};;) {
            if (window.pos >= text.size() || out.size() >= limit) return window.pos;
            window = lay(text, window, out, limit);
        }
    }

    // A line of a layout of its own, not broken.
    Line single(const QString& text) const {
        const auto layout = MakeLayout(text, font_, device_);
        layout->beginLayout();
        layout->createLine().setLineWidth(Unbroken);
        layout->endLayout();
        return Measured(layout, 0, measures_);
    }

private:
    // A line is taken only this many characters or more before the window's
    // end: where a line may end depends on the characters just after it.
    static constexpr qsizetype Lookahead = 8;
    // The fewest characters a line may hold: several clusters of the
    // longest kind the box shows.
    static constexpr qsizetype MinLongest = 256;

    // A stretch of the text to lay out, from pos, where a cluster starts: a
    // few lines' worth, or, where stop is set, up to stop, where its first
    // line must end.
    struct Window {
        qsizetype pos;
        qsizetype stop = -1;
    };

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
            const auto after = std::upper_bound(opening_.begin(), opening_.end(), pos_ + at);
            return after == opening_.begin() ? 0 : static_cast<int>(*(after - 1) - pos_);
        }

    private:
        const QString& text_;
        qsizetype pos_;
        const QTextLayout& layout_;
        int scriptless_;
        mutable QList<qsizetype> opening_;
    };

    // Lays the window out and adds the lines it takes to out, up to limit
    // lines; returns the window the lines go on in.
    Window lay(const QString& text, Window window, QList<Line>& out, qsizetype limit) const {
        const qsizetype pos = window.pos;
        const bool bounded = window.stop >= 0;
        const qsizetype end =
            bounded ? window.stop : WholePoints(text, std::min(text.size(), pos + longest_ + Lookahead));
        // Whether the lines end where the window ends, or may go on past it.
        const bool closed = bounded || end == text.size();
        const auto layout = MakeLayout(text.sliced(pos, end - pos), font_, device_);
        const WindowClusters clusters(text, pos, *layout);
        layout->beginLayout();
        // The lines are drawn from the layout once it is done.
        struct Done {
            QTextLayout& layout;
            ~Done() { layout.endLayout(); }
        } done{*layout};
        int taken = -1;  // where the lines taken end, in the window
        for (QTextLine part = layout->createLine(); part.isValid(); part = layout->createLine()) {
            const Line line = fitted(layout, part);
            const int from = part.textStart();
            const int to = from + part.textLength();
            if (Across(line) > maxWidth_) {
                // Wider than the line: characters that the shaper joins into
                // one piece the toolkit cannot break (a Thai SARA AM joins
                // any number of its like). What fits of it is shown, an "…"
                // for the rest, whatever follows the window. Where the piece
                // runs on past the window, the next line starts at its last
                // cluster in the window, or, where that is its first, after
                // the cluster, which is then cut alone.
                if (!closed && pos + to == end) {
                    const int last = clusters.startAtOrBefore(to - 1);
                    if (last == from) return {clusterLine(text, pos + from, out)};
                    out << cut(text, pos + from, pos + to, Across(line));
                    return {pos + last};
                }
                out << cut(text, pos + from, pos + to, Across(line));
            } else {
                if (!closed && pos + to > end - Lookahead) break;
                const int cluster = to < layout->text().size() ? clusters.startAtOrBefore(to) : to;
                if (cluster != to) {
                    // The toolkit breaks the line inside a cluster: the line
                    // ends where the cluster starts, laid out again in a
                    // window that ends there, and the next one begins with
                    // the cluster. Where the cluster is the line's first,
                    // the line is that cluster alone.
                    if (cluster > from) return {pos + from, pos + cluster};
                    return {clusterLine(text, pos + from, out)};
                }
                out << line;
            }
            taken = to;
            if (out.size() >= limit) break;
        }
        // The first line runs on past the window: it is laid out again in a
        // window that ends where it must end.
        if (taken < 0) return {pos, longLineEnd(text, pos)};
        // The blanks after a window that ends where a line must end go with
        // the break.
        if (bounded && pos + taken == end) return {PastBlanks(text, end)};
        return {pos + taken};
    }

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
            Line line = Measured(layout, part.lineNumber(), measures_);
            if (Across(line) <= maxWidth_) return line;
            const int length = part.textLength();
            // The toolkit places glyphs in 64ths of a pixel.
            part.setLineWidth(std::max<qreal>(0, std::min<qreal>(part.width(), part.naturalTextWidth()) - 1.0 / 64));
            if (part.textLength() < length) continue;
            // A piece the toolkit cannot break.
            part.setLineWidth(maxWidth_);
            return Measured(layout, part.lineNumber(), measures_);
        }
    }

    // The line of the cluster at from alone, or of its start with an "…"
    // where it is wider than the line. Adds it to out; returns where the
    // next line begins, past the blanks after the cluster and a line end
    // after them.
    qsizetype clusterLine(const QString& text, qsizetype from, QList<Line>& out) const {
        const qsizetype end = ClusterEnd(text, from);
        const Line line = single(text.sliced(from, end - from));
        out << (Across(line) > maxWidth_ ? cut(text, from, end, Across(line)) : line);
        return PastBlanks(text, end);
    }

    // Where the line at pos, which runs on past the window, ends: after
    // longest_ characters at the most, at the start of the last cluster
    // there (the window holds several clusters of the longest kind the box
    // shows, and the text goes on past it), before the blanks there (they
    // and those after them go with the break).
    qsizetype longLineEnd(const QString& text, qsizetype pos) const {
        const QList<qsizetype> ends = ClusterEnds(text, pos, WholePoints(text, pos + longest_));
        return ShownEnd(text, pos, ends.at(ends.size() - 2));
    }

    // The start of the piece of text from from to to (which measures width
    // across), as much of it as fits in the line with an "…" after it, and
    // the "…", as a line of its own: its whole clusters that fit, or, where
    // not even its first one fits, as many of that cluster's code points as
    // fit, one at the fewest, so that the start of a cluster however wide
    // shows. from is where a cluster starts; the piece holds its first
    // cluster whole.
    Line cut(const QString& text, qsizetype from, qsizetype to, qreal width) const {
        const QList<qsizetype> ends = ClusterEnds(text, from, ShownEnd(text, from, to));
        const auto [line, kept] = fitting(text, from, ends, 0, width);
        if (kept > 0) return line;
        QList<qsizetype> points;
        for (qsizetype at = from; at < ends.front(); at = points.back()) points << NextPoint(text, at);
        return fitting(text, from, points, 1, width).first;
    }

    // The line of the text from from to the last of ends (where the text
    // may be cut, in their order; one at least) that fits in the line with
    // an "…" after it, and how many of ends that is: least at the fewest,
    // and else never the last. Guessed from the width of what was measured
    // last (width, for what runs to the last end), fewer each time.
    std::pair<Line, qsizetype> fitting(const QString& text, qsizetype from, const QList<qsizetype>& ends,
                                       qsizetype least, qreal width) const {
        qsizetype kept = ends.size();
        qsizetype units = ends.back() - from;
        for (;;) {
            const qsizetype guess = std::upper_bound(ends.begin(), ends.end(),
                                                     from + static_cast<qsizetype>(units * maxWidth_ / width)) -
                                    ends.begin();
            kept = std::max(least, std::min(kept - 1, guess));
            units = kept > 0 ? ends.at(kept - 1) - from : 0;
            Line line = single(text.sliced(from, units) + Ellipsis);
            width = std::max<qreal>(1, Across(line));
            if (width <= maxWidth_ || kept <= least) return {line, kept};
        }
    }

    QFont font_;
    QPaintDevice* device_;
    Measures& measures_;
    int maxWidth_;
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
// end where a line or a cluster starts: at first as far back from the end
// as the first lines hold characters for most lines and two more, but not
// further back than where the most-th last line of the text starts (each
// line end ends a line), and from ever further back while that makes too
// few lines. So their cost does not grow with the text's length; where
// their breaks fall can differ from where breaking from the start would
// put them, but every line is the text's own and fits.
FittedLines FitLines(const TextStream& stream, const LineFitter& fitter, qsizetype most) {
    constexpr qsizetype Unlimited = std::numeric_limits<qsizetype>::max();
    const QString& text = stream.text;
    FittedLines out;
    if (text.isEmpty()) out.lines << fitter.single(QString());
    const qsizetype rest = fitter.fit(text, 0, out.lines, most);
    if (rest < text.size()) {
        qsizetype lineStart = text.size();
        for (qsizetype ends = 0; lineStart > rest; --lineStart)
            if (text.at(lineStart - 1) == LineEnd && ++ends == most) break;
        QList<Line> last;
        for (qsizetype span = (most + 2) * (rest / out.lines.size() + 1);; span *= 2) {
            const qsizetype from =
                std::max({rest, lineStart, stream.clusterStart(text.size() - std::min(span, text.size()))});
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
    if (stream.emptyLast) out.lines << fitter.single(QString());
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

// The most lines of the font that stand in the given height as Drawn
// stands them, each on a whole pixel with the font's leading between them.
qsizetype MostLines(const QFontMetricsF& font, int tallest) {
    const qreal height = font.ascent() + font.descent();
    const int spacing = std::max(1, static_cast<int>(std::ceil(height + font.leading())));
    return std::max<qsizetype>(MinShownLines, (tallest - static_cast<int>(std::ceil(height))) / spacing + 1);
}

// Lines as they stand in the area, drawn.
struct DrawnLines {
    QSize size;
    qreal top = 0;  // where the first line's top stands
};

// Stands the lines one under the other as the toolkit's label stands them,
// each on a whole pixel with the font's leading between them, and centred
// in the whole pixels they take, and measures where they draw: each line is
// drawn as the area draws it, at the same fraction of a pixel, and its room
// is where its advances run and where it has put ink (see Line). The area
// grows by whole pixels where ink reaches past the lines' own height, so
// that no glyph moves against the pixels. Each line gets its room and the
// shift that starts it at the area's left.
DrawnLines Drawn(QList<Line>& lines, qreal leading, InkProbe& probe) {
    QList<int> tops;
    qreal bottom = -leading;
    for (const Line& line : lines) {
        QTextLine l = line.layout->lineAt(line.index);
        tops << static_cast<int>(std::ceil(bottom + leading));
        l.setPosition(QPointF(0, tops.back()));
        bottom = tops.back() + l.ascent() + l.descent();
    }
    const int height = static_cast<int>(std::ceil(bottom));
    const qreal centred = (height - bottom) / 2;

    int inkTop = 0;
    int inkBottom = height;
    qreal right = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        const QTextLine l = line.layout->lineAt(line.index);
        QRectF room(line.advancesLeft, 0, line.advancesRight - line.advancesLeft, l.ascent() + l.descent());
        room |= probe.ink(l, line.reach, QPointF(-line.advancesLeft, centred));
        line.shift = Shift(line, room.left());
        line.room = room.translated(line.shift, tops.at(i) + centred);
        inkTop = std::min(inkTop, static_cast<int>(std::floor(line.room.top())));
        inkBottom = std::max(inkBottom, static_cast<int>(std::ceil(line.room.bottom())));
        right = std::max(right, line.room.right());
    }
    // From the label's pixels to the area's.
    for (Line& line : lines) line.room.translate(0, -inkTop);
    return {QSize(static_cast<int>(std::ceil(right)), inkBottom - inkTop), centred - inkTop};
}

// As many of the lines as fit in the given height, drawn: no more than
// most, and fewer while they stand too tall (a line drawn in another font
// may be taller, and ink may reach past the lines).
QList<Line> LinesToShow(const FittedLines& fitted, const Line& ellipsis, int tallest, qsizetype most,
                        qreal leading, InkProbe& probe, DrawnLines& drawn) {
    qsizetype count = fitted.gap < 0 ? std::min(fitted.lines.size(), most) : most;
    for (;;) {
        QList<Line> shown = ShownLines(fitted, count, ellipsis);
        drawn = Drawn(shown, leading, probe);
        const int height = drawn.size.height();
        if (count <= MinShownLines || height <= tallest) return shown;
        const auto fitting = static_cast<qsizetype>(count * qreal(tallest) / height);
        count = std::min(count - 1, std::max(MinShownLines, fitting));
    }
}

}  // namespace

MessageText::MessageText(QWidget* parent) : QWidget(parent) {}

void MessageText::setText(const QString& text, int width, int height) {
    // The font and colours it draws with, a style sheet's too.
    ensurePolished();
    const TextStream stream = Stream(VisibleText(text));
    const QFontMetricsF metrics(font(), this);
    const qsizetype most = MostLines(metrics, height);
    Measures measures(palette(), devicePixelRatioF());
    // The lines are broken to what their glyphs' bounds say; where the
    // screen's colour antialiasing draws past those, they are broken again
    // that much narrower.
    for (int room = std::max(1, width);;) {
        const LineFitter fitter(font(), this, measures, room);
        DrawnLines drawn;
        lines_ = LinesToShow(FitLines(stream, fitter, most), fitter.single(QString(Ellipsis)), height, most,
                             metrics.leading(), measures.probe, drawn);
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
        const QString& laidOut = line.layout->text();
        const qsizetype start = l.textStart();
        out << laidOut.sliced(start, ShownEnd(laidOut, start, start + l.textLength()) - start);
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

#include "MessageText.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStringView>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ovr {

namespace {

// A text cut short shows at least its first line, the "…" and its last line.
constexpr qsizetype MinShownLines = 3;

// Characters that the toolkit's text drawing lets act on the text instead
// of showing them: it draws a text only up to U+009C (its mark between a
// text's length variants), a carriage return as a blank, breaks the line at
// U+2028, reorders what follows a bidirectional embedding, override or
// isolate, and draws the other control characters and the object
// replacement character as nothing or as a gap. A line end keeps its
// meaning; a tab shows as a blank (see Visible).
bool ActsOnText(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n') || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFFFC;
}

// The most code points in a row that draw nothing of their own (marks, drawn
// on the character before them, and format characters such as zero-width
// spaces and joiners) that the box shows, and the most code points of one
// grapheme cluster (a letter and the marks on it): 30 marks on a letter, as
// the Unicode stream-safe format allows. No writing system needs more. A
// longer run is laid out at length for nothing to see (and a line of it
// holds any number of characters), and the shaper's cost for a cluster
// grows faster than its length (a letter with 200,000 marks took seconds).
constexpr qsizetype MaxInvisibleRun = 30;
constexpr qsizetype MaxClusterPoints = MaxInvisibleRun + 1;

bool DrawsNothing(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format: return true;
    default: return false;
    }
}

// Where the code point at i in text ends.
qsizetype NextPoint(QStringView text, qsizetype i) {
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? i + 2 : i + 1;
}

// The end of a stretch of text that would end at end, moved past the low
// half of a surrogate pair that end splits: a stretch of text holds whole
// characters, or the toolkit takes the high half left at its end for a
// character of its own.
qsizetype WholePoints(QStringView text, qsizetype end) {
    return end > 0 && end < text.size() && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate()
               ? end + 1
               : end;
}

// Calls take(from, to) with each grapheme cluster of text in its turn,
// until it returns false.
//
// The toolkit's boundary finder works out word breaks too, for Thai through
// a dictionary whose cost grows faster than the text, so it is given a
// window of the text at a time. A window starts where a cluster starts and
// holds whole characters. Whether a cluster ends before a character depends
// only on that character and those before it, back to where the cluster
// began, so every cluster that ends inside the window is the text's own;
// the last one may go on past the window, and the next window starts there.
//
// A cluster that fills a whole window (far longer than any the box shows)
// is followed to its end window by window, each starting where the last
// one ended. Such a window starts inside the cluster, and where what
// follows rests on what came before the window (an emoji sequence joined
// with zero-width joiners, say) the cluster is taken to end there; the rest
// is then a cluster of its own, as it is for the toolkit once the box has
// shown the start of the cluster with an "…".
template <class Take>
void ForEachCluster(QStringView text, qsizetype windowSize, Take take) {
    const qsizetype size = text.size();
    const auto windowAt = [&](qsizetype start) {
        return text.sliced(start, WholePoints(text, std::min(size, start + windowSize)) - start);
    };
    for (qsizetype start = 0; start < size;) {
        const QStringView window = windowAt(start);
        const bool last = start + window.size() == size;
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, window);
        qsizetype from = 0;
        for (qsizetype to; (to = clusters.toNextBoundary()) > 0 && (last || to < window.size()); from = to)
            if (!take(start + from, start + to)) return;
        if (from > 0) {
            start += from;
            continue;
        }
        // One cluster fills the window.
        for (qsizetype at = start + window.size();;) {
            const QStringView rest = windowAt(at);
            QTextBoundaryFinder on(QTextBoundaryFinder::Grapheme, rest);
            const qsizetype to = on.toNextBoundary();
            if (to < rest.size() || at + rest.size() == size) {
                if (!take(start, at + to)) return;
                start = at + to;
                break;
            }
            at += rest.size();
        }
    }
}

// A text with stretches of it left out, an "…" in place of each.
class Omitting {
public:
    explicit Omitting(const QString& text) : text_(text) {}
    // Leaves out [from, to); stretches come in their order in the text.
    void omit(qsizetype from, qsizetype to) {
        if (out_.isNull()) out_.reserve(text_.size());
        out_ += QStringView(text_).sliced(copied_, from - copied_);
        out_ += QChar(0x2026);
        copied_ = to;
        shorter_ += to - from - 1;
    }
    // Where a place in the text at or after the last stretch left out
    // stands in the result.
    qsizetype place(qsizetype at) const { return at - shorter_; }
    QString result() {
        if (out_.isNull()) return text_;
        out_ += QStringView(text_).sliced(copied_);
        return out_;
    }

private:
    const QString& text_;
    QString out_;
    qsizetype copied_ = 0;
    qsizetype shorter_ = 0;
};

// The text as the box shows it, and places in it where a cluster starts,
// in their order: 0, and then one at most every AnchorSpacing code units
// or so, so that the text can be laid out from near any place in it.
struct ShownText {
    QString text;
    QList<qsizetype> anchors;
};

constexpr qsizetype AnchorSpacing = 256;

// The text as the box shows it: each character that would act on the text
// shown as U+FFFD, so that every character has its place and none hides or
// moves the rest; a run of more than MaxInvisibleRun code points that draw
// nothing, and a cluster of more than MaxClusterPoints, cut there, with an
// "…" for the rest. A tab shows as a blank: the toolkit works out a tab's
// width once where it lays a line out and again where it draws it, and in a
// line broken from a longer one the two can differ by tens of pixels, so
// that the line drawn is not the line measured. Any other text is shown as
// it is.
ShownText Visible(const QString& text) {
    ShownText out;
    QString shown = text;
    bool wide = false;  // a code unit that may start or extend a long cluster
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t c = shown.at(i).unicode();
        if (ActsOnText(c)) shown[i] = QChar::ReplacementCharacter;
        else if (c == u'\t') shown[i] = QLatin1Char(' ');
        else if (c >= 0x0300) wide = true;
    }
    // Below U+0300 only the soft hyphen draws nothing, and a cluster is one
    // character (or CR LF, and a carriage return is shown as U+FFFD).
    if (wide || shown.contains(QChar(0x00AD))) {
        Omitting runs(shown);
        qsizetype run = 0;
        qsizetype cutFrom = 0;
        for (qsizetype i = 0, next; i < shown.size(); i = next) {
            next = NextPoint(shown, i);
            const char32_t c =
                next - i == 2 ? QChar::surrogateToUcs4(shown.at(i), shown.at(i + 1)) : shown.at(i).unicode();
            if (DrawsNothing(c)) {
                if (run++ == MaxInvisibleRun) cutFrom = i;
                continue;
            }
            if (run > MaxInvisibleRun) runs.omit(cutFrom, i);
            run = 0;
        }
        if (run > MaxInvisibleRun) runs.omit(cutFrom, shown.size());
        shown = runs.result();
    }
    if (!wide) {
        // Every character is a cluster of its own.
        for (qsizetype at = 0; at < shown.size(); at += AnchorSpacing) out.anchors << at;
        out.text = std::move(shown);
        return out;
    }

    Omitting clusters(shown);
    constexpr qsizetype Window = 4096;
    ForEachCluster(shown, Window, [&](qsizetype from, qsizetype to) {
        if (out.anchors.isEmpty() || clusters.place(from) - out.anchors.back() >= AnchorSpacing)
            out.anchors << clusters.place(from);
        if (to - from <= MaxClusterPoints) return true;
        qsizetype keep = from;
        for (qsizetype points = 0; points < MaxClusterPoints && keep < to; ++points) keep = NextPoint(shown, keep);
        if (keep < to) clusters.omit(keep, to);
        return true;
    });
    out.text = clusters.result();
    return out;
}

// The blanks that take no room at a line's end: spaces of every width.
bool IsBlank(QChar c) { return c.category() == QChar::Separator_Space; }

constexpr char16_t LineEnd = QChar::LineSeparator;

// Where the blanks from at on end, and a line end after them: those of them
// that are clusters of their own (a blank carrying a mark is shown); at is
// where a cluster starts.
qsizetype PastBlanks(QStringView text, qsizetype at) {
    constexpr qsizetype Window = 256;
    qsizetype end = at;
    ForEachCluster(text.sliced(at), Window, [&](qsizetype from, qsizetype to) {
        const QChar c = text.at(at + from);
        if (to - from != 1 || !(IsBlank(c) || c == LineEnd) || (end > at && text.at(end - 1) == LineEnd))
            return false;
        end = at + to;
        return true;
    });
    return end;
}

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

// A line of a layout, measured from its glyphs for breaking the text (see
// Line): across, its characters' advances from the left of the leftmost to
// the end of the rightmost, the blanks at its end left out wherever the
// bidirectional ordering has put them (a right-to-left line may have them
// on its left); and where the glyphs' bounds reach, blanks included, with
// the advances, and down from the line's top to its ascent and descent.
Line Measured(const std::shared_ptr<QTextLayout>& layout, int index) {
    const QTextLine line = layout->lineAt(index);
    const QString& text = layout->text();
    const int start = line.textStart();
    int shows = start + line.textLength();
    if (shows > start && text.at(shows - 1) == LineEnd) --shows;
    while (shows > start && IsBlank(text.at(shows - 1))) --shows;

    const QPointF origin = line.position();
    qreal left = std::numeric_limits<qreal>::max();
    qreal right = std::numeric_limits<qreal>::lowest();
    QRectF bounds;
    const auto measure = [&](int from, int length, bool advances) {
        if (length <= 0) return;
        for (const QGlyphRun& run : line.glyphRuns(from, length)) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            const QList<QPointF> widths = advances ? font.advancesForGlyphIndexes(glyphs) : QList<QPointF>();
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                const QPointF at = positions.at(g) - origin;
                const QRectF glyph = font.boundingRect(glyphs.at(g));
                if (!glyph.isEmpty()) bounds |= glyph.translated(at);
                if (!advances) continue;
                left = std::min(left, at.x());
                right = std::max(right, at.x() + widths.at(g).x());
            }
        }
    };
    measure(start, shows - start, true);
    measure(shows, start + line.textLength() - shows, false);
    if (left > right) left = right = 0;  // nothing but blanks

    Line out;
    out.layout = layout;
    out.index = index;
    out.advancesLeft = left;
    out.advancesRight = right;
    out.reach = QRectF(left, 0, right - left, line.ascent() + line.descent());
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
Line SingleLine(const QString& text, const QFont& font, QPaintDevice* device) {
    const auto layout = MakeLayout(text, font, device);
    layout->beginLayout();
    layout->createLine().setLineWidth(Unbroken);
    layout->endLayout();
    return Measured(layout, 0);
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
// reaching left of the first letter, say) is broken narrower, so that all
// it draws fits.
//
// The text is not laid out whole: the toolkit, looking for a word's end,
// would measure all the rest of a line for every line it makes. A window
// of a few lines' worth is laid out at a time instead: what follows the
// window does not move the end of a line that ends well before the
// window's end, so those lines are taken, and the next window starts where
// the last of them ends. A text that fits in one window is laid out once,
// whole, as the toolkit's label lays it out. Every window starts where a
// cluster starts and holds whole characters, so the toolkit sees the
// clusters inside it as they are in the whole text.
//
// A line also ends after at most one window's worth of characters (those
// that draw next to nothing can fill any number of windows without filling
// the line): there, at the last cluster's start, with the blanks there
// going with the break.
class LineFitter {
public:
    LineFitter(const QFont& font, QPaintDevice* device, int maxWidth)
        : font_(font), device_(device), maxWidth_(maxWidth),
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
        while (pos < size && out.size() < limit) {
            const qsizetype end = WholePoints(text, std::min(size, pos + longest_ + Lookahead));
            const bool all = end == size;
            const auto layout = MakeLayout(text.sliced(pos, end - pos), font_, device_);
            layout->beginLayout();
            qsizetype taken = pos;
            for (QTextLine part = layout->createLine(); part.isValid(); part = layout->createLine()) {
                Line line = fitted(layout, part);
                qsizetype partEnd = pos + part.textStart() + part.textLength();
                // Wider than the line: characters that the shaper joins into
                // one piece the toolkit cannot break (a Thai SARA AM joins
                // any number of its like). What fits of it is shown, an "…"
                // for the rest, whatever follows the window; where the piece
                // runs to the window's end, the next line starts at the
                // piece's last cluster, which may go on past the window.
                if (Across(line) > maxWidth_) {
                    out << cut(QStringView(text).sliced(pos + part.textStart(), part.textLength()), Across(line));
                    if (!all && partEnd == end) {
                        const int last = layout->previousCursorPosition(part.textStart() + part.textLength());
                        if (last > part.textStart()) partEnd = pos + last;
                    }
                } else {
                    if (!all && partEnd > end - Lookahead) break;
                    out << line;
                    // The layout's next line would begin inside a cluster:
                    // the next window begins where the cluster does.
                    const int next = nextLineStart(*layout, part);
                    if (pos + next != partEnd) {
                        taken = pos + next;
                        break;
                    }
                }
                taken = partEnd;
                if (out.size() >= limit) break;
            }
            layout->endLayout();
            pos = taken == pos ? longLine(text, pos, out) : taken;
        }
        return pos;
    }

    // Roughly how many characters the given number of lines hold.
    qsizetype span(qsizetype lines) const { return 2 * (lines + 1) * perLine_ + Lookahead; }

    Line emptyLine() const { return SingleLine(QString(), font_, device_); }
    Line ellipsisLine() const { return SingleLine(QString(QChar(0x2026)), font_, device_); }

private:
    // A line is taken only this many characters or more before the window's
    // end: where a line may end depends on the characters just after it.
    static constexpr qsizetype Lookahead = 8;
    // The fewest characters a line may hold: several clusters of the
    // longest kind the box shows.
    static constexpr qsizetype MinLongest = 256;

    // Where the line part leaves the next one to begin: where it ends, or
    // where the toolkit has hung a blank on it that carries a mark (an
    // ideographic space and a combining mark), at that blank, which at the
    // end of the line takes no room and draws nothing, so that the next line
    // does not begin with the mark.
    static int nextLineStart(const QTextLayout& layout, const QTextLine& part) {
        const int end = part.textStart() + part.textLength();
        if (end >= layout.text().size() || layout.isValidCursorPosition(end)) return end;
        const int start = layout.previousCursorPosition(end);
        if (start <= part.textStart()) return end;
        for (int i = start; i < end; ++i)
            if (!IsBlank(layout.text().at(i))) return end;
        return start;
    }

    // The line part, the last one of its layout, laid out as wide as the
    // line is, or narrower by what its ink reaches past that until it fits
    // or the toolkit puts no less on it.
    Line fitted(const std::shared_ptr<QTextLayout>& layout, QTextLine& part) const {
        qreal width = maxWidth_;
        part.setLineWidth(width);
        for (;;) {
            Line line = Measured(layout, part.lineNumber());
            const qreal over = Across(line) - maxWidth_;
            if (over <= 0) return line;
            const int length = part.textLength();
            width = std::max<qreal>(0, width - std::max<qreal>(1, std::ceil(over)));
            part.setLineWidth(width);
            if (part.textLength() >= length) {
                // A piece the toolkit cannot break.
                part.setLineWidth(maxWidth_);
                return Measured(layout, part.lineNumber());
            }
        }
    }

    // The line at pos runs on past the window: it ends after longest_
    // characters at the most, the blanks after it and a line end going with
    // the break. Adds it to out; returns where the next line begins.
    qsizetype longLine(const QString& text, qsizetype pos, QList<Line>& out) const {
        const qsizetype size = text.size();
        const qsizetype limit = WholePoints(text, std::min(size, pos + longest_));
        QString piece = text.sliced(pos, limit - pos);
        qsizetype cutAt = piece.size();
        if (limit < size) {
            // Not inside a cluster: at the start of the last one, which may
            // go on past the window.
            QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, piece);
            clusters.toEnd();
            const qsizetype last = clusters.toPreviousBoundary();
            if (last > 0) cutAt = last;
        }
        // The blanks before the break hang on the line, as those after it.
        qsizetype content = cutAt;
        while (content > 0 && IsBlank(piece.at(content - 1))) --content;
        piece.truncate(content);
        const auto layout = MakeLayout(piece, font_, device_);
        layout->beginLayout();
        QTextLine part = layout->createLine();
        const Line line = fitted(layout, part);
        layout->endLayout();
        out << (Across(line) > maxWidth_ ? cut(QStringView(piece).first(part.textLength()), Across(line)) : line);
        // Broken narrower than the window, as the width asks.
        if (part.textLength() < content) return pos + nextLineStart(*layout, part);
        return PastBlanks(text, pos + cutAt);
    }

    // The start of piece (which measures width) that fits in the line with
    // an "…" after it, and the "…", as a line of its own.
    Line cut(QStringView piece, qreal width) const {
        const QString ellipsis(QChar(0x2026));
        if (piece.endsWith(QChar(LineEnd))) piece.chop(1);
        qsizetype keep = std::min(piece.size(), static_cast<qsizetype>(piece.size() * maxWidth_ / width));
        for (;;) {
            if (keep > 0 && piece.at(keep - 1).isHighSurrogate()) --keep;
            Line line = SingleLine(piece.first(keep).toString() + ellipsis, font_, device_);
            width = Across(line);
            if (width <= maxWidth_ || keep == 0) return line;
            keep = std::min(keep - 1, static_cast<qsizetype>(keep * maxWidth_ / width));
        }
    }

    QFont font_;
    QPaintDevice* device_;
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

// Stands the lines one under the other as the toolkit's label stands them,
// each on a whole pixel with the font's leading between them, and centred
// in the whole pixels they take, and measures where they draw: each line is
// drawn as the area draws it, on the area's background in its text colour,
// at the same fraction of a pixel and on pixels of the same size, and its
// room is where its advances run and where it has put ink (see Line). The
// area grows by whole pixels where ink reaches past the lines' own height,
// so that no glyph moves against the pixels. Each line gets its room and
// the shift that starts it at the area's left.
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

    const QColor background = drawing.palette.color(QPalette::Window);
    const QRgb backgroundPixel = background.rgb();
    int inkTop = 0;
    int inkBottom = height;
    qreal right = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        // The line drawn with its advances starting at a whole pixel, with
        // room all round what the glyphs' bounds say, for the fringe of
        // colour antialiasing.
        constexpr int Margin = 4;
        const int left = static_cast<int>(std::ceil(line.advancesLeft - line.reach.left())) + Margin;
        const int top = static_cast<int>(std::ceil(-line.reach.top())) + Margin;
        const QSize size(left + static_cast<int>(std::ceil(line.reach.right() - line.advancesLeft)) + Margin,
                         top + static_cast<int>(std::ceil(line.reach.bottom())) + Margin);
        QImage img(size * pixelRatio, QImage::Format_RGB32);
        img.setDevicePixelRatio(pixelRatio);
        img.fill(background);
        {
            QPainter p(&img);
            p.setPen(drawing.palette.color(QPalette::WindowText));
            line.layout->lineAt(line.index).draw(&p, QPointF(left - line.advancesLeft, top + centred - tops.at(i)));
        }
        QRect ink;
        for (int y = 0; y < img.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            int first = 0;
            while (first < img.width() && row[first] == backgroundPixel) ++first;
            if (first == img.width()) continue;
            int last = img.width() - 1;
            while (row[last] == backgroundPixel) --last;
            ink |= QRect(first, y, last - first + 1, 1);
        }
        // From the picture's pixels to the label's: the line's top at its
        // place, its advances starting at its left.
        const QTextLine l = line.layout->lineAt(line.index);
        QRectF room(0, tops.at(i) + centred, line.advancesRight - line.advancesLeft, l.ascent() + l.descent());
        if (!ink.isNull()) {
            room |= QRectF(ink.left() / pixelRatio - left, ink.top() / pixelRatio - top + tops.at(i),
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
    const TextStream stream = Stream(Visible(text));
    const qsizetype most = MostLines(fontMetrics().lineSpacing(), height);
    const Drawing drawing{QFontMetricsF(font(), this).leading(), palette(), devicePixelRatioF()};
    // The lines are broken to what their glyphs' bounds say; where the
    // screen's colour antialiasing draws past those, they are broken again
    // that much narrower.
    for (int room = std::max(1, width);;) {
        const LineFitter fitter(font(), this, room);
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

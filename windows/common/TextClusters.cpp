#include "TextClusters.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace ovr {

namespace {

// Characters that the toolkit's text drawing lets act on the text instead
// of showing them: it draws a text only up to U+009C (its mark between a
// text's length variants), a carriage return as a blank, breaks the line at
// U+2028, reorders what follows a bidirectional embedding, override or
// isolate, and draws the other control characters and the object
// replacement character as nothing or as a gap. A line end keeps its
// meaning; a tab shows as a blank (see VisibleText).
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

// The code point at i in text, which ends at next.
char32_t PointAt(QStringView text, qsizetype i, qsizetype next) {
    return next - i == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
}

// The toolkit's boundary finder over a stretch of a text that starts where
// a cluster starts. Where the stretch does not start the text, a letter of
// a script the toolkit has no clusters of its own for stands before it:
// the toolkit gives the characters of no script of their own (blanks,
// marks, digits, punctuation) that open a text the script of what follows
// them, and tells the clusters of some scripts by their syllables (Indic
// scripts, Thai, Khmer, Myanmar...), so that a blank carrying marks before
// Devanagari, say, splits into three, where in the whole text the same
// characters take the script of what comes before them and stay one
// cluster. With the letter before them they stay one cluster; a stretch
// that opens with a character of a script of its own is told as in the
// whole text. So every cluster start told is the text's own; a few
// clusters the text splits may be told whole.
class StretchClusters {
public:
    StretchClusters(QStringView text, qsizetype from, qsizetype to) : prefix_(from > 0 ? 1 : 0) {
        QString stretch;
        stretch.reserve(prefix_ + to - from);
        if (prefix_) stretch += QLatin1Char('a');
        stretch += text.sliced(from, to - from);
        finder_ = QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, stretch);
    }
    // The end of the next cluster, from the stretch's start; -1 past the
    // last one.
    qsizetype next() {
        qsizetype at;
        do at = finder_.toNextBoundary();
        while (at >= 0 && at <= prefix_);
        return at < 0 ? -1 : at - prefix_;
    }

private:
    qsizetype prefix_;
    QTextBoundaryFinder finder_;
};

// Calls take(from, to) with each grapheme cluster of text from begin (where
// a cluster starts) on in its turn, until it returns false.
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
// is given to the finder in ever longer windows, each twice the last and
// all starting where the cluster starts, until it ends inside one or the
// text ends. The finder must see a cluster from its start: where a window
// starts inside one, it takes what it sees there for clusters of their own
// (a run of vowel signs without the consonant they belong to is a run of
// clusters of one sign each). The windows cost twice the cluster's length
// at most.
template <class Take>
void ForEachCluster(QStringView text, qsizetype begin, qsizetype windowSize, Take take) {
    const qsizetype size = text.size();
    const auto windowEnd = [&](qsizetype start, qsizetype length) {
        return WholePoints(text, std::min(size, start + length));
    };
    for (qsizetype start = begin; start < size;) {
        const qsizetype end = windowEnd(start, windowSize);
        const bool last = end == size;
        StretchClusters clusters(text, start, end);
        qsizetype from = 0;
        for (qsizetype to; (to = clusters.next()) > 0 && (last || to < end - start); from = to)
            if (!take(start + from, start + to)) return;
        if (from > 0) {
            start += from;
            continue;
        }
        // One cluster fills the window.
        for (qsizetype length = 2 * windowSize;; length *= 2) {
            const qsizetype longer = windowEnd(start, length);
            const qsizetype to = StretchClusters(text, start, longer).next();
            if (start + to < longer || longer == size) {
                if (!take(start, start + to)) return;
                start += to;
                break;
            }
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

}  // namespace

qsizetype WholePoints(QStringView text, qsizetype end) {
    return end > 0 && end < text.size() && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate()
               ? end + 1
               : end;
}

// A tab shows as a blank: the toolkit works out a tab's width once where it
// lays a line out and again where it draws it, and in a line broken from a
// longer one the two can differ by tens of pixels, so that the line drawn
// is not the line measured. Any other text is shown as it is.
ShownText VisibleText(const QString& text) {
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
            if (DrawsNothing(PointAt(shown, i, next))) {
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
    ForEachCluster(shown, 0, Window, [&](qsizetype from, qsizetype to) {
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

bool IsBlank(QChar c) { return c.category() == QChar::Separator_Space; }

qsizetype PastBlanks(QStringView text, qsizetype at) {
    constexpr qsizetype Window = 256;
    qsizetype end = at;
    ForEachCluster(text, at, Window, [&](qsizetype from, qsizetype to) {
        const QChar c = text.at(from);
        if (to - from != 1 || !(IsBlank(c) || c == LineEnd) || (end > at && text.at(end - 1) == LineEnd))
            return false;
        end = to;
        return true;
    });
    return end;
}

QList<qsizetype> ClusterEnds(QStringView text, qsizetype from, qsizetype to) {
    QList<qsizetype> ends;
    StretchClusters clusters(text, from, to);
    for (qsizetype end; (end = clusters.next()) > 0;) ends << from + end;
    return ends;
}

qsizetype ClusterEnd(QStringView text, qsizetype at) {
    constexpr qsizetype Window = 256;
    qsizetype end = at;
    ForEachCluster(text, at, Window, [&](qsizetype, qsizetype to) {
        end = to;
        return false;
    });
    return end;
}

qsizetype ScriptlessStart(QStringView text) {
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype next = NextPoint(text, at);
        if (QChar::script(PointAt(text, at, next)) > QChar::Script_Common) break;
        at = next;
    }
    return at;
}

}  // namespace ovr

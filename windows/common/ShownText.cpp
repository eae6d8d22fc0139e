#include "ShownText.h"

#include "TextClusters.h"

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
    Clusters each(shown, 0, Window);
    for (qsizetype from = 0, to; from < shown.size(); from = to) {
        to = each.next();
        if (out.anchors.isEmpty() || clusters.place(from) - out.anchors.back() >= AnchorSpacing)
            out.anchors << clusters.place(from);
        if (to - from <= MaxClusterPoints) continue;
        qsizetype keep = from;
        for (qsizetype points = 0; points < MaxClusterPoints && keep < to; ++points) keep = NextPoint(shown, keep);
        if (keep < to) clusters.omit(keep, to);
    }
    out.text = clusters.result();
    return out;
}

bool IsBlank(QChar c) { return c.category() == QChar::Separator_Space; }

qsizetype ShownEnd(QStringView text, qsizetype from, qsizetype to) {
    const auto pastBlanks = [&] {
        while (to > from && IsBlank(text.at(to - 1))) --to;
    };
    pastBlanks();
    if (to > from && text.at(to - 1) == LineEnd) --to;
    pastBlanks();
    return to;
}

}  // namespace ovr

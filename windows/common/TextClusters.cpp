#include "TextClusters.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace ovr {

namespace {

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
// whole text. So every cluster start told is the text's own, though a
// cluster that the whole text splits after such a script may be told
// whole.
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

}  // namespace

qsizetype WholePoints(QStringView text, qsizetype end) {
    return end < text.size() && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate() ? end + 1 : end;
}

// A window starts where a cluster starts and holds whole characters.
// Whether a cluster ends before a character depends only on that character
// and those before it, back to where the cluster began, so every cluster
// that ends inside the window is the text's own; the last one may go on
// past the window, and the next window starts where it starts.
Clusters::Clusters(QStringView text, qsizetype from, qsizetype window) : text_(text), window_(window), at_(from) {
    open(from);
}

void Clusters::open(qsizetype start) {
    start_ = start;
    end_ = WholePoints(text_, std::min(text_.size(), start + window_));
    ends_ = ClusterEnds(text_, start_, end_);
    told_ = 0;
}

qsizetype Clusters::next() {
    for (;;) {
        if (told_ < ends_.size()) {
            const qsizetype end = ends_.at(told_++);
            if (end < end_ || end_ == text_.size()) return at_ = end;
        }
        if (at_ > start_) {
            open(at_);
            continue;
        }
        // One cluster fills the window (far longer than any the box shows).
        // The finder must see a cluster from its start: where a window
        // starts inside one, it takes what it sees there for clusters of
        // their own (a run of vowel signs without the consonant they belong
        // to is a run of clusters of one sign each). So the cluster is given
        // to it in ever longer windows, each twice the last and all starting
        // where the cluster starts, until it ends inside one or the text
        // ends: at most about four times the cluster's length in all.
        for (qsizetype length = 2 * window_;; length *= 2) {
            const qsizetype longer = WholePoints(text_, std::min(text_.size(), start_ + length));
            const qsizetype end = start_ + StretchClusters(text_, start_, longer).next();
            if (end < longer || longer == text_.size()) {
                at_ = end;
                open(end);
                return end;
            }
        }
    }
}

QList<qsizetype> ClusterEnds(QStringView text, qsizetype from, qsizetype to) {
    QList<qsizetype> ends;
    StretchClusters clusters(text, from, to);
    for (qsizetype end; (end = clusters.next()) > 0;) ends << from + end;
    return ends;
}

qsizetype ClusterEnd(QStringView text, qsizetype at) {
    constexpr qsizetype Window = 256;
    return Clusters(text, at, Window).next();
}

qsizetype ScriptlessStart(QStringView text) {
    qsizetype at = 0;
    for (qsizetype next; at < text.size(); at = next) {
        next = NextPoint(text, at);
        if (QChar::script(PointAt(text, at, next)) > QChar::Script_Common) break;
    }
    return at;
}

}  // namespace ovr

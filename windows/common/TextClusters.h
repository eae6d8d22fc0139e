// The grapheme clusters of a text, as the toolkit's boundary finder tells
// them a stretch of the text at a time, so that every pass over a text is
// linear however long it is: every cluster start told is one the whole
// text has, though a few clusters that the whole text splits are told whole.
#pragma once

#include <QList>
#include <QStringView>

namespace ovr {

// Where the code point at i in text ends.
inline qsizetype NextPoint(QStringView text, qsizetype i) {
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? i + 2 : i + 1;
}

// The code point at i in text, which ends at next.
inline char32_t PointAt(QStringView text, qsizetype i, qsizetype next) {
    return next - i == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
}

// The end of a stretch of text that would end at end (above 0), moved past
// the low half of a surrogate pair that end splits: a stretch of text holds
// whole characters, or the toolkit takes the high half left at its end for
// a character of its own.
qsizetype WholePoints(QStringView text, qsizetype end);

// The clusters of a text from a place where one starts on, each in its
// turn. The boundary finder works out word breaks too, for Thai through a
// dictionary whose cost grows faster than the text, so it is given a window
// of the text at a time (see Clusters::next).
class Clusters {
public:
    Clusters(QStringView text, qsizetype from, qsizetype window);
    // Where the next cluster ends; only while the text goes on.
    qsizetype next();

private:
    void open(qsizetype start);

    QStringView text_;
    qsizetype window_;
    qsizetype at_;     // where the last cluster told ended
    qsizetype start_;  // where the window starts
    qsizetype end_;    // and where it ends
    QList<qsizetype> ends_;  // where the window's clusters end
    qsizetype told_ = 0;     // how many of them were told
};

// Where each cluster of text from from to to ends, in their order; from is
// where a cluster starts. For pieces of a few lines' worth at most. At the
// piece's end the last cluster may be cut short.
QList<qsizetype> ClusterEnds(QStringView text, qsizetype from, qsizetype to);

// Where the cluster that starts at at in text ends, however long it is.
qsizetype ClusterEnd(QStringView text, qsizetype at);

// The length of the run of characters of no script of their own (blanks,
// marks, digits, punctuation and the like) that text opens with. The
// toolkit gives them the script of what follows them, which may tell their
// clusters apart from those of the same characters in a longer text, where
// they take the script of what comes before them.
qsizetype ScriptlessStart(QStringView text);

}  // namespace ovr

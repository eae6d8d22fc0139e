// The text of a message box as the box shows it, and its grapheme clusters:
// - the visible text: every character in its place, none acting on the
//   rest; an overlong run of characters that draw nothing, and an overlong
//   cluster, cut with an "…";
// - the clusters as the toolkit's boundary finder tells them in the whole
//   text, found a window of the text at a time, so that every pass over the
//   text is linear, and each cluster told whole however long it is;
// - the blanks, which take no room at a line's end.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace ovr {

// The text as the box shows it, and places in it where a cluster starts, in
// their order: 0, and then one at most every AnchorSpacing code units or so,
// so that the text can be laid out from near any place in it.
struct ShownText {
    QString text;
    QList<qsizetype> anchors;
};

constexpr qsizetype AnchorSpacing = 256;

// The text as the box shows it: each character that would act on the text
// (control characters, bidirectional embeddings and the like) as U+FFFD, a
// tab as a blank, and a run of more than a letter's worth of characters
// that draw nothing, and a cluster of more code points than a letter with
// all the marks the box shows on it, cut there with an "…" for the rest.
ShownText VisibleText(const QString& text);

// A line end in the text the box lays out, as the toolkit's label lays out
// a text of several lines.
constexpr char16_t LineEnd = QChar::LineSeparator;

// The blanks that take no room at a line's end: spaces of every width.
bool IsBlank(QChar c);

// Where the blanks from at on end, and a line end after them: those
// of them that are clusters of their own (a blank carrying a mark is
// shown); at is where a cluster starts.
qsizetype PastBlanks(QStringView text, qsizetype at);

// The end of a stretch of text that would end at end, moved past the low
// half of a surrogate pair that end splits: a stretch of text holds whole
// characters, or the toolkit takes the high half left at its end for a
// character of its own.
qsizetype WholePoints(QStringView text, qsizetype end);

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

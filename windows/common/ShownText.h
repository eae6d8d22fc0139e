// The text of a message box as the box shows it: every character in its
// place, none acting on the rest, what no text needs cut short, and the
// characters that break the text into lines.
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

// Where what the text from from to to shows ends: before the blanks at its
// end, a line end before them and the blanks before that.
qsizetype ShownEnd(QStringView text, qsizetype from, qsizetype to);

}  // namespace ovr

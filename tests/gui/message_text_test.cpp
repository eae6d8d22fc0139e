// The text of the message box (MessageText), as the box shows it on its
// screen: lines that fit the screen, all their ink inside the area, every
// character in its place, no line beginning inside a cluster, and plain
// text drawn as the toolkit's label draws it.
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "FixedMessageBox.h"
#include "MessageText.h"
#include "ProgramBoxes.h"

namespace ovr {
namespace {

// The text area's lines drawn, without clipping, by a widget with room all
// round the area's place: a widget, as on the screen, where text drawn with
// colour antialiasing gets its colour fringe (a picture painted directly
// gets grey glyphs).
class AroundTheArea : public QWidget {
public:
    explicit AroundTheArea(const MessageText* area, int room = 40) : area_(area), room_(room) {
        resize(area->width() + 2 * room, area->height() + 2 * room);
    }
    int room() const { return room_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        p.translate(room_, room_);
        area_->drawLines(p);
    }

private:
    const MessageText* area_;
    int room_;
};

// The bounding box of every pixel of a picture of AroundTheArea that is not
// its background, from the area's place.
QRect InkIn(const QImage& img, int room) {
    const QRgb paper = img.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != paper) ink |= QRect(x - room, y - room, 1, 1);
    return ink;
}

// Where the text area draws ink.
QRect InkBounds(const MessageText* area) {
    AroundTheArea around(area);
    return InkIn(around.grab().toImage(), around.room());
}

// What every box is, whatever its text: all of it on the screen, its text
// area and its buttons inside it and apart, the area exactly as wide as its
// widest line as it is drawn, and every pixel of ink its lines draw inside
// the area.
void ExpectWellFormed(const FixedMessageBox& box) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(room.contains(box.frameGeometry()))
        << box.x() << "," << box.y() << " " << box.outerWidth() << "x" << box.outerHeight();
    const MessageText* area = box.textArea();
    const QRect text = area->geometry();
    EXPECT_TRUE(box.client()->rect().contains(text));
    EXPECT_EQ(text.size(), area->sizeHint());
    for (QPushButton* pb : box.client()->findChildren<QPushButton*>()) {
        EXPECT_TRUE(box.client()->rect().contains(pb->geometry()));
        EXPECT_FALSE(pb->geometry().intersects(text));
    }
    qreal widest = 0;
    for (qsizetype i = 0; i < area->lineCount(); ++i) widest = std::max(widest, area->line(i).room.right());
    EXPECT_EQ(text.width(), static_cast<int>(std::ceil(widest)));
    const QRect ink = InkBounds(area);
    if (!ink.isNull()) {
        EXPECT_TRUE(QRect(QPoint(), text.size()).contains(ink))
            << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " in "
            << text.width() << "x" << text.height() << ": " << area->text().left(200).toStdString();
    }
}

// The box sizes itself to its longest line but stays on the screen: a line
// wider than the screen is broken, at a blank where there is one, and
// nothing of the text is lost; lines that fit stay whole.
TEST(MessageTextTest, StaysWithinTheScreen) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QString deep = QStringLiteral("/tmp/") + QString(250, QLatin1Char('d')) + QStringLiteral("/libovbpci.so");
    const QString words = QStringLiteral("several words ").repeated(60).trimmed();
    struct Case {
        const char* name;
        QString text;
        bool broken;
    } cases[] = {
        {"short", QStringLiteral("short"), false},
        {"a long folder name", deep + QStringLiteral(": file too short"), true},
        {"a long line among short ones", QStringLiteral("first\n") + words + QStringLiteral("\nlast"), true},
        {"as wide as it may be", QString(10, QLatin1Char('w')), false},
    };
    for (const Case& c : cases) {
        for (QMessageBox::Icon icon : {QMessageBox::NoIcon, QMessageBox::Critical}) {
            SCOPED_TRACE(std::string(c.name) + (icon == QMessageBox::NoIcon ? "" : " / icon"));
            FixedMessageBox box(icon, QStringLiteral("t"), c.text, QMessageBox::Ok);
            EXPECT_LE(box.outerWidth(), room.width());
            EXPECT_TRUE(room.contains(box.frameGeometry())) << box.x() << "," << box.y() << " " << box.outerWidth();
            const QString shown = box.textArea()->text();
            EXPECT_EQ(shown.count(QLatin1Char('\n')) > c.text.count(QLatin1Char('\n')), c.broken);
            // Only the blanks at the breaks are gone.
            QString joined = shown;
            QString whole = c.text;
            joined.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
            whole.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
            EXPECT_EQ(joined, whole);
            // Every line the box shows fits in it.
            ExpectWellFormed(box);
            if (!c.broken) {
                EXPECT_EQ(shown, c.text);
            }
        }
    }
    // The short lines around the long one stay as they were.
    FixedMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), cases[2].text, QMessageBox::Ok);
    const QStringList lines = box.textArea()->text().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.front(), QStringLiteral("first"));
    EXPECT_EQ(lines.back(), QStringLiteral("last"));
    // Broken at blanks: every inner line is whole words.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i)
        for (const QString& word : lines[i].split(QLatin1Char(' ')))
            EXPECT_TRUE(word == QStringLiteral("several") || word == QStringLiteral("words")) << lines[i].toStdString();

    // Centred on a window at the screen's edge, it stays on the screen.
    QWidget owner;
    owner.setGeometry(room.right() - 100, room.bottom() - 80, 200, 160);
    owner.show();
    FixedMessageBox edge(QMessageBox::NoIcon, QStringLiteral("t"), QString(40, QLatin1Char('x')), QMessageBox::Ok,
                         &owner);
    EXPECT_TRUE(room.contains(edge.frameGeometry()));
}

// The lines "line 1" to "line n".
QString Numbered(int n) {
    QStringList lines;
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// A text's characters but the line ends and the blanks (which may go with
// a break).
QString Ink(QString text) { return text.remove(QLatin1Char('\n')).remove(QLatin1Char(' ')); }

// A text taller than the screen keeps its beginning and its end in sight:
// the box, OK included, stays on the screen, the lines in the middle are
// left out and one line "…" stands in their place; a text that fits is
// shown whole. So for texts of characters that draw next to nothing or of
// huge clusters, as the box shows them.
TEST(MessageTextTest, TallTextKeepsBothEnds) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QString ellipsis(QChar(0x2026));
    // The most lines a box shows whole, on the screen.
    int most = 0;
    for (int n = 1; n <= room.height(); ++n) {
        const QString text = Numbered(n);
        FixedMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), text, QMessageBox::Ok);
        if (box.textArea()->text() != text) break;
        ASSERT_TRUE(room.contains(box.frameGeometry())) << n << " lines shown whole, box " << box.y() << "+"
                                                        << box.outerHeight();
        most = n;
    }
    ASSERT_GE(most, 3);

    // Far more characters than the screen holds, whatever their font.
    const qsizetype screenful = qsizetype(room.width()) * room.height() / 16;
    QString deep = QStringLiteral("/tmp");
    for (int i = 0; deep.size() < screenful; ++i) deep += QStringLiteral("/folder%1").arg(i);
    // Folders with Japanese names and digits: a digit after a Japanese
    // character is drawn narrower than at a line's start.
    QString japaneseDeep = QStringLiteral("/home/user");
    for (int i = 0; japaneseDeep.size() < screenful; ++i) japaneseDeep += QString::fromUtf8("/データ%1版/2024").arg(i);
    QString digits;  // no blank, nowhere to break but anywhere, and no two places alike
    for (int i = 0; digits.size() < screenful; ++i) digits += QString::number(i).rightJustified(5, QLatin1Char('0'));
    QString japanese;
    for (int i = 1; japanese.size() < screenful / 4; ++i)
        japanese += QString::fromUtf8("第%1項：設定ファイルが保存されているフォルダーに異常があります。").arg(i);
    QStringList wordLines;
    for (qsizetype i = 1, size = 0; size < screenful; ++i) {
        wordLines << QStringLiteral("%1: ").arg(i) + QStringLiteral("several words ").repeated(60).trimmed();
        size += wordLines.back().size();
    }
    // Zero-width spaces, far more than the box shows in a row, before a
    // line without blanks.
    const QString zeroWidth(5000, QChar(0x200B));
    // Letters carrying one to four combining marks each.
    const char16_t marks[] = {0x0301, 0x0308, 0x0323, 0x0302};
    QString marked;
    for (int i = 0; marked.size() < screenful; ++i) {
        marked += QChar(u'a' + i % 26);
        for (int k = 0; k <= i % 4; ++k) marked += QChar(marks[(i + k) % 4]);
    }
    // A letter with far more marks than the box shows on one.
    const QString cluster = QLatin1Char('x') + QString(5000, QChar(0x0301));
    const QString clusterShown = QLatin1Char('x') + QString(30, QChar(0x0301)) + ellipsis;
    struct Case {
        const char* name;
        QString text;
        // Drawn in the box's own font alone: a line is as tall and as wide
        // in the box as on its own.
        bool ownFont;
        // The text as the box shows it, where that is not the text itself.
        QString shown = {};
    } cases[] = {
        {"one line too many", Numbered(most + 1), true},
        {"a long report", Numbered(5000), true},
        {"a folder deep beyond the screen",
         QStringLiteral("Cannot load the library:\n") + deep +
             QStringLiteral("/libovbpci.so: cannot open shared object file: file too short"),
         true},
        {"a Japanese folder deep beyond the screen",
         japaneseDeep + QString::fromUtf8("/libovbpci.so: 共有オブジェクトファイルを開けません"), false},
        {"one huge line without blanks", digits, true},
        {"a long Japanese line", japanese, false},
        // The last lines hold far more characters than the first: they are
        // broken from ever further back until there are enough of them.
        {"a Japanese line before a line of digits", japanese + digits, false},
        {"long lines of words", wordLines.join(QLatin1Char('\n')), true},
        {"a zero-width run before a line without blanks", zeroWidth + digits, true,
         zeroWidth.first(30) + ellipsis + digits},
        {"letters heavy with combining marks", marked, false},
        {"huge clusters at both ends", cluster + QLatin1Char('\n') + Numbered(5000) + QLatin1Char('\n') + cluster,
         false, clusterShown + QLatin1Char('\n') + Numbered(5000) + QLatin1Char('\n') + clusterShown},
    };
    for (const Case& c : cases) {
        for (QMessageBox::Icon icon : {QMessageBox::NoIcon, QMessageBox::Critical}) {
            SCOPED_TRACE(std::string(c.name) + (icon == QMessageBox::NoIcon ? "" : " / icon"));
            FixedMessageBox box(icon, QStringLiteral("t"), c.text, QMessageBox::Ok);
            const QString& text = c.shown.isNull() ? c.text : c.shown;
            EXPECT_TRUE(room.contains(box.frameGeometry())) << box.y() << "+" << box.outerHeight();
            const QRect label = box.textArea()->geometry();
            const QRect ok = box.button(QMessageBox::Ok)->geometry();
            EXPECT_TRUE(box.client()->rect().contains(label));
            EXPECT_GE(label.width(), box.textArea()->sizeHint().width());
            EXPECT_TRUE(box.client()->rect().contains(ok));
            EXPECT_FALSE(label.intersects(ok));

            const QStringList lines = box.textArea()->text().split(QLatin1Char('\n'));
            // As many lines as the room holds: the ellipsis or another
            // font may make a line taller than the box's own lines.
            EXPECT_LE(lines.size(), most);
            if (c.ownFont) {
                EXPECT_GE(lines.size(), most - 1);
            }
            ASSERT_EQ(lines.count(ellipsis), 1);
            const qsizetype cut = lines.indexOf(ellipsis);
            EXPECT_GT(cut, 0);
            EXPECT_LT(cut, lines.size() - 1);
            // Before the "…" the text's beginning, after it its end.
            EXPECT_TRUE(text.startsWith(lines.front())) << lines.front().toStdString();
            EXPECT_TRUE(text.endsWith(lines.back())) << lines.back().toStdString();
            EXPECT_TRUE(Ink(text).startsWith(Ink(lines.mid(0, cut).join(QLatin1Char('\n')))));
            EXPECT_TRUE(Ink(text).endsWith(Ink(lines.mid(cut + 1).join(QLatin1Char('\n')))));
            ExpectWellFormed(box);
        }
    }
}

// The rightmost column of the text area's picture with ink on it.
int InkRight(MessageText* label) {
    const QImage img = label->grab().toImage();
    const int paper = qGray(label->palette().color(label->backgroundRole()).rgb());
    for (int x = img.width() - 1; x >= 0; --x)
        for (int y = 0; y < img.height(); ++y)
            if (std::abs(qGray(img.pixel(x, y)) - paper) > 64) return x;
    return -1;
}

// A control character shows in the box as U+FFFD and does nothing else:
// the toolkit draws a text only up to U+009C (the fatal box of a library in
// a folder "a<U+009C>b" showed ".../a" and not why), breaks a line at
// U+2028, reorders the rest after a bidirectional override, and draws
// other control characters as nothing or a gap. Every other character of
// the line shows, in its place, on one line.
TEST(MessageTextTest, ControlCharactersShowWithoutActing) {
    const QString replacement(QChar(0xFFFD));
    const char16_t controls[] = {
        0x009C,  // the toolkit's mark between a text's length variants
        0x0000, 0x0007, 0x0008, 0x000B, 0x000C, 0x000D, 0x001B, 0x001F,  // C0, but tab and line end
        0x007F,                                                            // DEL
        0x0080, 0x0085, 0x009B, 0x009F,                                    // C1
        0x2028, 0x2029,                                                    // line and paragraph separators
        0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069,  // bidirectional controls
        0xFFFC,                                                            // object replacement character
    };
    const QString before = QStringLiteral("/home/user/a");
    const QString after = QStringLiteral("b/libovbpci.so: invalid ELF header, read");
    for (char16_t control : controls) {
        SCOPED_TRACE(QStringLiteral("U+%1").arg(int(control), 4, 16, QLatin1Char('0')).toStdString());
        const QString text = before + QChar(control) + after;
        const QString shown = before + replacement + after;
        FixedMessageBox box(QMessageBox::Critical, QStringLiteral("t"), text, QMessageBox::Ok);
        MessageText* label = box.textArea();
        EXPECT_EQ(label->text().toStdString(), shown.toStdString());
        // One line, drawn to its end.
        const QFontMetrics fm(label->font(), label);
        EXPECT_LT(label->sizeHint().height(), 2 * fm.lineSpacing());
        EXPECT_GE(label->width(), fm.horizontalAdvance(shown));
        EXPECT_GT(InkRight(label), fm.horizontalAdvance(shown.chopped(1)) - 2);
    }
    // Several in a text of several lines; CR LF is two characters.
    FixedMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"),
                        QStringLiteral("first\r\nsecond\x1b[31mred\u009c\u2028third"), QMessageBox::Ok);
    EXPECT_EQ(box.textArea()->text().toStdString(), "first\ufffd\nsecond\ufffd[31mred\ufffd\ufffdthird");
}

// Ordinary text shows as it is: line ends, Japanese, combining marks, emoji
// sequences, right-to-left text with its marks, a lone zero-width space, a
// soft hyphen. A tab shows as a blank (the toolkit's tab stops can move
// what follows the tab in a broken line after it was measured).
TEST(MessageTextTest, OrdinaryTextShowsAsItIs) {
    const char* texts[] = {
        "name: value\nnext line\n\nafter an empty one\n",
        "設定ファイルが保存されているフォルダーに異常があります。（ＯｖｒｉｎＶＤｅｆ．ｔｘｔ）",
        "e\u0301 a\u0308\u0323 \u1100\u1161\u11A8 \u0915\u094D\u0937",
        "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466 \U0001F44D\U0001F3FD \u2764\uFE0F "
        "\U0001F1EF\U0001F1F5 \U0001F468\U0001F3FB\u200D\U0001F469\U0001F3FB\u200D\U0001F467\U0001F3FB\u200D"
        "\U0001F466\U0001F3FB \U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F",
        "\u05E9\u05DC\u05D5\u05DD\u200F: 12 \u0645\u0631\u062D\u0628\u0627\u061C \u200Eabc",
        "zero\u200Bwidth soft\u00ADhyphen word\u2060joiner",
    };
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        FixedMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), text, QMessageBox::Ok);
        EXPECT_EQ(box.textArea()->text().toStdString(), t);
    }
    FixedMessageBox tabs(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("name:\tvalue\n\tnext"),
                         QMessageBox::Ok);
    EXPECT_EQ(tabs.textArea()->text().toStdString(), "name: value\n next");
}

// What no text needs and only costs: of a run of characters that draw
// nothing and of a cluster longer than the stream-safe format allows (a
// letter and 30 marks), the box shows the start and an "…" for the rest; a
// piece the toolkit cannot break (a run of Thai SARA AM, which the shaper
// joins) shows as much as fits, and an "…". The box stays on the screen.
TEST(MessageTextTest, OverlongPiecesAreCut) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QString ellipsis(QChar(0x2026));
    const QString marks30(30, QChar(0x0301));
    QString emoji;  // pictographs joined by ZWJ: one cluster
    for (int i = 0; i < 40; ++i) emoji += QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D");
    emoji += QString::fromUtf8("\xF0\x9F\x91\xA8");
    struct Case {
        const char* name;
        QString text, shown;
    } cases[] = {
        {"a letter with 200,000 marks", QLatin1Char('a') + QString(200'000, QChar(0x0301)),
         QLatin1Char('a') + marks30 + ellipsis},
        {"31 marks", QLatin1Char('a') + QString(31, QChar(0x0301)) + QLatin1Char('b'),
         QLatin1Char('a') + marks30 + ellipsis + QLatin1Char('b')},
        {"30 marks", QLatin1Char('a') + marks30 + QLatin1Char('b'), QLatin1Char('a') + marks30 + QLatin1Char('b')},
        {"zero-width spaces", QStringLiteral("x") + QString(500, QChar(0x200B)) + QStringLiteral("y"),
         QStringLiteral("x") + QString(30, QChar(0x200B)) + ellipsis + QStringLiteral("y")},
        {"zero-width spaces carrying marks",
         QStringLiteral("x") + QStringLiteral("\u200B\u0301").repeated(300) + QStringLiteral("y"),
         QStringLiteral("x") + QStringLiteral("\u200B\u0301").repeated(15) + ellipsis + QStringLiteral("y")},
        {"Hangul leading consonants", QString(1000, QChar(0x1100)), QString(31, QChar(0x1100)) + ellipsis},
        {"joined emoji", emoji, emoji.first(31 * 2 - 15) + ellipsis},
        // Longer than the windows the clusters are found in: a window that
        // started inside it took each vowel sign for a cluster of its own.
        {"a consonant with 9,000 spacing vowel signs among words",
         QStringLiteral("start words \u0915") + QString(9000, QChar(0x093E)) + QStringLiteral(" end words"),
         QStringLiteral("start words \u0915") + QString(30, QChar(0x093E)) + ellipsis + QStringLiteral(" end words")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), c.text, QMessageBox::Ok);
        EXPECT_EQ(box.textArea()->text().toStdString(), c.shown.toStdString());
        EXPECT_TRUE(room.contains(box.frameGeometry()));
    }

    const QString saraAm(3000, QChar(0x0E33));
    for (const QString& text : {saraAm, QStringLiteral("before\n") + saraAm + QStringLiteral("\nafter")}) {
        FixedMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), text, QMessageBox::Ok);
        EXPECT_TRUE(room.contains(box.frameGeometry())) << box.outerWidth();
        ExpectWellFormed(box);
        const QStringList lines = box.textArea()->text().split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            if (line == QStringLiteral("before") || line == QStringLiteral("after")) continue;
            QString rest = line;
            EXPECT_FALSE(rest.remove(QChar(0x0E33)).remove(ellipsis).size()) << line.toStdString();
        }
        if (text.startsWith(QStringLiteral("before"))) {
            EXPECT_EQ(lines.front(), QStringLiteral("before"));
            EXPECT_EQ(lines.back(), QStringLiteral("after"));
        }
    }
}

// The text area draws a text as the toolkit's label draws plain text, to
// the pixel: the programs' own messages look as they always have. Only the
// blanks at a line's end, which the label counts, take no room.
TEST(MessageTextTest, TextDrawsAsALabelDrawsIt) {
    QStringList texts;
    for (const ProgramBox& b : ProgramBoxes()) texts << b.text;
    texts << QStringList{
        QString::fromUtf8("日本語の行\n123 で始まる行\n漢字123\n\n  indented"),
        QStringLiteral("gjy|\n|\u00C1pq"),
        QString(),
        QStringLiteral("last line empty\n"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        FixedMessageBox box(QMessageBox::Warning, QStringLiteral("t"), text, QMessageBox::Ok);
        MessageText* area = box.textArea();
        QLabel label;
        label.setTextFormat(Qt::PlainText);
        label.setFont(area->font());
        label.setPalette(area->palette());
        label.setText(text);
        label.resize(label.sizeHint());
        const QSize size = area->size();
        EXPECT_EQ(size.height(), label.height());
        // (An empty label is a character wide; an empty area draws as it.)
        if (text.endsWith(QLatin1Char(' ')) || text.isEmpty()) {
            EXPECT_LE(size.width(), label.width());
        } else {
            EXPECT_EQ(size.width(), label.width());
        }
        // Both on the same paper, the label's own size.
        QImage drawn(label.size(), QImage::Format_RGB32), labelled(label.size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        labelled.fill(Qt::white);
        area->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
        label.render(&labelled, QPoint(), QRegion(), QWidget::RenderFlags());
        EXPECT_TRUE(drawn == labelled);
    }
}

// The text runs left to right, as the program does, whatever its first
// character: a right-to-left mark at its start draws nothing and moves
// nothing (it turned every line right to left, the leading "/" to the
// end), and a right-to-left word at the start stays at the left. A
// right-to-left run inside a line reads from right to left in its place.
TEST(MessageTextTest, RunsLeftToRight) {
    const QString report = QStringLiteral("/tmp/x/libovbpci.so: cannot open shared object file\n/tmp/y: second line");
    const auto picture = [](const QString& text) {
        FixedMessageBox box(QMessageBox::Critical, QStringLiteral("t"), text, QMessageBox::Ok);
        QImage img(box.textArea()->size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        box.textArea()->drawLines(p);
        return img;
    };
    const QImage plain = picture(report);
    for (char16_t mark : {u'\u200F', u'\u061C'}) {
        SCOPED_TRACE(int(mark));
        EXPECT_TRUE(picture(QChar(mark) + report) == plain);
    }

    // Where a place between two characters of the first line is drawn.
    const auto x = [](const FixedMessageBox& box, int at) {
        const MessageText::Line& line = box.textArea()->line(0);
        return line.layout->lineAt(line.index).cursorToX(at);
    };
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD");
    // The word at the start reads right to left, at the left; what follows
    // stands after it.
    FixedMessageBox first(QMessageBox::NoIcon, QStringLiteral("t"), hebrew + QStringLiteral(": no files"),
                          QMessageBox::Ok);
    EXPECT_GT(x(first, 1), x(first, 3));
    EXPECT_LT(x(first, 1), x(first, 7));
    EXPECT_LT(x(first, 7), x(first, 9));
    // Inside a line, the word reads right to left in its place.
    FixedMessageBox inside(QMessageBox::NoIcon, QStringLiteral("t"),
                           QStringLiteral("abc ") + hebrew + QStringLiteral(" def"), QMessageBox::Ok);
    EXPECT_LT(x(inside, 1), x(inside, 3));
    EXPECT_GT(x(inside, 5), x(inside, 7));
    EXPECT_GT(x(inside, 7), x(inside, 3));
    EXPECT_LT(x(inside, 5), x(inside, 10));
}

// ---- The message box on the screen it stands on -------------------------------
// These also run on screens of 640x480, 1024x768 and 1920x1080 (the
// offscreen platform's screen set by its configuration file).

// Blanks at a line's end take no room: a text that ends in many of them
// makes the box of the text without them.
TEST(MessageBoxOnScreen, BlanksAtALinesEndTakeNoRoom) {
    const QString blanks(2000, QLatin1Char(' '));
    struct Case {
        const char* name;
        QMessageBox::Icon icon;
        QString text, shown;
    } cases[] = {
        {"200 blanks", QMessageBox::NoIcon, QStringLiteral("a") + blanks.first(200), QStringLiteral("a")},
        {"2000 blanks", QMessageBox::Critical, QStringLiteral("a") + blanks, QStringLiteral("a")},
        // Broken again narrower and narrower, this showed six lines of "…".
        {"304 blanks", QMessageBox::NoIcon, QStringLiteral("abcdef") + blanks.first(304), QStringLiteral("abcdef")},
        {"blanks of every width and tabs before each line end", QMessageBox::NoIcon,
         QString::fromUtf8("abc  \u3000\t\ndef\u00A0 ") + blanks.first(500) + QStringLiteral("\n"),
         QStringLiteral("abc\ndef\n")},
        {"a line of blanks between two", QMessageBox::Warning,
         QStringLiteral("first\n") + blanks + QStringLiteral("\nlast"), QStringLiteral("first\n\nlast")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedMessageBox box(c.icon, QStringLiteral("t"), c.text, QMessageBox::Ok);
        ExpectWellFormed(box);
        EXPECT_EQ(box.textArea()->text().toStdString(), c.shown.toStdString());
        FixedMessageBox bare(c.icon, QStringLiteral("t"), c.shown, QMessageBox::Ok);
        EXPECT_EQ(box.size(), bare.size());
    }
}

// Every line shows whole and starts at the area's left: all its ink lies
// inside the area, wherever the glyphs draw it, and where they draw it is
// where it is measured. A right-to-left line ending in a blank before a
// line that starts right to left has the blank on its left (the line ran
// off the area's right by the blank's width), an accent stacked above a
// capital rises above the line, and a mark at a line's start reaches left
// of it. The blank at the line's end still takes no room, nor does a soft
// hyphen inside a line (soft hyphens before Japanese, where the text starts
// or after a line end, drew it left of the area), nor a voiced sound mark
// placed back over its kana (it stood right of the next line).
TEST(MessageBoxOnScreen, EveryLinesInkShows) {
    struct Case {
        const char* name;
        QString text;
        QString sameAs;  // a text that makes the same area
    } cases[] = {
        {"right to left before an ideographic blank", QStringLiteral("\u05DD\u3000\n\u05E9"),
         QStringLiteral("\u05DD\n\u05E9")},
        {"right to left before a blank", QStringLiteral("\u05DD \n\u05E9"), QStringLiteral("\u05DD\n\u05E9")},
        {"right to left words before blanks", QStringLiteral("\u05E9\u05DC\u05D5\u05DD  \n\u05DD \u05E9 \n\u05E9"),
         QStringLiteral("\u05E9\u05DC\u05D5\u05DD\n\u05DD \u05E9\n\u05E9")},
        {"a right-to-left word and a blank inside a line", QStringLiteral("abc \u05DD \n\u05E9"), QString()},
        {"an accent above a capital", QStringLiteral("\u1EA4"), QString()},
        {"accents above capitals on every line", QStringLiteral("\u1EA4\u1EAE\n\u1EA4 x\n\u01FA"), QString()},
        {"a mark at the start", QStringLiteral("\u0300x"), QString()},
        {"marks at the starts of lines", QStringLiteral("first\n\u0300x\n\u0301\u0302y\nlast"), QString()},
        {"soft hyphens before Japanese", QString(20, QChar(0x00AD)) + QString::fromUtf8("失敗しました abc"),
         QString::fromUtf8("失敗しました abc")},
        {"soft hyphens before a kanji", QStringLiteral("\u00AD\u00AD\u5931"), QStringLiteral("\u5931")},
        {"soft hyphens between kanji", QStringLiteral("\u5931\u00AD\u00AD\u6557"), QStringLiteral("\u5931\u6557")},
        {"soft hyphens after a line end", QStringLiteral("abc\n\u00AD\u00AD\u5931 x"), QStringLiteral("abc\n\u5931 x")},
        {"a kana with a voiced sound mark", QStringLiteral("\u306E\u3099abc\nabc"), QStringLiteral("\u306Eabc\nabc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (QMessageBox::Icon icon : {QMessageBox::NoIcon, QMessageBox::Critical}) {
            FixedMessageBox box(icon, QStringLiteral("t"), c.text, QMessageBox::Ok);
            ExpectWellFormed(box);
            if (c.sameAs.isNull()) continue;
            FixedMessageBox bare(icon, QStringLiteral("t"), c.sameAs, QMessageBox::Ok);
            EXPECT_EQ(box.textArea()->size(), bare.textArea()->size());
        }
    }
}

// Each of the lines a box shows, from the place at in the text it lays out
// (its line ends as line separators, its tabs as blanks) on, begins where a
// cluster of that text begins, up to the first line with an "…" (where the
// box left something out); the start that line shows before its "…" ends
// where a cluster ends, or is the start of an overlong one, or of one that
// begins the line (too wide for it).
void ExpectEachBeginsACluster(const QString& laidOut, const QStringList& lines, qsizetype at = 0) {
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, laidOut);
    for (const QString& line : lines) {
        const qsizetype cut = line.indexOf(QChar(0x2026));
        const QString shown = cut < 0 ? line : line.first(cut);
        if (shown.isEmpty() && cut >= 0) return;
        at = laidOut.indexOf(shown, at);
        ASSERT_GE(at, 0) << shown.toStdString();
        clusters.setPosition(at);
        EXPECT_TRUE(clusters.isAtBoundary())
            << "a line begins inside a cluster at " << at << ", with U+" << std::hex << line.toUcs4().value(0);
        const qsizetype lineStart = at;
        at += shown.size();
        if (cut < 0) continue;
        // Of a cluster longer than a letter with 30 marks, and of one too
        // wide for a line, the box shows the start and an "…".
        clusters.setPosition(at);
        if (!clusters.isAtBoundary()) {
            const qsizetype start = clusters.toPreviousBoundary();
            const qsizetype end = clusters.toNextBoundary();
            EXPECT_TRUE(start == lineStart || laidOut.sliced(start, end - start).toUcs4().size() > 31)
                << "an \"…\" after part of a cluster, at " << at;
        }
        return;
    }
}

// No line begins inside a cluster: not where the toolkit hangs a blank that
// carries a mark on the line it breaks, nor after a line of blanks; not
// where a line ends because it holds the most characters a line may
// (letters with 30 marks each draw narrow and fill it long before its
// width), whatever the end of its stretch of
// the text splits (a letter and its skin tone, the two halves of a flag, an
// emoji sequence, a mark beyond the first plane); nor among the last lines
// of a text too tall for the box, broken from near the text's end (a text
// of flags, ending so that the place they are broken from falls at every
// place in a flag).
TEST(MessageBoxOnScreen, NoLineBeginsInsideACluster) {
    const QString ellipsis(QChar(0x2026));
    const QString full = QStringLiteral("a") + QString(30, QChar(0x0301));
    const QStringList clusters = {
        QStringLiteral("\U0001F44D\U0001F3FD"),
        QStringLiteral("\U0001F1EF\U0001F1F5"),
        QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467"),
        QStringLiteral("a\U0001D167\U0001D168"),
    };
    // Blanks that carry a mark, where the toolkit hangs the blank on the line
    // it breaks, and where a line of blanks ends.
    QStringList blanksWithMarks;
    for (int letters = 1; letters <= 8; ++letters)
        blanksWithMarks << (QString(letters, QLatin1Char('w')) + QStringLiteral("\u3000\u0301")).repeated(400);
    for (int blanks : {300, 500, 700, 1100, 1700}) {
        blanksWithMarks << (QString(blanks, QLatin1Char(' ')) + QStringLiteral("\u0300x")).repeated(8)
                        << (QString(blanks, QLatin1Char(' ')) + QStringLiteral("\u093Ex")).repeated(8);
        // Before Devanagari, a window that starts among the blanks gives
        // them its script, whose syllables split the blank from its marks;
        // after a word of another script they are one cluster.
        blanksWithMarks << (QStringLiteral("\u0645\u0631\u062D\u0628\u0627") + QString(blanks, QLatin1Char(' ')) +
                            QStringLiteral(" \uFE0F\u3099\u0939\u093F\u0928\u094D\u0926\u0940"))
                               .repeated(4);
    }
    for (const QString& text : blanksWithMarks) {
        SCOPED_TRACE(text.left(12).toStdString());
        FixedMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), text, QMessageBox::Ok);
        ExpectEachBeginsACluster(text, box.textArea()->text().split(QLatin1Char('\n')));
    }
    for (const QString& cluster : clusters) {
        SCOPED_TRACE(cluster.toStdString());
        for (int marks = 0; marks <= 30; ++marks) {
            const QString text = QStringLiteral("a") + QString(marks, QChar(0x0301)) +
                                 (full.repeated(3) + cluster).repeated(40);
            FixedMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), text, QMessageBox::Ok);
            ExpectEachBeginsACluster(text, box.textArea()->text().split(QLatin1Char('\n')));
        }
    }
    for (const QString& end : {QString(), QStringLiteral("x"), QStringLiteral("xy"), QStringLiteral("xyz")}) {
        SCOPED_TRACE(end.toStdString());
        const QString text = clusters.at(1).repeated(30000) + end;
        FixedMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), text, QMessageBox::Ok);
        const QStringList lines = box.textArea()->text().split(QLatin1Char('\n'));
        ASSERT_TRUE(lines.contains(ellipsis));
        ExpectEachBeginsACluster(text, lines);
        // The last lines, from where they begin in the text.
        const QStringList last = lines.sliced(lines.indexOf(ellipsis) + 1);
        const QString tail = last.join(QString());
        ASSERT_TRUE(text.endsWith(tail));
        ExpectEachBeginsACluster(text, last, text.size() - tail.size());
    }
}

// A word whose start comes at every place near a line's end ("x" and "i"
// before it), after a blank or straight after them: a line that has a place
// to break is broken there, however its ink measures, so no "…" (a word
// whose glyphs measured a few pixels more than the toolkit's widths was
// cut with an "…", often inside a cluster); all the ink inside the area; no
// line beginning inside a cluster, wherever the toolkit would break (it
// breaks between a flag and a mark on it, and before a Hangul syllable after
// a leading consonant). The words: an emoji sequence joined with U+200D with
// a skin tone, a Devanagari vowel sign drawn before its consonant, a word of
// conjuncts, Thai with SARA AM, a flag carrying U+20DD, a blank carrying
// U+FE0F U+3099, a Hangul leading consonant before a syllable.
TEST(MessageBoxOnScreen, WordsAtEveryPlaceNearALinesEnd) {
    const QString ellipsis(QChar(0x2026));
    const QStringList words = {
        QStringLiteral("jewo\U0001F469\U0001F3FD\u200D\U0001F4BB\uFE0F"),
        QStringLiteral("\u0915\u093F\u0924\u093E\u092C"),
        QStringLiteral("\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F"),
        QStringLiteral("\u0E17\u0E33\u0E19\u0E49\u0E33"),
        QStringLiteral("\U0001F1EF\U0001F1F5\u20DD"),
        QStringLiteral("a \uFE0F\u3099b"),
        QStringLiteral("\u1100\uAC00"),
    };
    // The most "x" a line holds.
    int most = 0;
    for (int step = 1024; step > 0; step /= 2) {
        FixedMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), QString(most + step, QLatin1Char('x')),
                            QMessageBox::Ok);
        if (!box.textArea()->text().contains(QLatin1Char('\n'))) most += step;
    }
    QStringList texts = {
        // As first seen, on a screen of 640x480.
        QString(76, QLatin1Char('x')) + QStringLiteral("ii jewo\U0001F469\U0001F3FD\u200D\U0001F4BB\uFE0F \n\u0932"),
        QString(50, QLatin1Char('x')) + QStringLiteral("iii\U0001F1EF\U0001F1F5\u20DD") +
            QString(30, QLatin1Char('y')),
    };
    for (const QString& word : words) {
        // At a line's start, before a word too long for the line: the
        // toolkit breaks the flag from its mark there.
        texts << word + QString(300, QLatin1Char('y'));
        for (int x = std::max(0, most - 10); x <= most; ++x)
            for (int i = 0; i <= 3; ++i) {
                const QString before = QString(x, QLatin1Char('x')) + QString(i, QLatin1Char('i'));
                texts << before + QLatin1Char(' ') + word + QStringLiteral(" \n\u0932")
                      << before + word + QString(30, QLatin1Char('y'));
            }
    }
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        FixedMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), text, QMessageBox::Ok);
        const QString shown = box.textArea()->text();
        EXPECT_FALSE(shown.contains(ellipsis)) << shown.toStdString();
        ExpectWellFormed(box);
        QString laidOut = text;
        laidOut.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
        ExpectEachBeginsACluster(laidOut, shown.split(QLatin1Char('\n')));
    }
}

// As the screen shows them: the lines drawn by a window larger than the
// area, at the area's place, and grabbed from the screen, have no ink
// outside the area's place. Where the screen draws text with colour
// antialiasing, the colour fringe reaches a pixel past the grey ink (the
// area measured its lines on a picture drawn in grey, and "AVAWAY Wolf"
// lost a pixel at its left); a line as wide as the screen allows, with the
// fringe, is broken again narrower.
TEST(MessageBoxOnScreen, LinesAsTheScreenShowsThem) {
    const QStringList texts = {
        QStringLiteral("AVAWAY Wolf"),
        QStringLiteral("W\nAVA\nfff"),
        QString::fromUtf8("設定ファイルが保存されているフォルダーに異常があります。"),
        QStringLiteral("several words ").repeated(60),
        QString(400, QLatin1Char('W')),
        QStringLiteral("\u0300x \u1EA4 \u05E9\u05DC\u05D5\u05DD  \n\u05DD"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(40).toStdString());
        FixedMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), text, QMessageBox::Ok);
        // A few pixels round the area, which is nearly as wide as the
        // screen, and the window on the screen whole.
        AroundTheArea around(box.textArea(), 8);
        around.setWindowFlags(Qt::FramelessWindowHint);
        around.move(around.screen()->availableGeometry().topLeft());
        around.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&around));
        // Painted and sent to the server before the picture is asked of it,
        // on the same connection.
        around.repaint();
        const QImage shown = around.screen()->grabWindow(around.winId()).toImage();
        ASSERT_EQ(shown.size(), around.size() * around.devicePixelRatio());
        const QRect ink = InkIn(shown, around.room());
        EXPECT_TRUE(QRect(QPoint(), box.textArea()->size()).contains(ink))
            << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " in "
            << box.textArea()->width() << "x" << box.textArea()->height();
    }
}

// A style sheet that gives every widget a background or a border moves no
// line: the programs' own boxes, and lines that begin with a capital under
// an accent, with Japanese and with a kerned pair, stand as without it, the
// lines' ink where it was (the picture the lines were measured on took the
// style sheet's background for ink, and every line stood 4 px right in an
// area 8 px larger).
TEST(MessageBoxOnScreen, StyleSheetsMoveNoLine) {
    QList<ProgramBox> boxes = ProgramBoxes();
    boxes << ProgramBox{"lines", QMessageBox::Information, QStringLiteral("t"),
                        QString::fromUtf8("\u1EA4 accented capital\n日本語の行\nAVAWAY Wolf"), QMessageBox::Ok};
    struct Shape {
        QSize box, area;
        QString text;
        QRect ink;
    };
    QList<Shape> plain;
    for (const ProgramBox& b : boxes) {
        const FixedMessageBox box(b.icon, b.caption, b.text, b.buttons);
        plain << Shape{box.size(), box.textArea()->size(), box.textArea()->text(), InkBounds(box.textArea())};
    }
    struct StyleSheet {
        explicit StyleSheet(const char* sheet) { qApp->setStyleSheet(QString::fromLatin1(sheet)); }
        ~StyleSheet() { qApp->setStyleSheet(QString()); }
    };
    for (const char* sheet : {"QWidget { background-color: #202020; color: #e0e0e0; }",
                              "* { background-color: #f0f0f0; }", "QWidget { border: 1px solid gray; }"}) {
        SCOPED_TRACE(sheet);
        const StyleSheet styled(sheet);
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            const ProgramBox& b = boxes.at(i);
            SCOPED_TRACE(b.name);
            FixedMessageBox box(b.icon, b.caption, b.text, b.buttons);
            EXPECT_EQ(box.size(), plain.at(i).box);
            EXPECT_EQ(box.textArea()->size(), plain.at(i).area);
            EXPECT_EQ(box.textArea()->text(), plain.at(i).text);
            EXPECT_EQ(InkBounds(box.textArea()), plain.at(i).ink);
            ExpectWellFormed(box);
        }
    }
}

// A cluster wider than a line (a letter and 30 two-part vowel signs of a
// script that the fonts may lack, drawn as boxes) shows its start with an
// "…" where it does not fit whole; alone, and after a line of "x" and a
// blank that put it across the end of any stretch of the text laid out at
// once (it showed a bare "…", and the line after it began inside it). The
// words after it begin the next line.
TEST(MessageBoxOnScreen, AClusterWiderThanTheLine) {
    const QString ellipsis(QChar(0x2026));
    const QString cluster = QChar(0x0D9A) + QString(30, QChar(0x0DDD));
    const auto expectStartShown = [&](const QString& line) {
        if (line == cluster) return;
        EXPECT_TRUE(line.endsWith(ellipsis)) << line.toStdString();
        EXPECT_GT(line.size(), 1);
        EXPECT_TRUE(cluster.startsWith(line.chopped(1))) << line.toStdString();
    };
    {
        FixedMessageBox box(QMessageBox::Critical, QStringLiteral("t"), cluster, QMessageBox::Ok);
        ExpectWellFormed(box);
        expectStartShown(box.textArea()->text());
    }
    for (int xs = 200; xs < 1400; xs += 16) {
        SCOPED_TRACE(xs);
        const QString text = QString(xs, QLatin1Char('x')) + QLatin1Char(' ') + cluster + QStringLiteral(" end words");
        FixedMessageBox box(QMessageBox::Critical, QStringLiteral("t"), text, QMessageBox::Ok);
        ExpectWellFormed(box);
        const QStringList lines = box.textArea()->text().split(QLatin1Char('\n'));
        for (const QString& line : lines) EXPECT_FALSE(line.startsWith(QChar(0x0DDD))) << line.toStdString();
        const qsizetype at = lines.indexOf(QRegularExpression(QStringLiteral(".*\u0D9A.*")));
        ASSERT_GE(at, 0);
        if (lines.at(at).contains(cluster)) continue;  // room for it whole
        expectStartShown(lines.at(at));
        EXPECT_EQ(lines.mid(at + 1), QStringList{QStringLiteral("end words")});
    }
}

// Texts of every kind the programs may show (reports naming folders,
// Japanese sentences with numbers, blanks, marks, right-to-left words, tabs,
// line ends), made at random from a fixed seed: every box is well formed,
// and a text with anything to see shows something of it.
TEST(MessageBoxOnScreen, AnyText) {
    const QStringList pieces = {
        QStringLiteral("several"), QStringLiteral("words"), QStringLiteral("libovbpci.so:"),
        QStringLiteral("/home/user/run"), QStringLiteral("0123456789"), QStringLiteral("57"),
        QString::fromUtf8("設定ファイル"), QString::fromUtf8("第12項："), QString::fromUtf8("データ3版"),
        QString::fromUtf8("２０２４年"), QString::fromUtf8("。"), QString::fromUtf8("、"),
        QString::fromUtf8("アプリケーション"), QString::fromUtf8("（ＯｖｒｉｎＶＤｅｆ．ｔｘｔ）"),
        QStringLiteral(" "), QStringLiteral("  "), QString(QChar(0x3000)), QStringLiteral("\t"),
        QStringLiteral("\n"), QStringLiteral("\n\n"), QStringLiteral("e\u0301"), QStringLiteral("a\u0308\u0323"),
        QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), QStringLiteral("\u0645\u0631\u062D\u0628\u0627"),
        QStringLiteral("\u200F"), QStringLiteral("\u061C"), QStringLiteral("\u200B"), QStringLiteral("\u0E33"),
        QStringLiteral("\u1EA4"), QStringLiteral("\u0300x"), QStringLiteral("\u05DD\u3000\n\u05E9"),
        QStringLiteral("\U0001F44D\U0001F3FD"), QStringLiteral("\U0001F1EF\U0001F1F5"),
        QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467"), QStringLiteral("a\U0001D167\U0001D168"),
        QString::fromUtf8("ภาษาไทยเป็นภาษาที่มีระดับเสียง"), QString::fromUtf8("हिन्दी क्षत्रिय"),
        QStringLiteral("\u1100\u1161\u11A8"), QStringLiteral("\u1100\uAC00"),
        QString::fromUtf8("ພາສາລາວ"), QString::fromUtf8("မြန်မာဘာသာ"), QString::fromUtf8("ភាសាខ្មែរ"),
        QStringLiteral("\u0915\u093F"), QStringLiteral("\u0E17\u0E33\u0E19\u0E49\u0E33"),
        QStringLiteral("\U0001F469\U0001F3FD\u200D\U0001F4BB\uFE0F"), QStringLiteral("\U0001F1EF\U0001F1F5\u20DD"),
        QStringLiteral(" \uFE0F\u3099"), QStringLiteral("\u00AD"), QStringLiteral("\u00AD\u00AD\u5931"),
        QStringLiteral("\u306E\u3099"),
        QStringLiteral("j"), QStringLiteral("f"), QStringLiteral("\u05E9 "), QStringLiteral("\u0645 \n"),
    };
    std::mt19937 random(20261218);
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 150; ++round) {
        QString text;
        for (int n = 1 + pick(40); n > 0; --n) {
            switch (pick(12)) {
            case 0: text += QString(1 + pick(400), QLatin1Char(' ')); break;  // a run of blanks
            case 1:  // a folder deep without a blank
                for (int k = 1 + pick(40); k > 0; --k) text += QStringLiteral("/folder%1").arg(pick(1000));
                break;
            case 2: text += QLatin1Char('a') + QString(1 + pick(30), QChar(0x0301)); break;
            case 3: text += QString(1 + pick(30), QChar(0x200B)) + QLatin1Char('x'); break;
            default: text += pieces.at(pick(pieces.size())); break;
            }
        }
        const QMessageBox::Icon icon = round % 2 ? QMessageBox::Critical : QMessageBox::NoIcon;
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << text.left(200).toStdString());
        FixedMessageBox box(icon, QStringLiteral("t"), text, QMessageBox::Ok);
        ExpectWellFormed(box);
        const auto anything = [](const QString& t) {
            return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); });
        };
        if (anything(text)) {
            EXPECT_TRUE(anything(box.textArea()->text()));
        }
        // Up to where the box leaves something out, each line begins where
        // a cluster does.
        QString laidOut = text;
        laidOut.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
        ExpectEachBeginsACluster(laidOut, box.textArea()->text().split(QLatin1Char('\n')));
    }
}

}  // namespace
}  // namespace ovr

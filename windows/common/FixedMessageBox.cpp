#include "FixedMessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStringView>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ovr {

namespace {

constexpr int Margin = 12;
constexpr int IconSide = 32;
constexpr int IconGap = 12;
constexpr int TextToButtons = 16;
constexpr int ButtonGap = 8;
constexpr int MinButtonWidth = 75;
constexpr int MinButtonHeight = 23;
constexpr int MinClientWidth = 200;
// A text cut short shows at least its first line, the "…" and its last line.
constexpr qsizetype MinShownLines = 3;

QString buttonText(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Yes: return QString::fromUtf8("はい(&Y)");
    case QMessageBox::No: return QString::fromUtf8("いいえ(&N)");
    case QMessageBox::Cancel: return QString::fromUtf8("キャンセル");
    default: return QStringLiteral("OK");
    }
}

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
    }
    QString result() {
        if (out_.isNull()) return text_;
        out_ += QStringView(text_).sliced(copied_);
        return out_;
    }

private:
    const QString& text_;
    QString out_;
    qsizetype copied_ = 0;
};

// The text as the box shows it: each character that would act on the text
// shown as U+FFFD, so that every character has its place and none hides or
// moves the rest; a run of more than MaxInvisibleRun code points that draw
// nothing, and a cluster of more than MaxClusterPoints, cut there, with an
// "…" for the rest. A tab shows as a blank: the toolkit works out a tab's
// width once where it lays a line out and again where it draws it, and in a
// line broken from a longer one the two can differ by tens of pixels, so
// that the line drawn is not the line measured. Any other text is shown as
// it is.
QString Visible(const QString& text) {
    QString shown = text;
    bool wide = false;  // a code unit that may start or extend a long cluster
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t c = shown.at(i).unicode();
        if (ActsOnText(c)) shown[i] = QChar::ReplacementCharacter;
        else if (c == u'\t') shown[i] = QLatin1Char(' ');
        else if (c >= 0x0300) wide = true;
    }
    // Below U+0300 only the soft hyphen draws nothing, and a cluster is one
    // character (or CR LF, shown as two).
    if (!wide && !shown.contains(QChar(0x00AD))) return shown;

    Omitting runs(shown);
    qsizetype run = 0;
    qsizetype cutFrom = 0;
    for (qsizetype i = 0, next; i < shown.size(); i = next) {
        next = NextPoint(shown, i);
        const char32_t c = next - i == 2 ? QChar::surrogateToUcs4(shown.at(i), shown.at(i + 1)) : shown.at(i).unicode();
        if (DrawsNothing(c)) {
            if (run++ == MaxInvisibleRun) cutFrom = i;
            continue;
        }
        if (run > MaxInvisibleRun) runs.omit(cutFrom, i);
        run = 0;
    }
    if (run > MaxInvisibleRun) runs.omit(cutFrom, shown.size());
    shown = runs.result();
    if (!wide) return shown;

    Omitting clusters(shown);
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, shown);
    for (qsizetype from = 0, to; (to = boundaries.toNextBoundary()) >= 0; from = to) {
        if (to - from <= MaxClusterPoints) continue;
        qsizetype keep = from;
        for (qsizetype points = 0; points < MaxClusterPoints && keep < to; ++points) keep = NextPoint(shown, keep);
        if (keep < to) clusters.omit(keep, to);
    }
    return clusters.result();
}

// The blanks that take no room at a line's end: spaces of every width.
bool IsBlank(QChar c) { return c.category() == QChar::Separator_Space; }

constexpr char16_t LineEnd = QChar::LineSeparator;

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

// The width of a line of a layout without the blanks at its end. The
// toolkit leaves out the blanks at a line's end, but where a line ends its
// layout's text it counts those that fit. No line the box takes ends its
// layout's text with a blank unless it has nothing but blanks, which draw
// nothing.
qreal LineWidth(const QTextLayout& layout, const QTextLine& line) {
    const QString& text = layout.text();
    for (int i = line.textStart(), end = i + line.textLength(); i < end; ++i)
        if (!IsBlank(text.at(i)) && text.at(i) != LineEnd) return line.naturalTextWidth();
    return 0;
}

using Line = MessageText::Line;

// A line of a layout of its own, not broken.
Line SingleLine(const QString& text, const QFont& font, QPaintDevice* device) {
    Line line{MakeLayout(text, font, device)};
    line.layout->beginLayout();
    QTextLine l = line.layout->createLine();
    l.setLineWidth(Unbroken);
    line.layout->endLayout();
    line.width = LineWidth(*line.layout, l);
    return line;
}

// The box's text as one stream for the layouts: each line end a line
// separator, as the toolkit's label lays out a text of several lines. The
// blanks at the text's end, which take no room, are left out, and so is a
// line end after them (the empty line it leaves is added to the lines on
// its own), so that no layout of the text ends in a blank or a line end.
struct TextStream {
    QString text;
    bool emptyLast = false;
};

TextStream Stream(QString text) {
    TextStream stream;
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
    return stream;
}

// Breaks the text into lines no wider than maxWidth, as the toolkit breaks
// them: at a word's end where one is near enough, else anywhere. Each line
// is a line of the layout that broke it, and is drawn from that layout as
// it was measured.
//
// The text is not laid out whole: the toolkit, looking for a word's end,
// would measure all the rest of a line for every line it makes. A window
// of a few lines' worth is laid out at a time instead: what follows the
// window does not move the end of a line that ends well before the
// window's end, so those lines are taken, and the next window starts where
// the last of them ends. A text that fits in one window is laid out once,
// whole, as the toolkit's label lays it out.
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
    // lines or the text ends. Returns where the lines added end.
    qsizetype fit(const QString& text, qsizetype pos, QList<Line>& out, qsizetype limit) const {
        const qsizetype size = text.size();
        if (size == 0) {
            if (out.size() < limit) out << emptyLine();
            return 0;
        }
        while (pos < size && out.size() < limit) {
            const qsizetype end = std::min(size, pos + longest_ + Lookahead);
            const bool all = end == size;
            const auto layout = MakeLayout(text.sliced(pos, end - pos), font_, device_);
            layout->beginLayout();
            qsizetype taken = pos;
            for (QTextLine part = layout->createLine(); part.isValid(); part = layout->createLine()) {
                part.setLineWidth(maxWidth_);
                const qsizetype partEnd = pos + part.textStart() + part.textLength();
                // Wider than the line: characters that the shaper joins into
                // one piece the toolkit cannot break (a Thai SARA AM joins
                // any number of its like). What fits of it is shown, an "…"
                // for the rest, whatever follows the window.
                if (part.naturalTextWidth() > maxWidth_) {
                    out << cut(QStringView(text).sliced(pos + part.textStart(), part.textLength()),
                               part.naturalTextWidth());
                } else {
                    if (!all && partEnd > end - Lookahead) break;
                    out << Line{layout, part.lineNumber(), LineWidth(*layout, part)};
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

    // The line at pos runs on past the window: it ends after longest_
    // characters at the most. Adds it to out; returns where the next line
    // begins.
    qsizetype longLine(const QString& text, qsizetype pos, QList<Line>& out) const {
        const qsizetype size = text.size();
        const qsizetype limit = std::min(size, pos + longest_);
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
        part.setLineWidth(maxWidth_);
        layout->endLayout();
        if (part.naturalTextWidth() > maxWidth_)
            out << cut(QStringView(piece).first(part.textLength()), part.naturalTextWidth());
        else
            out << Line{layout, part.lineNumber(), LineWidth(*layout, part)};
        // Broken narrower than the window, as the width asks.
        if (part.textLength() < content) return pos + part.textLength();
        qsizetype next = pos + cutAt;
        while (next < size && IsBlank(text.at(next))) ++next;
        if (next < size && text.at(next) == LineEnd) ++next;
        return next;
    }

    // The start of piece that fits in the line with an "…" after it, and
    // the "…", as a line of its own.
    Line cut(QStringView piece, qreal width) const {
        const QString ellipsis(QChar(0x2026));
        if (piece.endsWith(QChar(LineEnd))) piece.chop(1);
        qsizetype keep = std::min(piece.size(), static_cast<qsizetype>(piece.size() * maxWidth_ / width));
        for (;;) {
            if (keep > 0 && piece.at(keep - 1).isHighSurrogate()) --keep;
            Line line = SingleLine(piece.first(keep).toString() + ellipsis, font_, device_);
            if (line.width <= maxWidth_ || keep == 0) return line;
            keep = std::min(keep - 1, static_cast<qsizetype>(keep * maxWidth_ / line.width));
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
// end, found by trying ever more of it, so that their cost does not grow
// with the text's length; where their breaks fall can differ from where
// breaking from the start would put them, but every line is the text's own
// and fits.
FittedLines FitLines(const TextStream& stream, const LineFitter& fitter, qsizetype most) {
    constexpr qsizetype Unlimited = std::numeric_limits<qsizetype>::max();
    const QString& text = stream.text;
    FittedLines out;
    const qsizetype rest = fitter.fit(text, 0, out.lines, most);
    if (rest < text.size()) {
        QList<Line> last;
        for (qsizetype span = fitter.span(most);; span *= 2) {
            const qsizetype from = std::max(rest, text.size() - span);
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

// How tall lines stand, one under the other, as the toolkit's label stands
// them: each on a whole pixel, the font's leading between them. With place,
// each line is also put where it stands.
qreal Stack(const QList<Line>& lines, qreal leading, bool place) {
    qreal height = -leading;
    for (const Line& line : lines) {
        QTextLine l = line.layout->lineAt(line.index);
        height = std::ceil(height + leading);
        if (place) l.setPosition(QPointF(0, height));
        height += l.ascent() + l.descent();
    }
    return height;
}

// As many of the lines as fit in the given height: no more than most (what
// the font's line spacing allows), and fewer while they stand too tall (a
// line drawn in another font may be taller).
QList<Line> LinesToShow(const FittedLines& fitted, int tallest, qsizetype most, const LineFitter& fitter,
                        qreal leading) {
    qsizetype count = fitted.gap < 0 ? std::min(fitted.lines.size(), most) : most;
    const Line ellipsis = fitter.ellipsisLine();
    QList<Line> shown = ShownLines(fitted, count, ellipsis);
    for (qreal height; count > MinShownLines && (height = std::ceil(Stack(shown, leading, false))) > tallest;) {
        const auto fitting = static_cast<qsizetype>(count * tallest / height);
        count = std::min(count - 1, std::max(MinShownLines, fitting));
        shown = ShownLines(fitted, count, ellipsis);
    }
    return shown;
}

}  // namespace

MessageText::MessageText(QWidget* parent) : QWidget(parent) {}

void MessageText::setLines(QList<Line> lines) {
    lines_ = std::move(lines);
    width_ = 0;
    for (const Line& line : lines_) width_ = std::max(width_, line.width);
    height_ = lines_.isEmpty() ? 0 : Stack(lines_, QFontMetricsF(font(), this).leading(), true);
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

QSize MessageText::sizeHint() const { return QRectF(0, 0, width_, height_).toAlignedRect().size(); }

void MessageText::drawLines(QPainter& p) const {
    p.setPen(palette().color(QPalette::WindowText));
    // Centred in the area's height, as a label centres its text.
    const QPointF origin(0, (height() - height_) / 2);
    for (const Line& line : lines_) line.layout->lineAt(line.index).draw(&p, origin);
}

void MessageText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawLines(p);
}

FixedMessageBox::FixedMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                 QMessageBox::StandardButtons buttons, QWidget* parent)
    : FixedFrameDialog(parent), icon_(icon) {
    setModal(true);
    setCaption(caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption);

    // The buttons, in the order of the desktop's message boxes.
    for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel}) {
        if (!(buttons & b)) continue;
        auto* pb = new QPushButton(buttonText(b), client());
        pb->setAutoDefault(true);
        connect(pb, &QPushButton::clicked, this, [this, b] { answer(b); });
        buttons_.append({b, pb});
    }
    if (buttons_.isEmpty()) {
        auto* pb = new QPushButton(buttonText(QMessageBox::Ok), client());
        pb->setAutoDefault(true);
        connect(pb, &QPushButton::clicked, this, [this] { answer(QMessageBox::Ok); });
        buttons_.append({QMessageBox::Ok, pb});
    }
    buttons_.front().second->setDefault(true);
    if (buttons & QMessageBox::Cancel) escape_ = QMessageBox::Cancel;
    else if (buttons & QMessageBox::Ok || buttons == QMessageBox::NoButton) escape_ = QMessageBox::Ok;
    setCloseBox(escape_ != QMessageBox::NoButton);

    // The screen the box will stand on.
    const QScreen* screen = parent ? parent->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();

    // Layout: the icon at the top left, the text beside it (centred on the
    // icon when shorter), the buttons centred below.
    const bool hasIcon = icon_ != QMessageBox::NoIcon;
    const int textLeft = hasIcon ? Margin + IconSide + IconGap : Margin + 4;

    int buttonWidth = MinButtonWidth;
    int buttonHeight = MinButtonHeight;
    for (const auto& [b, pb] : buttons_) {
        buttonWidth = std::max(buttonWidth, pb->sizeHint().width());
        buttonHeight = std::max(buttonHeight, pb->sizeHint().height());
    }

    // The box sizes itself to its text, but stays within the screen: a line
    // wider than that is broken (a long folder name in a report would
    // otherwise put the rest of the text off the screen), and of a text
    // taller than that the lines in the middle are left out, so that the
    // first lines (what failed) and the last ones (why) stay in sight.
    // Without a screen, the box keeps to the smallest screen it may meet.
    text_ = new MessageText(client());
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    const int widest = room.width() - 2 * Border - textLeft - Margin - 4;
    const int tallest = room.height() - 2 * Border - TitleHeight - Margin - TextToButtons - buttonHeight - Margin;
    const LineFitter fitter(text_->font(), text_, std::max(1, widest));
    const qsizetype most = MostLines(text_->fontMetrics().lineSpacing(), tallest);
    text_->setLines(LinesToShow(FitLines(Stream(Visible(text)), fitter, most), tallest, most, fitter,
                                QFontMetricsF(text_->font(), text_).leading()));
    const QSize textSize = text_->sizeHint();
    const int topBlock = std::max(hasIcon ? IconSide : 0, textSize.height());
    iconRect_ = hasIcon ? QRect(Margin, Margin + (topBlock - IconSide) / 2, IconSide, IconSide) : QRect();
    text_->setGeometry(textLeft, Margin + (topBlock - textSize.height()) / 2, textSize.width(), textSize.height());

    const int rowWidth = static_cast<int>(buttons_.size()) * buttonWidth +
                         static_cast<int>(buttons_.size() - 1) * ButtonGap;
    const int width = std::max({textLeft + textSize.width() + Margin + 4, rowWidth + 2 * Margin, MinClientWidth});
    const int buttonTop = Margin + topBlock + TextToButtons;
    int x = (width - rowWidth) / 2;
    for (const auto& [b, pb] : buttons_) {
        pb->setGeometry(x, buttonTop, buttonWidth, buttonHeight);
        x += buttonWidth + ButtonGap;
    }
    setClientSize(width, buttonTop + buttonHeight + Margin);

    // Centred on the window it belongs to, or on the screen.
    QRect over;
    if (parent && parent->window()->isVisible()) over = parent->window()->frameGeometry();
    else if (screen) over = screen->availableGeometry();
    if (!over.isValid()) return;
    int top = over.y() + (over.height() - outerHeight()) / 2;
    int left = over.x() + (over.width() - outerWidth()) / 2;
    // Centred on a window near the screen's edge, it still stands on the
    // screen.
    if (screen) {
        const QRect room = screen->availableGeometry();
        left = std::max(room.left(), std::min(left, room.right() + 1 - outerWidth()));
        top = std::max(room.top(), std::min(top, room.bottom() + 1 - outerHeight()));
    }
    placeAt(top, left);
}

QPushButton* FixedMessageBox::button(QMessageBox::StandardButton which) const {
    for (const auto& [b, pb] : buttons_)
        if (b == which) return pb;
    return nullptr;
}

QMessageBox::StandardButton FixedMessageBox::ask() {
    answer_ = QMessageBox::NoButton;
    buttons_.front().second->setFocus();
    exec();
    return answer_;
}

void FixedMessageBox::answer(QMessageBox::StandardButton which) {
    answer_ = which;
    done(0);
}

void FixedMessageBox::reject() {
    if (escape_ != QMessageBox::NoButton) answer(escape_);
}

void FixedMessageBox::paintClient(QPainter& p) {
    if (iconRect_.isValid()) p.drawPixmap(iconRect_.topLeft(), IconPixmap(icon_, IconSide));
}

QPixmap FixedMessageBox::IconPixmap(QMessageBox::Icon icon, int side) {
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    if (icon == QMessageBox::NoIcon) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF box(0.5, 0.5, side - 1.0, side - 1.0);
    QString mark;
    QColor ink = Qt::white;
    switch (icon) {
    case QMessageBox::Warning: {
        // A yellow triangle with a dark outline.
        QPainterPath tri;
        tri.moveTo(box.center().x(), box.top() + 1);
        tri.lineTo(box.right() - 0.5, box.bottom() - 1);
        tri.lineTo(box.left() + 0.5, box.bottom() - 1);
        tri.closeSubpath();
        p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0xF5, 0xC5, 0x18));
        p.drawPath(tri);
        mark = QStringLiteral("!");
        ink = Qt::black;
        break;
    }
    case QMessageBox::Critical:
        p.setPen(QPen(QColor(0x80, 0x10, 0x10), 1.2));
        p.setBrush(QColor(0xD3, 0x2F, 0x2F));
        p.drawEllipse(box);
        mark = QString(QChar(0x00D7));  // multiplication sign
        break;
    case QMessageBox::Information:
        p.setPen(QPen(QColor(0x15, 0x30, 0x60), 1.2));
        p.setBrush(QColor(0x2E, 0x5A, 0x9E));
        p.drawEllipse(box);
        mark = QStringLiteral("i");
        break;
    default:  // Question
        p.setPen(QPen(QColor(0x15, 0x30, 0x60), 1.2));
        p.setBrush(QColor(0x2E, 0x5A, 0x9E));
        p.drawEllipse(box);
        mark = QStringLiteral("?");
        break;
    }
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPixelSize(std::max(6, side * 5 / 8));
    p.setFont(f);
    p.setPen(ink);
    QRectF textBox = box;
    if (icon == QMessageBox::Warning) textBox.adjust(0, side / 5.0, 0, 0);
    p.drawText(textBox, Qt::AlignCenter, mark);
    return pm;
}

QMessageBox::StandardButton FixedMessageBox::Ask(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                                  const QString& text, QMessageBox::StandardButtons buttons) {
    FixedMessageBox box(icon, caption, text, buttons, parent);
    return box.ask();
}

}  // namespace ovr

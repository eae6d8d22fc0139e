#include "FixedMessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStringView>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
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
// replacement character as nothing or as a gap. Tab and line end keep their
// meaning.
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
// "…" for the rest. Any other text is shown as it is.
QString Visible(const QString& text) {
    QString shown = text;
    bool wide = false;  // a code unit that may start or extend a long cluster
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t c = shown.at(i).unicode();
        if (ActsOnText(c)) shown[i] = QChar::ReplacementCharacter;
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

// The lines of a text, each line wider than maxWidth broken into lines that
// fit, as the toolkit breaks them: at a word's end where one is near enough,
// else anywhere. Lines that fit stay as they are; the blank a line was
// broken at goes with the break.
//
// Only the lines a box can show are made: when the text makes more than
// most lines, its first most lines and its last most ones, the lines
// between left out. The last ones are broken from a place near the text's
// end, found by trying ever more of it, so that their cost does not grow
// with the text's length; where their breaks fall can differ from where
// breaking from the start would put them, but every line is the text's own
// and fits.
//
// A line is not laid out whole: the toolkit, looking for a word's end,
// would measure all the rest of the line for every line it makes. A window
// of a few lines' worth is laid out at a time instead: what follows the
// window does not move the end of a line that ends well before the window's
// end, so those lines are taken, and the next window, of the first size
// again, starts where the last of them ends. When not even the first line
// ends well before the window's end (characters that draw next to nothing,
// say), its end cannot be told yet and the window grows until it can.
class LineFitter {
public:
    LineFitter(const QFont& font, QPaintDevice* device, int maxWidth)
        : font_(font), device_(device), maxWidth_(maxWidth),
          perLine_(maxWidth / std::max(1, QFontMetrics(font, device).averageCharWidth()) + 1) {
        option_.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // Breaks line (one line of the text, no line end in it) and adds its
    // lines to out, until out holds limit lines. Returns how much of line
    // they take.
    qsizetype fit(QStringView line, QStringList& out, qsizetype limit) const {
        const qsizetype firstWindow = 4 * perLine_ + Lookahead;
        qsizetype window = firstWindow;
        qsizetype pos = 0;
        for (;;) {
            const qsizetype end = std::min(line.size(), pos + window);
            const bool all = end == line.size();
            QTextLayout layout(line.sliced(pos, end - pos).toString(), font_, device_);
            layout.setTextOption(option_);
            layout.beginLayout();
            qsizetype taken = pos;
            for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
                part.setLineWidth(maxWidth_);
                const qsizetype partEnd = pos + part.textStart() + part.textLength();
                QStringView piece = line.sliced(pos + part.textStart(), part.textLength());
                // Wider than the line: characters that the shaper joins into
                // one piece the toolkit cannot break (a Thai SARA AM joins
                // any number of its like). What fits of it is shown, an "…"
                // for the rest, whatever follows the window.
                if (part.naturalTextWidth() > maxWidth_) {
                    out << cut(piece, part.naturalTextWidth());
                } else {
                    if (!all && partEnd > end - Lookahead) break;
                    if (partEnd < line.size())
                        while (piece.endsWith(u' ')) piece.chop(1);
                    out << piece.toString();
                }
                taken = partEnd;
                if (out.size() >= limit) break;
            }
            layout.endLayout();
            if (out.size() >= limit) return taken;
            if (all) return line.size();
            window = taken == pos ? window * 2 : firstWindow;
            pos = taken;
        }
    }

    // Roughly how many characters the given number of lines hold.
    qsizetype span(qsizetype lines) const { return 2 * (lines + 1) * perLine_ + Lookahead; }

private:
    // A line is taken only this many characters or more before the window's
    // end: where a line may end depends on the characters just after it.
    static constexpr qsizetype Lookahead = 8;

    // The start of piece, as wide as it is, that fits in the line with an
    // "…" after it, and the "…".
    QString cut(QStringView piece, qreal width) const {
        const QFontMetricsF metrics(font_, device_);
        const QString ellipsis(QChar(0x2026));
        const qreal room = maxWidth_ - metrics.horizontalAdvance(ellipsis);
        qsizetype keep = std::min(piece.size(), static_cast<qsizetype>(piece.size() * std::max(0.0, room) / width));
        for (qreal wide; keep > 0 && (wide = metrics.horizontalAdvance(piece.first(keep).toString())) > room;)
            keep = std::min(keep - 1, static_cast<qsizetype>(keep * room / wide));
        if (keep > 0 && piece.at(keep - 1).isHighSurrogate()) --keep;
        return piece.first(keep).toString() + ellipsis;
    }

    QFont font_;
    QPaintDevice* device_;
    int maxWidth_;
    qsizetype perLine_;
    QTextOption option_;
};

// A text's lines as a box shows them: all of them, or, where gap is not
// -1, the first gap ones and then the last ones, with the lines between
// left out.
struct FittedLines {
    QStringList lines;
    qsizetype gap = -1;
};

FittedLines FitLines(QStringView text, const QFont& font, QPaintDevice* device, int maxWidth, qsizetype most) {
    const LineFitter fitter(font, device, maxWidth);
    constexpr qsizetype Unlimited = std::numeric_limits<qsizetype>::max();
    FittedLines out;
    // From the start, most lines; where they end, the rest begins.
    qsizetype rest = 0;
    for (;;) {
        qsizetype end = text.indexOf(u'\n', rest);
        if (end < 0) end = text.size();
        const qsizetype taken = fitter.fit(text.sliced(rest, end - rest), out.lines, most);
        if (taken < end - rest) {
            rest += taken;
            break;
        }
        if (end == text.size()) return out;
        rest = end + 1;
        if (out.lines.size() >= most) break;
    }
    // From the end, most lines, line by line of the text, back to where the
    // first ones end at the most.
    QList<QStringList> back;  // the lines of each line of the text, last first
    qsizetype found = 0;
    bool whole = false;
    for (qsizetype end = text.size(); found < most;) {
        const qsizetype start = std::max(rest, end > rest ? text.lastIndexOf(u'\n', end - 1) + 1 : rest);
        QStringList lines;
        for (qsizetype span = fitter.span(most - found);; span *= 2) {
            const qsizetype from = std::max(start, end - span);
            lines.clear();
            fitter.fit(text.sliced(from, end - from), lines, Unlimited);
            if (from == start) break;
            // The first line begins wherever the try began: it goes.
            lines.removeFirst();
            if (found + lines.size() >= most) break;
        }
        found += lines.size();
        back << lines;
        if (start == rest) {
            whole = true;
            break;
        }
        end = start - 1;
    }
    if (!whole) out.gap = out.lines.size();
    for (auto it = back.crbegin(); it != back.crend(); ++it) out.lines << *it;
    return out;
}

// The lines to show, count of them at most: when there are more (or some
// are left out already), the first and the last lines with a line "…" in
// place of those between.
QString ShownLines(const FittedLines& fitted, qsizetype count) {
    const QStringList& lines = fitted.lines;
    if (fitted.gap < 0 && lines.size() <= count) return lines.join(u'\n');
    const qsizetype head = count / 2;
    return QStringList(lines.first(head) + QStringList{QString(QChar(0x2026))} + lines.last(count - 1 - head))
        .join(u'\n');
}

// The most lines a box shows in the given height, in the label's font.
qsizetype MostLines(const QLabel* label, int tallest) {
    return std::max<qsizetype>(MinShownLines, tallest / std::max(1, label->fontMetrics().lineSpacing()) + 1);
}

// Shows in the label as many of the lines as fit in the given height: no
// more than most (what the font's line spacing allows), and fewer while the
// label finds them too tall (a line drawn in another font may be taller).
void ShowLines(QLabel* label, const FittedLines& fitted, int tallest, qsizetype most) {
    qsizetype count = fitted.gap < 0 ? std::min(fitted.lines.size(), most) : most;
    label->setText(ShownLines(fitted, count));
    for (int height; count > MinShownLines && (height = label->sizeHint().height()) > tallest;) {
        count = std::min(count - 1, std::max<qsizetype>(MinShownLines, count * tallest / height));
        label->setText(ShownLines(fitted, count));
    }
}

}  // namespace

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
    text_ = new QLabel(client());
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::NoTextInteraction);
    if (screen) {
        const QRect room = screen->availableGeometry();
        const int widest = room.width() - 2 * Border - textLeft - Margin - 4;
        const int tallest =
            room.height() - 2 * Border - TitleHeight - Margin - TextToButtons - buttonHeight - Margin;
        const QString shown = Visible(text);
        const qsizetype most = MostLines(text_, tallest);
        // A line may come out a little wider in the label than it was when
        // broken: digits and signs after a Japanese character take the
        // Japanese font's narrower shapes, and in the label a line may
        // follow another character than it did when broken. Then the text
        // is broken again, that much narrower.
        int fitWidth = widest;
        for (int attempt = 1;; ++attempt) {
            ShowLines(text_,
                      fitWidth > 0 ? FitLines(shown, text_->font(), text_, fitWidth, most)
                                   : FittedLines{shown.split(u'\n')},
                      tallest, most);
            const int over = text_->sizeHint().width() - widest;
            if (over <= 0 || fitWidth - over <= 0 || attempt == 3) break;
            fitWidth -= over;
        }
    } else {
        text_->setText(Visible(text));
    }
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

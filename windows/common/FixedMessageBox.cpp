#include "FixedMessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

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

QString buttonText(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Yes: return QString::fromUtf8("はい(&Y)");
    case QMessageBox::No: return QString::fromUtf8("いいえ(&N)");
    case QMessageBox::Cancel: return QString::fromUtf8("キャンセル");
    default: return QStringLiteral("OK");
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
    // Without a screen, the box keeps to the smallest screen it may meet.
    text_ = new MessageText(client());
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    text_->setText(text, room.width() - 2 * Border - textLeft - Margin - 4,
                   room.height() - 2 * Border - TitleHeight - Margin - TextToButtons - buttonHeight - Margin);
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

void FixedMessageBox::keyPressEvent(QKeyEvent* event) {
    if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        for (const auto& [b, pb] : buttons_) {
            const QKeySequence letter = pb->shortcut();
            if (!letter.isEmpty() && letter[0].key() == event->key()) {
                pb->click();
                return;
            }
        }
    }
    FixedFrameDialog::keyPressEvent(event);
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

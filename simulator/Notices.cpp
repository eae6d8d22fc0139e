/*
 * Shows two modal pop-ups, each a single form built on first use and held in a QPointer. The
 * pointer notice works from JustMsgText, MX and MY, which must be set before showModal, because
 * showEvent computes the size and place from them. Its exec() returns once the form hides, be it
 * through the timer, a click or reject. The read-lock notice gets its look at construction and is
 * moved before each showing. A test hook, when set, is called instead, before its form is built.
 */
#include "Notices.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <cmath>

#include "Beep.h"
#include "Fonts.h"
#include "NoticeHandlers.h"
#include "SimGlobals.h"
#include "VbColor.h"

namespace ovr {

QString JustMsgText;
std::function<void(const QString&)> JustMsgTestHook;
std::function<void()> RlockCommentTestHook;

namespace {

constexpr int TPX = TwipsPerPixel;
constexpr int TPY = TwipsPerPixel;

// Twips to whole screen pixels, a half away from zero.
int TwipsToPx(double twips) { return static_cast<int>(std::floor(twips / TPX + 0.5)); }

QPointer<JustMsg> g_justMsg;
QPointer<RlockComment> g_rlock;

}  // namespace

// ---- The pointer notice ------------------------------------------------

JustMsg::JustMsg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(true);
    // The font is taken once, when the form is built, so Sim().FontSizes must be filled before the
    // first notice; its entries start at 0.
    setFont(VbFont(MsPGothic, Sim().FontSizes[16], true));
    setFixedHeight(ClientHeight + 2 * Border);
    setCursor(Qt::ArrowCursor);
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, &JustMsg::Timer1_Timer);
}

JustMsg::Placement JustMsg::placement() const {
    const QFontMetrics fm(font());
    Placement p;
    // 1. Width: the text and 14 px on either side.
    p.widthTwips = static_cast<int>(std::lround(static_cast<double>(fm.horizontalAdvance(JustMsgText) + 28) * TPX));
    const int outerHeightPx = ClientHeight + 2 * Border;
    // With MY = 7500 and 15 twips to a pixel, 27 px are 405 twips, so the top is 7500 - 405 - 105
    // = 6990 twips, or 466 px. The bottom is then at 493 px, 7 px above the pointer at 500.
    const int outerHeightTw = outerHeightPx * TPY;
    // 2. Bottom edge 7 px above the pointer; 3. centred on it.
    const double topTw = static_cast<double>(MY) - outerHeightTw - 7 * TPY;
    const double leftTw = MX - p.widthTwips / 2.0;
    p.outer = QRect(TwipsToPx(leftTw), TwipsToPx(topTw), TwipsToPx(p.widthTwips), outerHeightPx);
    // 4. The line centred in the outer height: both operands of the integer
    // division are whole already, the quotient truncates toward zero.
    const int y = (outerHeightTw / TPY - fm.height()) / 2;
    p.textPos = QPoint(14, y);
    return p;
}

void JustMsg::showEvent(QShowEvent* e) {
    const Placement p = placement();
    // Copied, so that a later change of JustMsgText does not alter what an open notice paints.
    text_ = JustMsgText;
    textPos_ = p.textPos;
    setFixedSize(p.outer.size());
    move(p.outer.topLeft());
    Timer1.start(1000);
    QDialog::showEvent(e);
}

void JustMsg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), VbColor(VbYellow));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(font());
    const QFontMetrics fm(font());
    // drawText wants the baseline, so the ascent is added to the top of the line; Border shifts
    // client coordinates past the frame line.
    painter.drawText(QPoint(Border + textPos_.x(), Border + textPos_.y() + fm.ascent()), text_);
}

void JustMsg::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Timer1_Timer();
}

void JustMsg::reject() { Timer1_Timer(); }

void JustMsg::Timer1_Timer() {
    // Timer1 repeats until stopped. The hide() that follows ends the exec() loop in showModal.
    Timer1.stop();
    hide();
}

void JustMsg::System_End() { hide(); }

void JustMsg::showModal() {
    // A call while the notice is open returns at once, so exec() is not nested and the open notice
    // keeps its text, place and remaining time.
    if (isVisible()) return;
    exec();
}

JustMsg& JustMsgForm() {
    if (!g_justMsg) g_justMsg = new JustMsg;
    return *g_justMsg;
}

void JustMsg_System_End() {
    if (g_justMsg) g_justMsg->System_End();
}

void JustMsg_Notice(const QString& text) {
    JustMsgText = text;
    Beep();
    if (JustMsgTestHook) {
        JustMsgTestHook(text);
        return;
    }
    JustMsg& form = JustMsgForm();
    const QPoint pos = QCursor::pos();
    form.MY = pos.y() * TPY;
    form.MX = static_cast<double>(pos.x()) * TPX;
    form.showModal();
}

// ---- The read-lock notice ----------------------------------------------

const QStringList& RlockComment::Lines() {
    static const QStringList lines = {
        QString(),
        QString::fromUtf8("　リードロックが機能しました｡（表示更新は、停止しています）　"),
        QString(),
        QString::fromUtf8("　データ位置をダブルクリックすると､ライトダイアログによって、"),
        QString(),
        QString::fromUtf8("　ＧＭを１回リードできます｡"),
    };
    return lines;
}

namespace {

ReadLockNoticeLook RlockLook() {
    ReadLockNoticeLook look;
    look.lines = RlockComment::Lines();
    look.font = VbFont(MsGothic, Sim().FontSizes[13], true);
    look.okFont = VbFont(MsGothic, Sim().FontSizes[15], true);
    look.textColor = VbButtonText;
    // The width from the first sentence and two blanks more, in the font as
    // the notice will have it (what the face leaves open from the desktop's).
    const int width = QFontMetrics(look.font.resolve(QApplication::font())).horizontalAdvance(
        QString::fromUtf8("　リードロックが機能しました｡（表示更新は、停止しています）　　"));
    look.size = QSize(width, RlockComment::OuterHeight);
    look.sizeIsClient = false;
    // The button leaves 30 px to its right: at a width of 500 it runs from 350 to 470.
    look.ok = QRect(width - 150, 80, 120, 33);
    return look;
}

}  // namespace

RlockComment::RlockComment(QWidget* parent) : ReadLockNotice(RlockLook(), parent) {}

void RlockComment::setTopLeftTwips(int topTwips, int leftTwips) {
    placeAt(TwipsToPx(topTwips), TwipsToPx(leftTwips));
}

RlockComment& RlockCommentForm() {
    if (!g_rlock) g_rlock = new RlockComment;
    return *g_rlock;
}

// The pointer passed on is null until RlockCommentForm has built the form, and again after the
// form is destroyed.
void RlockComment_System_End() { ovr::RlockComment_System_End(g_rlock.data()); }

void RlockComment_Show(int topTwips, int leftTwips) {
    if (RlockCommentTestHook) {
        RlockCommentTestHook();
        return;
    }
    RlockComment& form = RlockCommentForm();
    form.setTopLeftTwips(topTwips, leftTwips);
    form.showModal();
}

}  // namespace ovr

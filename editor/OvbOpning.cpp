/*
 * Shows the start-up splash: title, version, purpose and a legend of the pointer shapes.
 * Form_Load, run from the constructor, draws it all once into the pixmap drawing_ and starts the
 * 3-second timer; paintEvent only copies that pixmap. The time therefore runs from construction,
 * not from showModal. The timer and a left click both go through Timer1_Timer, which hands over to
 * the shared Opning_Timer1_Timer.
 */
#include "OvbOpning.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "Cursors.h"
#include "Fonts.h"
#include "NoticeHandlers.h"
#include "OvbTypes.h"
#include "Platform.h"
#include "VbColor.h"

namespace ovb {

namespace {

QPointer<OvbOpning> g_splash;

QFont Mincho(double points, bool bold, bool italic = false) {
    return ovr::VbFont(ovr::MsPMincho, points, bold, italic);
}


}  // namespace

OvbOpning::OvbOpning(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(true);
    setWindowTitle(QStringLiteral("Openning"));
    setCursor(ovr::ClickCursor());
    Timer1.setInterval(3000);
    connect(&Timer1, &QTimer::timeout, this, &OvbOpning::Timer1_Timer);
    Form_Load();
}

void OvbOpning::Form_Load() {
    // The title has to be measured before drawing_ exists, because its width decides the size of
    // drawing_; this one-pixel pixmap serves as the device to measure for.
    const QPixmap probe(1, 1);
    // 1. The width from the title, centred on the screen.
    const QFont title = Mincho(100, true, true);
    // The title starts 300 twips in, so the added 1400 leaves 1100 to its right, or 1000 beside
    // the shadow.
    WidthTw = static_cast<int>(ovr::TextWidthTwips(title, QStringLiteral("Oveditor"), &probe)) + 1400;
    const int w = Px(WidthTw);
    const int h = Px(HeightTw);
    setFixedSize(w, h);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect sr = screen->geometry();
        move(sr.x() + (sr.width() - w) / 2, sr.y() + (sr.height() - h) / 2);
    }
    // 2. Cleared to the light yellow.
    drawing_ = QPixmap(w, h);
    // In &HBBGGRR order this is blue C0, green FF, red FF.
    drawing_.fill(ovr::VbColor(0xC0FFFF));
    QPainter p(&drawing_);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double W = WidthTw;
    const double H = HeightTw;
    // 3, 4. The title over its grey shadow.
    p.setPen(ovr::VbColor(0xC0C0C0));
    // Drawn first and 100 twips further right and down, so that the title lies on top and leaves
    // only an edge of it showing.
    ovr::PrintAtTwips(p, title, 400, 300, QStringLiteral("Oveditor"));
    // This pen stays set for the texts that follow.
    p.setPen(ovr::VbColor(ovr::VbButtonText));
    ovr::PrintAtTwips(p, title, 300, 200, QStringLiteral("Oveditor"));
    // 5. The version, right-aligned; its trailing blanks keep it off the edge.
    const QFont big = Mincho(18, true);
    const QString version = QStringLiteral("Ver 2.00    ");
    ovr::PrintAtTwips(p, big, W - ovr::TextWidthTwips(big, version, &drawing_), 400, version);
    // 6, 7. What it is for.
    const QString what = QString::fromUtf8("ZOZ-ＰＣＩ ボード対応　メモリエディター");
    // Half the width left over goes to each side: in a window of 9000 twips a text of 6000 starts
    // at 1500.
    ovr::PrintAtTwips(p, big, (W - ovr::TextWidthTwips(big, what, &drawing_)) / 2, 2400, what);
    const QFont body = Mincho(11, false);
    const QString purpose =
        QString::fromUtf8("このシステムは、ZOZ-ＰＣＩボードに搭載されたZER５７内部のメモリをエディトできます。");
    ovr::PrintAtTwips(p, body, (W - ovr::TextWidthTwips(body, purpose, &drawing_)) / 2, 3000, purpose);
    // 8. The pointers and their legend.
    static const char* const legend[4] = {"左クリックで操作できます。", "左ダブル・クリックで操作できます。",
                                          "アスキー文字入力が可能です。", "１６進データ入力が可能です。"};
    static const ovr::PointerKind kinds[4] = {ovr::PointerKind::Click, ovr::PointerKind::DblClick,
                                              ovr::PointerKind::Ascii, ovr::PointerKind::Hex};
    const QFont legendFont = Mincho(11, true);
    for (int i = 0; i < 4; ++i) {
        const QRectF image(ImageLeftTw[i] / double(TwipsPerPx), ImageTopTw[i] / double(TwipsPerPx),
                           ImageSizeTw / double(TwipsPerPx), ImageSizeTw / double(TwipsPerPx));
        p.drawPixmap(image, ovr::PointerPixmap(kinds[i]), QRectF(0, 0, 32, 32));
        ovr::PrintAtTwips(p, legendFont, ImageLeftTw[i] + 600, ImageTopTw[i] + 80, QString::fromUtf8(legend[i]));
    }
    // 9. The rights line, bottom right.
    const QFont small = Mincho(10, false);
    const QString rights = QString::fromUtf8("Oveditor Ver 2.00　無断複製・転載を禁じます。");
    ovr::PrintAtTwips(p, small, W - ovr::TextWidthTwips(small, rights, &drawing_) - 300, H - 300, rights);
    p.end();
    // Counts drawings of the pixmap; a repaint does not raise it.
    ++drawCount_;
    // 10.
    Timer1.start();
}

void OvbOpning::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, drawing_);
}

void OvbOpning::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // Hidden first, then the timer's handler runs as if the time were up.
    hide();
    Timer1_Timer();
}

void OvbOpning::keyPressEvent(QKeyEvent* e) {
    // Only the timer or a click closes it.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void OvbOpning::Timer1_Timer() { ovr::Opning_Timer1_Timer(*this, Timer1); }

void OvbOpning::showModal() {
    // A second call while the splash is up returns at once, so no modal loop is nested in the
    // first.
    if (isVisible()) return;
    ShowModal(*this);
}

OvbOpning& OvbOpningForm() {
    if (!g_splash) g_splash = new OvbOpning;
    return *g_splash;
}

}  // namespace ovb

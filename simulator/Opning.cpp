/*
 * Builds a splash window whose layout follows from measured text widths, and draws it once into a
 * pixmap. The constructor runs Form_Load, which fixes the sizes, draws everything and starts the
 * timer; painting afterwards only copies the pixmap. showModal then blocks in exec() until the
 * window is hidden. The timer tick and a left click share one handler, while reject does nothing,
 * so Escape leaves the window open. The four seconds count from the creation of the window, not
 * from showModal.
 */
#include "Opning.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "Cursors.h"
#include "Fonts.h"
#include "NoticeHandlers.h"
#include "VbColor.h"

namespace ovr {

bool Opning::CloseAtOnce = false;

namespace {

QPointer<Opning> g_opning;

constexpr double Px(double twips) { return twips / TwipsPerPixel; }

QFont MinchoP(double points, bool bold, bool italic = false) {
    return VbFont(MsPMincho, points, bold, italic);
}


}  // namespace

Opning::Opning(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(true);
    setWindowTitle(QStringLiteral("Openning"));
    connect(&Timer1, &QTimer::timeout, this, &Opning::Timer1_Timer);
    Timer1.setInterval(4000);
    Form_Load();
}

void Opning::Form_Load() {
    // Texts are measured on the same kind of surface they are drawn on.
    const QPixmap probe(1, 1);
    // The same sentence is printed in the box at y = 1200. Change both together, or the box is
    // measured for a text it does not hold.
    const QString p2Widest = QString::fromUtf8("本シミュレーションは、学習と擬似体験用に開発されたもので、");
    const QFont p2Font = VbFont(MsMincho, 9, false);
    // 1. The warning box's width.
    P2Width = static_cast<int>(TextWidthTwips(p2Font, p2Widest, &probe) + 200);
    // 2. Its left edge, past the longest legend text.
    const QFont legend = MinchoP(11, true);
    // The legend texts start 600 twips right of ImageLeft, so the 800 leaves a gap of 200 before
    // the box. A text 3000 twips wide ends at 3960 and puts P2Left at 4160.
    P2Left = ImageLeft + static_cast<int>(TextWidthTwips(legend, QString::fromUtf8("左ダブル・クリックで操作できます。"), &probe)) + 800;
    // 3. The window's width, centred on the screen.
    WidthTwips = P2Width + P2Left + 400;
    P2Top = ImageTop[0];
    // Adding 0.5 before the cast rounds to the nearest pixel: at 15 twips to a pixel, 9560 twips
    // are 637.3 and give 637. The height of 6810 twips gives 454.
    const int w = static_cast<int>(Px(WidthTwips) + 0.5);
    const int h = static_cast<int>(Px(HeightTwips) + 0.5);
    setFixedSize(w, h);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - w) / 2, s.y() + (s.height() - h) / 2);
    }

    drawing_ = QPixmap(w, h);
    drawing_.fill(VbColor(0xC0FFFF));
    QPainter p(&drawing_);
    const double W = WidthTwips;

    // 4. The title, a grey shadow 100 twips right of and below the dark copy.
    const QFont title = MinchoP(100, true, true);
    const double titleW = TextWidthTwips(title, "Ovrin-VS", &drawing_);
    // The shadow is printed first, so that the dark copy covers it where the two overlap.
    p.setPen(VbColor(0xC0C0C0));
    PrintAtTwips(p, title, (W - titleW) / 2 - 300, 300, "Ovrin-VS");
    p.setPen(VbColor(VbButtonText));
    PrintAtTwips(p, title, (W - titleW) / 2 - 400, 200, "Ovrin-VS");

    // 5. The subtitle.
    const QFont sub = MinchoP(24, true);
    const QString subtitle = QString::fromUtf8("Zeriz 体験シミュレーター");
    PrintAtTwips(p, sub, (W - TextWidthTwips(sub, subtitle, &drawing_)) / 2, 2200, subtitle);

    // 6. What the system does.
    const QFont body = MinchoP(11, false);
    const QString line1 = QString::fromUtf8("このシステムは、ZER５７を塔載するボードをシミュレーションし、Zerizの概要と　　　　");
    const QString line2 = QString::fromUtf8("ZER５７の機能を体験できます。（マウスを移動させてポインターに応じた操作ができます。）");
    PrintAtTwips(p, body, (W - TextWidthTwips(body, line1, &drawing_)) / 2, 2900, line1);
    PrintAtTwips(p, body, (W - TextWidthTwips(body, line2, &drawing_)) / 2, 3200, line2);

    // 7. The version.
    const QFont ver = MinchoP(18, true);
    const QString version = QStringLiteral("Ver ") + QStringLiteral("2.00");
    PrintAtTwips(p, ver, W - TextWidthTwips(ver, version, &drawing_) - 200, 2100, version);

    // 8. The pointers and their legend.
    static const char* const legendText[4] = {
        "左クリックで操作できます。", "左ダブル・クリックで操作できます。",
        "アスキー文字入力が可能です。", "１６進データ入力が可能です。"};
    static const PointerKind kinds[4] = {PointerKind::Click, PointerKind::DblClick,
                                         PointerKind::Ascii, PointerKind::Hex};
    for (int i = 0; i < 4; ++i) {
        // ImageSize is 480 twips, or 32 px, so the 32 by 32 source is drawn unscaled. ImageTop,
        // kinds and legendText share the index i and must stay in the same order.
        p.drawPixmap(QRectF(Px(ImageLeft), Px(ImageTop[i]), Px(ImageSize), Px(ImageSize)),
                     PointerPixmap(kinds[i]), QRectF(0, 0, 32, 32));
        PrintAtTwips(p, legend, ImageLeft + 600, ImageTop[i] + 80, QString::fromUtf8(legendText[i]));
    }

    // 9. The warning box, with its single border.
    const QRectF box(Px(P2Left), Px(P2Top), Px(P2Width), Px(P2Height));
    p.fillRect(box, VbColor(0xC0FFFF));
    p.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
    // hence the -1.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    // From here on positions count from inside the box's border, so anything placed in window
    // coordinates has to be drawn before this line.
    p.translate(box.topLeft() + QPointF(1, 1));
    p.setPen(VbColor(VbButtonText));
    PrintAtTwips(p, p2Font, 80, 100, QString::fromUtf8("警告！"));
    // The y values are twips from the top of the box's inside. Lines stand 250 apart; the step of
    // 550 from 650 to 1200 separates the two paragraphs.
    static const struct { int y; const char* text; } warning[] = {
        {400, "シミュレーションは実行マシンによって速度が異なります。"},
        {650, "実際のシステムはシミュレーションよりも格段に高速です。"},
        {1200, "本シミュレーションは、学習と擬似体験用に開発されたもので、"},
        {1450, "実システムと、速度や詳細動作において異なる場合があります。"},
        {1700, "実システム構築時には、実システム上で機能や詳細動作の確認"},
        {1950, "をしてください。"},
    };
    for (const auto& line : warning) PrintAtTwips(p, p2Font, 130, line.y, QString::fromUtf8(line.text));
    p.end();
    ++drawCount_;

    // 10. The timer runs from here.
    Timer1.start(4000);
}

void Opning::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, drawing_);
}

void Opning::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) Timer1_Timer();
}

void Opning::Timer1_Timer() { Opning_Timer1_Timer(*this, Timer1); }

void Opning::System_End() { hide(); }

void Opning::showModal() {
    // Counted before the early returns, so showCount also includes calls that open nothing.
    ++showCount_;
    if (CloseAtOnce) {
        Timer1_Timer();
        return;
    }
    if (isVisible()) return;
    exec();
}

Opning& OpningForm() {
    if (!g_opning) g_opning = new Opning;
    return *g_opning;
}

// Tests the pointer instead of calling OpningForm(), which would build and draw a splash just to
// hide it.
void Opning_System_End() {
    if (g_opning) g_opning->System_End();
}

}  // namespace ovr

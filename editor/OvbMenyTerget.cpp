/*
 * Builds the modal list from which the user picks one of the opened boards. The constructor turns
 * the board arrays of the shared Ovb() state into text lines once, so later changes do not reach a
 * list already made. OK writes the selected row number to TargetIndex and hides the window; the
 * close box only hides it. The text around the list is not held in labels: printed() works out
 * each line's position, font and colour, and paintClient draws the result at every paint.
 */
#include "OvbMenyTerget.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "Beep.h"
#include "Fonts.h"
#include "OvbPciBoard.h"
#include "Platform.h"
#include "VbColor.h"

namespace ovb {

namespace {
constexpr std::uint32_t WindowText = 0x80000008;
constexpr std::uint32_t Red = 0xFF;
}  // namespace

// Each text is six characters wide, so the columns after it line up in the list's fixed-pitch
// font. A value other than the three rates, 0 included, reads EXC.
QString OvbMenyTerget_Bps_Text(Byte bps) {
    switch (bps) {
    case 0xC0: return QStringLiteral("12Mbps");
    case 0x80: return QStringLiteral(" 6Mbps");
    case 0x40: return QStringLiteral(" 3Mbps");
    default: return QStringLiteral(" EXC  ");
    }
}

QString OvbMenyTerget_Line(int i) {
    const OvbState& s = Ovb();
    QString phase;
    // The mask keeps bits 1 to 3, and a phase is named only when exactly one of them is set: 0x84
    // gives 4, Call, while its top bit separately gives GMM=ON below; 0x0A matches no case and
    // reads Not Start.
    switch (s.BoardScr[i] & 0x0E) {
    case 2: phase = QStringLiteral("  Run    "); break;
    case 4: phase = QStringLiteral("  Call   "); break;
    case 8: phase = QStringLiteral("  Break  "); break;
    default: phase = QStringLiteral("Not Start"); break;
    }
    return QStringLiteral(" SA=") + OvbPciBoard_Hex2(s.BoardSa[i]) + QStringLiteral("  OWN=") +
           OvbPciBoard_Hex2(s.BoardOwn[i]) + QStringLiteral("  BPS=") + OvbMenyTerget_Bps_Text(s.BoardBps[i]) +
           QStringLiteral("  GMM=") + ((s.BoardScr[i] & 0x80) ? QStringLiteral("ON ") : QStringLiteral("OFF")) +
           QStringLiteral("  Phase=") + phase;
}

OvbMenyTerget::OvbMenyTerget(QWidget* parent) : ovr::FixedFrameDialog(parent) {
    // A caption and the close box; the window stays where it is put.
    setCloseBox(true);
    setMovable(false);
    setModal(true);
    setCaption(QString::fromUtf8("  ターゲット　選択"));
    setFont(ovr::VbFont(ovr::MsGothic, 12));
    // The given size is the client area: within a frame of that outer size
    // the second warning line, printed from 3800 twips down, would be cut.
    setClientSize(Px(WidthTw), Px(HeightTw));
    // Centred on the screen by its outer size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect sr = screen->geometry();
        // placeAt takes the top before the left. The outer size depends on the client size, so
        // this has to come after setClientSize.
        placeAt(sr.y() + (sr.height() - outerHeight()) / 2, sr.x() + (sr.width() - outerWidth()) / 2);
    }

    List1 = new QListWidget(client());
    List1->setFont(ovr::VbFont(ovr::MsGothic, 9.75));
    List1->setGeometry(Px(720), Px(1680), Px(5775), Px(1815));
    OKSW = new QPushButton(QStringLiteral("OK"), client());
    OKSW->setFont(ovr::VbFont(ovr::MsGothic, 15.75, true));
    OKSW->setGeometry(Px(6960), Px(1680), Px(1815), Px(1815));
    OKSW->setDefault(true);
    connect(OKSW, &QPushButton::clicked, this, &OvbMenyTerget::OKSW_Click);

    const OvbState& s = Ovb();
    for (int i = 0; i < MaxBoards; ++i)
        if (s.BoardOpen[i]) List1->addItem(OvbMenyTerget_Line(i));
    List1->setCurrentRow(0);
    ovr::Beep();
}

void OvbMenyTerget::OKSW_Click() {
    Ovb().TargetIndex = static_cast<Integer>(List1->currentRow());
    hide();
}

QVector<OvbMenyTerget::Printed> OvbMenyTerget::printed() const {
    QVector<Printed> out;
    QFont f = font();
    std::uint32_t colour = WindowText;
    int y = 0;
    // Each call stores copies of f and colour as they are at that moment, then moves y down one
    // line of that font. An empty text still takes up a line.
    auto print = [&](const QString& text) {
        out.push_back({text, y, f, colour});
        y += QFontMetrics(f, this).height();
    };
    print(QString());
    print(QString::fromUtf8("　複数のターゲットを確認しました。"));
    print(QString());
    print(QString::fromUtf8("　下記リストより、ターゲットを選択して下さい。"));
    print(QString());
    f.setPointSizeF(10);
    print(QString::fromUtf8("　ボード上のZER５７が示すＳＡ、ＯＷＮ、ＢＰＳ、ＧＭＭ、フェーズの状態を示します。"));
    // A fixed top of 3800 twips, about 253 pixels, whatever height the lines above took.
    y = Px(3800);
    colour = Red;
    print(QString::fromUtf8("　　　警告！　他のアプリケーションで使用中のターゲットを選択した場合、"));
    print(QString::fromUtf8("　　　　　　　それぞれのプログラムの動作は保証されません。"));
    return out;
}

void OvbMenyTerget::paintClient(QPainter& p) {
    p.fillRect(client()->rect(), palette().color(QPalette::Window));
    for (const Printed& line : printed()) {
        p.setFont(line.font);
        p.setPen(ovr::VbColor(line.colour));
        // drawText places the baseline, so the ascent is added to the line's top.
        p.drawText(QPoint(0, line.y + QFontMetrics(line.font, this).ascent()), line.text);
    }
}

void OvbMenyTerget::keyPressEvent(QKeyEvent* e) {
    // No Cancel button: Escape does nothing.
    if (e->key() == Qt::Key_Escape) return;
    FixedFrameDialog::keyPressEvent(e);
}

void OvbMenyTerget::closeEvent(QCloseEvent* e) {
    // The close box: hidden, TargetIndex untouched.
    e->accept();
    hide();
}

void OvbMenyTerget_Show() {
    OvbMenyTerget list;
    ShowModal(list);
}

}  // namespace ovb

#include "OvbWWinBase.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <cmath>

#include "Fonts.h"
#include "OvbPciBoard.h"
#include "Platform.h"

namespace ovb {

namespace {

constexpr std::uint32_t HighlightText = 0x8000000E;

ovr::WriteDialogGeometry Geometry(const OvbWWinLayout& l) {
    ovr::WriteDialogGeometry g{};
    g.unitsPerPx = TwipsPerPx;
    g.size = QSize(l.clientWidth, l.clientHeight);
    g.sizeIsClient = true;
    g.label1 = l.label1;
    g.adrComment = l.adrComment;
    g.frame1 = QRect(240, 720, 975, 735);
    g.optionTop[0] = 480;
    g.optionTop[1] = 240;
    g.optionTop[2] = 0;
    g.option = QSize(1095, 195);
    g.boxTop = 600;
    g.boxHeight = 315;
    for (int i = 0; i < 3; ++i) {
        g.boxLeft[i] = l.boxLeft[i];
        g.boxWidth[i] = l.boxWidth[i];
        g.legendX[i] = l.legendX[i];
    }
    g.writeSw = l.writeSw;
    g.cancelSw = l.cancelSw;
    g.access = QPoint(240, 480);
    g.legendY = 960;
    g.digitLeft = 50;
    g.digitTop = 20;
    g.digitStep = 120;
    g.clickThreshold = 155;
    return g;
}

ovr::WriteDialogLook Look(const OvbWWinLayout& l) {
    ovr::WriteDialogLook k;
    k.caption = QString::fromUtf8(l.caption);
    k.label1Font = ovr::VbFont(ovr::MsGothic, l.labelPoints);
    k.adrFont = k.label1Font;
    k.optionFont = ovr::VbFont(ovr::MsPGothic, 9.75);
    k.editFont = ovr::VbFont(ovr::MsGothic, 11.25);
    k.writeFont = ovr::VbFont(ovr::MsPGothic, 12, l.writeBold);
    k.cancelFont = ovr::VbFont(ovr::MsPGothic, 12);
    k.accessFont = ovr::VbFont(ovr::MsGothic, 10);
    k.legendFont = ovr::VbFont(ovr::MsGothic, 9);
    k.editBack = HighlightText;
    k.editTip = QString::fromUtf8(" ０～９，A～Ｆ，→↑←↓ ");
    k.backKeysMoveLeft = false;
    return k;
}

}  // namespace

Byte OvbHexByteAt(const QString& text, int at) {
    auto digit = [&text](int i) {
        const char16_t u = i < text.size() ? text.at(i).unicode() : u'0';
        if (u >= u'0' && u <= u'9') return u - u'0';
        if (u >= u'A' && u <= u'F') return u - u'A' + 10;
        if (u >= u'a' && u <= u'f') return u - u'a' + 10;
        return 0;
    };
    return static_cast<Byte>(16 * digit(at) + digit(at + 1));
}

int OvbDwordEditStart(int w, int b) {
    if (w == 0) return 7 - 2 * (b % 4);
    if (w == 1) return (b % 4) < 2 ? 5 : 1;
    return 1;
}

void OvbDwordWriteBack(Integer target, const QString& wdata, Byte acc) {
    const int b = target % 4;
    if (acc == 0) {
        Byte value = OvbHexByteAt(wdata, 6 - 2 * b);
        OvbPciBoard_Write_Byte(target, value);
    } else if (acc == 1) {
        Integer word = static_cast<Integer>(target / 2 * 2);
        QString digits = wdata.mid(b < 2 ? 4 : 0, 4);
        OvbPciBoard_Write_Word_Hex(word, digits);
    } else {
        Integer dword = static_cast<Integer>(target / 4 * 4);
        QString digits = wdata;
        OvbPciBoard_Write_DWord_Hex(dword, digits);
    }
}

OvbWWin::OvbWWin(const OvbWWinLayout& layout, QWidget* parent)
    : ovr::WriteDialogBase(Geometry(layout), Look(layout), parent), layout_(layout) {}

void OvbWWin::setTopLeftTwips(int topTw, int leftTw) { placeAt(Px(topTw), Px(leftTw)); }

void OvbWWin::placeBelowRow(double topTw, int leftTw, int liftTw) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeightTw = screen ? screen->geometry().height() * TwipsPerPx : 0x7FFFFFFF;
    if (topTw > screenHeightTw - 2700) topTw -= outerHeightTwips() + liftTw;
    setTopLeftTwips(static_cast<int>(std::lround(topTw)), leftTw);
}

OvbWWin::Target OvbWWin::targetFor(int w) {
    const OvbWWinOpener* o = opener();
    return targetAt(w, o ? o->WWinPoint() : 0);
}

void OvbWWin::openerColorSet() {
    if (OvbWWinOpener* o = opener()) o->Color_set();
}

void OvbWWin::runModal() { ShowModal(*this); }

// ---- Register dialogs -------------------------------------------------------------

void OvbWWinRegister::System_End() { ovr::WriteDialog_System_End(*this); }

}  // namespace ovb

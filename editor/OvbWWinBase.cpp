#include "OvbWWinBase.h"

#include "Fonts.h"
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

OvbWWin::OvbWWin(const OvbWWinLayout& layout, QWidget* parent)
    : ovr::WriteDialogBase(Geometry(layout), Look(layout), parent), layout_(layout) {}

void OvbWWin::setTopLeftTwips(int topTw, int leftTw) { placeAt(Px(topTw), Px(leftTw)); }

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

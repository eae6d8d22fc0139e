/*
 * Shows a question with Yes and No, or a notice with OK, in one box that is reused from showing to
 * showing. A caller puts the caption and texts into the shared Ovb() state; Layout then measures
 * them, sizes and centres the box and picks the buttons, and ShowModal runs it. The button pressed
 * writes MsgAnswer before it hides the box, so the answer is there when the caller goes on.
 * OvbMsgBox_Ask does this whole sequence in one call.
 */
#include "OvbMsgBox.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <cmath>

#include "Fonts.h"
#include "OvbPciBoard.h"
#include "OvbTypes.h"
#include "Platform.h"

namespace ovb {

namespace {
// Becomes null by itself if the box is deleted, so OvbMsgBoxForm then makes a new one.
QPointer<OvbMsgBox> g_box;
}

OvbMsgBox::OvbMsgBox(QWidget* parent) : ovr::FixedFrameDialog(parent) {
    // A caption and no control box.
    setModal(true);
    setFont(ovr::VbFont(ovr::MsPGothic, 11.25));
    const QFont buttonFont = ovr::VbFont(ovr::MsPGothic, 12, true);
    auto button = [&](const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), client());
        b->setFont(buttonFont);
        b->setAutoDefault(true);  // Enter presses the button that has the focus
        b->resize(Px(ButtonWidthTw), Px(ButtonHeightTw));
        return b;
    };
    Yes = button("はい");
    No = button("いいえ");
    OkSw = button("ＯＫ");
    OkSw->hide();
    connect(Yes, &QPushButton::clicked, this, &OvbMsgBox::Yes_Click);
    connect(No, &QPushButton::clicked, this, &OvbMsgBox::No_Click);
    connect(OkSw, &QPushButton::clicked, this, &OvbMsgBox::OkSw_Click);
}

void OvbMsgBox::Layout(bool okBox) {
    const OvbState& s = Ovb();
    // 1. Caption.
    setCaption(s.MsgCaption);
    // 2. Width of the longer line plus 600, height and the buttons' top.
    const QFontMetrics fm(font(), this);
    auto widthTw = [&](const QString& t) { return fm.horizontalAdvance(t) * TwipsPerPx; };
    int w;
    if (!s.MsgText2.isEmpty()) {
        // The text starts 200 twips in, so 600 leaves room on both sides. A 200-pixel line gives
        // 200 * 15 + 600 = 3600, which the minimum below raises to 4400; 400 pixels give 6600.
        w = std::max(widthTw(s.MsgText1), widthTw(s.MsgText2)) + 600;
        buttonTopTw_ = 1100;
        heightTw_ = 2500;
    } else {
        w = widthTw(s.MsgText1) + 600;
        buttonTopTw_ = 800;
        heightTw_ = 2200;
    }
    // 3. At least 4400 wide; the sizes are the outer size.
    widthTw_ = w < 4400 ? 4400 : w;
    setOuterSize(Px(widthTw_), Px(heightTw_));
    // 4. Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect sr = screen->geometry();
        placeAt(sr.y() + (sr.height() - Px(heightTw_)) / 2, sr.x() + (sr.width() - Px(widthTw_)) / 2);
    }
    // 5. The buttons.
    const int top = Px(buttonTopTw_);
    if (okBox) {
        OkSw->move(Px((widthTw_ - ButtonWidthTw) / 2.0), top);
        Yes->hide();
        No->hide();
        OkSw->show();
        OkSw->setFocus();
    } else {
        // The pair stands 400 twips either side of the middle: at a width of 4400, Yes runs from
        // 345 to 1800 and No from 2600 to 4055.
        Yes->move(Px(widthTw_ / 2.0 - ButtonWidthTw - 400), top);
        No->move(Px(widthTw_ / 2.0 + 400), top);
        Yes->show();
        No->show();
        OkSw->hide();
        // Enter therefore answers Yes unless the focus is moved.
        Yes->setFocus();
    }
    updateClient();
}

void OvbMsgBox::MsgDisp() {
    Layout(false);
    ShowModal(*this);
}

void OvbMsgBox::MsgDispOK() {
    Layout(true);
    ShowModal(*this);
}

void OvbMsgBox::Yes_Click() {
    Ovb().MsgAnswer = VbTrue;
    hide();
}

void OvbMsgBox::No_Click() {
    Ovb().MsgAnswer = VbFalse;
    hide();
}

void OvbMsgBox::OkSw_Click() {
    Ovb().MsgAnswer = VbTrue;
    hide();
}

// Reads the texts from the shared state at each paint, while the size dates from the last Layout;
// changing them while the box is up would not resize it.
void OvbMsgBox::paintClient(QPainter& p) {
    const OvbState& s = Ovb();
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font(), this);
    p.drawText(QPoint(Px(200), Px(200) + fm.ascent()), s.MsgText1);
    if (!s.MsgText2.isEmpty()) p.drawText(QPoint(Px(200), Px(600) + fm.ascent()), s.MsgText2);
}

void OvbMsgBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return;
    FixedFrameDialog::keyPressEvent(e);
}

// hide() sends no close event, so the buttons still end the showing.
void OvbMsgBox::closeEvent(QCloseEvent* e) { e->ignore(); }

OvbMsgBox& OvbMsgBoxForm() {
    if (!g_box) g_box = new OvbMsgBox;
    return *g_box;
}

void OvbMsgBox_MsgDisp() { OvbMsgBoxForm().MsgDisp(); }
void OvbMsgBox_MsgDispOK() { OvbMsgBoxForm().MsgDispOK(); }

bool OvbMsgBox_Ask(const QString& caption, const QString& text1, const QString& text2) {
    OvbState& s = Ovb();
    s.MsgCaption = caption;
    s.MsgText1 = text1;
    s.MsgText2 = text2;
    OvbMsgBox_MsgDisp();
    return Ovb().MsgAnswer != VbFalse;
}

}  // namespace ovb

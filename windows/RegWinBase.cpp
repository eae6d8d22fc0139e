#include "RegWinBase.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "Fonts.h"
#include "RegWinFont.h"
#include "SimGlobals.h"
#include "VbColor.h"
#include "WriteDialog.h"

namespace ovr {

RegWinBase::RegWinBase(int titleLeft, const char* titleText, QWidget* parent)
    : MdiForm(parent), cells_(CellW, LineH), backColor_(VbButtonFace), titleLeft_(titleLeft),
      titleText_(QString::fromLatin1(titleText)) {
    setFixedBorder(true);
    const QFont font = regwin::HeightFont(MsGothic, 13);
    setFont(font);
    cells_.setFont(font);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Timer1.setSingleShot(true);
    Timer1.setInterval(3000);
}

void RegWinBase::setTag(const QString& tag) {
    Tag_ = tag;
    const int n = Tag_.left(1).toInt();
    RegStation = static_cast<Integer>((n >= 1 && n <= 3) ? n : 1);
}

void RegWinBase::markDirty(const QRect& r) {
    if (r.isEmpty()) return;
    if (batching_) dirty_.push_back(r);
    else update(r);
}

void RegWinBase::flushDirty() {
    batching_ = false;
    if (dirty_.empty()) return;
    // One request for the whole refresh: each request costs the window
    // system's clipping against the overlapping windows.
    QRegion area;
    if (dirty_.size() <= 16) {
        for (const QRect& r : dirty_) area += r;
    } else {
        QRect all;
        for (const QRect& r : dirty_) all |= r;
        area = all;
    }
    update(area);
    dirty_.clear();
}

void RegWinBase::unloadWindow(int switchKind, Flag& openFlag) {
    SetWinSwOpen(RegStation, switchKind, false);
    BaseBoard_MainSwArea_Paint();
    openFlag = VbFalse;
    hideForm();
}

void RegWinBase::placeWriteDialog(WriteDialog& dlg, int d, int liftTwips) const {
    const QPoint frame = FrameOuterTopLeft();
    const int frameTop = frame.y(), frameLeft = frame.x();
    int top = (d * 13 + 167) * Twips + (frameTop + formTop()) * Twips;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenH = screen ? screen->geometry().height() * Twips : 0x7FFFFFFF;
    if (top > screenH - 2800) top = top - dlg.outerHeight() * Twips - liftTwips;
    const int left = (frameLeft + formLeft()) * Twips + 13 * Twips;
    dlg.placeAt(top / Twips, left / Twips);
}

void RegWinBase::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), VbColor(backColor_));
    if (e->region().intersects(QRect(titleLeft_, 5, CellW * titleText_.size(), LineH)))
        cells_.drawCells(p, titleLeft_, 5, titleText_, VbWindowText);
    cells_.paint(p, e->region());
}

void RegWinBase::mouseReleaseEvent(QMouseEvent* e) {
    Form_MouseUp(static_cast<int>(e->button()), static_cast<int>(e->modifiers()),
                 static_cast<float>(e->position().x()), static_cast<float>(e->position().y()));
}

void RegWinBase::mouseMoveEvent(QMouseEvent* e) {
    Form_MouseMove(static_cast<int>(e->buttons()), static_cast<int>(e->modifiers()),
                   static_cast<float>(e->position().x()), static_cast<float>(e->position().y()));
}

void RegWinBase::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) Form_DblClick();
}

}  // namespace ovr

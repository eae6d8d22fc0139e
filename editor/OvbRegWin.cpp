#include "OvbRegWin.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "Fonts.h"
#include "OvbBase.h"
#include "OvbPciBoard.h"
#include "OvbWWinBase.h"
#include "VbColor.h"

namespace ovb {

namespace {
constexpr int CellTw = 105;
constexpr int LineTw = 195;
}  // namespace

OvbRegWin::OvbRegWin(const QString& caption, int clientWidthTw, int clientHeightTw, QWidget* parent)
    : ovr::MdiForm(parent), cells_(Px(CellTw), Px(LineTw)) {
    setCaption(caption);
    setFixedBorder(true);
    if (QMdiSubWindow* sub = subWindow())
        sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setClientSize(Px(clientWidthTw), Px(clientHeightTw));
    const QFont font = ovr::VbFont(ovr::MsGothic, 9.75);
    setFont(font);
    cells_.setFont(font);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OvbRegWin::clearPrinted() {
    printed_.clear();
    update();
}

void OvbRegWin::print(int xTw, int yTw, const QString& text) {
    printed_.push_back(Printed{xTw, yTw, text});
    update();
}

int OvbRegWin::addLabel(int leftTw, int topTw, const QString& text) {
    return cells_.add(Px(leftTw), Px(topTw), text, ovr::VbWindowText);
}

void OvbRegWin::dirty(const QRect& r) {
    if (r.isEmpty()) return;
    if (batching_) dirtyArea_ |= r;
    else update(r);
}

void OvbRegWin::setLabelText(int label, const QString& text) { dirty(cells_.setText(label, text)); }

void OvbRegWin::setLabelColor(int label, std::uint32_t vbColor) { dirty(cells_.setColor(label, vbColor)); }

void OvbRegWin::endBatch() {
    batching_ = false;
    if (!dirtyArea_.isEmpty()) update(dirtyArea_);
    dirtyArea_ = QRect();
}

void OvbRegWin::unloadWindow(int sw, Flag& openFlag) {
    OvbState& s = Ovb();
    s.WinSWColor[sw] = s.WinBackColor;
    OvbBase_MainSwArea_Paint();
    openFlag = VbFalse;
    hideForm();
}

void OvbRegWin::onUserClose(Integer& Cancel) {
    Form_Unload(Cancel);
    if (Cancel) return;
    // The frame makes a new window at the next opening.
    dispose();
}

void OvbRegWin::placeDialog(OvbWWin& dlg, int row) const {
    // The frame's outer corner on the screen; this window's place in the
    // frame's client area.
    const QPoint frame = frameOuterTopLeft() * TwipsPerPx;
    dlg.placeBelowRow(row * LineTw + formTop() * TwipsPerPx + frame.y() + 2250,
                      formLeft() * TwipsPerPx + frame.x() + 200, 270);
}

bool OvbRegWin::dblClickPointerAt(float X, float Y) {
    Form_MouseMove(0, 0, X, Y);
    return cursor().shape() == Qt::BitmapCursor;
}

void OvbRegWin::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QColor back = ovr::VbColor(Ovb().WinBackColor);
    // The labels and the printed lines are laid down in one piece each, on
    // this colour.
    cells_.setBackColor(back.rgb());
    p.fillRect(e->rect(), back);
    for (const Printed& t : printed_) cells_.drawCells(p, Px(t.xTw), Px(t.yTw), t.text, ovr::VbWindowText);
    cells_.paint(p, e->region());
}

void OvbRegWin::mouseReleaseEvent(QMouseEvent* e) {
    Form_MouseUp(static_cast<int>(e->button()), static_cast<int>(e->modifiers()),
                 static_cast<float>(e->position().x() * TwipsPerPx), static_cast<float>(e->position().y() * TwipsPerPx));
}

void OvbRegWin::mouseMoveEvent(QMouseEvent* e) {
    Form_MouseMove(static_cast<int>(e->buttons()), static_cast<int>(e->modifiers()),
                   static_cast<float>(e->position().x() * TwipsPerPx), static_cast<float>(e->position().y() * TwipsPerPx));
}

void OvbRegWin::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) Form_DblClick();
}

}  // namespace ovb

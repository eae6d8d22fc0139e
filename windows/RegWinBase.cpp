#include "RegWinBase.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include "Fonts.h"
#include "HeightFont.h"
#include "SimGlobals.h"
#include "VbColor.h"
#include "WriteDialog.h"

namespace ovr {

RegWinBase::RegWinBase(int titleLeft, const char* titleText, QWidget* parent)
    : MdiForm(parent), cells_(CellW, LineH), backColor_(VbButtonFace), titleLeft_(titleLeft),
      titleText_(QString::fromLatin1(titleText)) {
    setFixedBorder(true);
    const QFont font = HeightFont(MsGothic, 13);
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
    // Whether the window can be seen at all, looked at now and then; a paint
    // (a part came into view) clears the mark at once.
    if (flushes_++ % 50 == 0) covered_ = isVisible() && visibleRegion().isEmpty();
    if (covered_) {
        dirty_.clear();
        return;
    }
    // One request for the whole refresh: each request costs the window
    // system's clipping against the overlapping windows. The labels lie on
    // lines of one height, so the area is built at once from the labels'
    // rectangles line by line, touching ones joined.
    std::sort(dirty_.begin(), dirty_.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    std::vector<QRect> bands;
    bool uniform = true;
    for (const QRect& r : dirty_) {
        if (!bands.empty() && bands.back().top() == r.top() && r.left() <= bands.back().right() + 1) {
            bands.back() |= r;
            continue;
        }
        if (r.height() != LineH) uniform = false;
        bands.push_back(r);
    }
    // Lines of one height never overlap when their tops are a line apart.
    for (size_t i = 1; i < bands.size() && uniform; ++i)
        if (bands[i].top() != bands[i - 1].top() && bands[i].top() < bands[i - 1].top() + LineH) uniform = false;
    QRegion area;
    if (uniform) {
        area.setRects(bands.data(), static_cast<int>(bands.size()));
    } else {
        for (const QRect& r : bands) area += r;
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
    const QPoint frame = frameOuterTopLeft();
    const int frameTop = frame.y(), frameLeft = frame.x();
    int top = (d * 13 + 167) * Twips + (frameTop + formTop()) * Twips;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenH = screen ? screen->geometry().height() * Twips : 0x7FFFFFFF;
    if (top > screenH - 2800) top = top - dlg.outerHeight() * Twips - liftTwips;
    const int left = (frameLeft + formLeft()) * Twips + 13 * Twips;
    dlg.placeAt(top / Twips, left / Twips);
}

void RegWinBase::paintEvent(QPaintEvent* e) {
    covered_ = false;
    QPainter p(this);
    const QColor back = VbColor(backColor_);
    cells_.setBackColor(back.rgb());
    // A refresh asks for the labels it changed; when the area is exactly
    // those labels, drawing them (each one piece on the background) is all.
    if (!cells_.coversExactly(e->region())) {
        p.fillRect(e->rect(), back);
        if (e->region().intersects(QRect(titleLeft_, 5, CellW * titleText_.size(), LineH)))
            cells_.drawCells(p, titleLeft_, 5, titleText_, VbWindowText);
    }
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

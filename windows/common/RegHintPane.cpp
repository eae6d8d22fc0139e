/*
 * Draws a strip of tabs in fixed rows and keeps it, the host's page number and the picture in
 * step. A click or arrow key goes through setTab, whose Click signal runs SelReg_Click at once;
 * that stores the tab in the host and swaps the picture. A page changed in the host travels the
 * other way: a paint notices the difference and queues Form_Paint, which sets the tab and the
 * picture from the host.
 */
#include "RegHintPane.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include "Fonts.h"
#include "RegHintPages.h"
#include "VbColor.h"

namespace ovr {

// ---- The tab control ---------------------------------------------------

FixedRowTabs::FixedRowTabs(const QStringList& captions, int tabsPerRow, QWidget* parent)
    : QWidget(parent), captions_(captions), perRow_(tabsPerRow > 0 ? tabsPerRow : 1) {
    setFocusPolicy(Qt::StrongFocus);
    setFont(VbFont(MsGothic, 9));
}

// tab_ changes before Click goes out, because SelReg_Click reads the new page through Tab(). The
// test for an unchanged tab lets Form_Paint call this on every show without raising Click again.
void FixedRowTabs::setTab(int t) {
    if (t < 0 || t >= count() || t == tab_) return;
    const int previous = tab_;
    tab_ = t;
    update();
    emit Click(previous);
}

void FixedRowTabs::setTabHeight(int h) {
    tabHeight_ = h > 0 ? h : 1;
    update();
}

QRect FixedRowTabs::tabRect(int t) const {
    if (t < 0 || t >= count()) return {};
    const int row = t / perRow_, col = t % perRow_;
    // Equal widths; the last tab of a row takes what division leaves.
    const int x0 = col * width() / perRow_;
    // Multiplying before dividing gives neighbours the same edge, without gap or overlap: a width
    // of 100 in three columns has edges 0, 33, 66 and 100.
    const int x1 = (col + 1) * width() / perRow_;
    return QRect(x0, row * tabHeight_, x1 - x0, tabHeight_);
}

int FixedRowTabs::tabAt(const QPoint& p) const {
    for (int t = 0; t < count(); ++t)
        if (tabRect(t).contains(p)) return t;
    return -1;
}

QRect FixedRowTabs::pageRect() const {
    // Rounds up so that a partly filled row counts: 18 tabs at three per row give (18 + 2) / 3 = 6
    // rows, and at 24 px each the page starts at y = 144.
    const int rows = (count() + perRow_ - 1) / perRow_;
    const int top = rows * tabHeight_;
    return QRect(0, top, width(), height() - top);
}

void FixedRowTabs::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette pal = palette();
    const QColor face = VbColor(VbButtonFace);
    const QColor shade = face.darker(112);
    const QColor dark = pal.color(QPalette::Dark);

    // The page: a raised panel below the tabs.
    const QRect page = pageRect();
    p.fillRect(page, face);
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(page.topLeft(), page.topRight());
    p.drawLine(page.topLeft(), page.bottomLeft());
    p.setPen(dark);
    p.drawLine(page.bottomLeft(), page.bottomRight());
    p.drawLine(page.topRight(), page.bottomRight());

    p.setRenderHint(QPainter::Antialiasing, true);
    for (int t = 0; t < count(); ++t) {
        const QRect r = tabRect(t).adjusted(1, 2, -1, 0);
        const bool current = t == tab_;
        QPainterPath path;
        // The outline reaches 3 px below the tab and the clip cuts that off, so the tab looks open
        // towards its page.
        path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, 3), 4, 4);
        p.setClipRect(r.adjusted(-1, -1, 1, 0));
        p.fillPath(path, current ? VbColor(VbWindow) : shade);
        p.setPen(dark);
        p.drawPath(path);
        p.setClipping(false);
        if (current) {
            p.fillRect(QRect(r.left() + 3, r.top() + 1, r.width() - 6, 3), VbColor(0xC08000));
        }
        QFont f = font();
        // Starts from the widget's font for each tab, since the painter would otherwise carry the
        // current tab's bold on to the next.
        f.setBold(current);
        p.setFont(f);
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(r.adjusted(2, 2, -2, 0), Qt::AlignCenter, captions_.value(t));
        if (current && hasFocus()) {
            p.setRenderHint(QPainter::Antialiasing, false);
            QPen dot(pal.color(QPalette::ButtonText), 1, Qt::DotLine);
            p.setPen(dot);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(4, 5, -5, -3));
            p.setRenderHint(QPainter::Antialiasing, true);
        }
    }
}

void FixedRowTabs::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const int t = tabAt(e->position().toPoint());
    if (t >= 0) setTab(t);
}

void FixedRowTabs::keyPressEvent(QKeyEvent* e) {
    int t = tab_;
    switch (e->key()) {
    case Qt::Key_Left: t -= 1; break;
    case Qt::Key_Right: t += 1; break;
    case Qt::Key_Up: t -= perRow_; break;
    case Qt::Key_Down: t += perRow_; break;
    default: QWidget::keyPressEvent(e); return;
    }
    // Left and Right run on across rows (Left from tab 3 gives 2). A step past either end is
    // dropped, as Up from tab 1 would give -2.
    if (t >= 0 && t < count()) setTab(t);
}

// ---- The pane ----------------------------------------------------------

namespace {
QStringList Captions() {
    QStringList c;
    for (int i = 0; i < RegHintPageCount; ++i) c << RegHintCaption(i);
    return c;
}
}  // namespace

// Must not call the host: RegHintWindow passes itself while still under construction, when a
// derived class's HintTab is not yet in place. The first read waits for showEvent.
RegHintPane::RegHintPane(RegHintHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, VbColor(VbWindow));
    setPalette(pal);

    // SelReg: 564 x 545 at the corner, three tabs to a row, 24 px high.
    selReg_ = new FixedRowTabs(Captions(), 3, this);
    selReg_->setGeometry(0, 0, 564, 545);
    selReg_->setTabHeight(24);
    connect(selReg_, &FixedRowTabs::Click, this, [this](int) { SelReg_Click(); });

    // TMDISPB over the page area; TMDISP at its corner. Neither takes the mouse.
    tmdispb_ = new QWidget(this);
    tmdispb_->setGeometry(4, 145, RegHintPictureWidth, RegHintPictureHeight);
    tmdispb_->setAutoFillBackground(true);
    QPalette bp = tmdispb_->palette();
    bp.setColor(QPalette::Window, VbColor(0x80000007));
    tmdispb_->setPalette(bp);
    tmdispb_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    tmdisp_ = new QLabel(tmdispb_);
    tmdisp_->setGeometry(0, 0, RegHintPictureWidth, RegHintPictureHeight);
    tmdisp_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // RegHintWindow reads this size for its client area right after creating the pane.
    setFixedSize(564, 545);
}

void RegHintPane::showPicture(int page) {
    // Keeps the index given to RegHintPicture within 0..17.
    if (page < 0 || page >= RegHintPageCount) page = 0;
    if (shown_ == page) return;
    shown_ = page;
    tmdisp_->setPixmap(QPixmap::fromImage(RegHintPicture(page)));
}

// When setTab changes the tab, SelReg_Click has already shown the picture and the second call
// returns early. That call matters when the tab already matches: on first show with HintTab 0,
// setTab does nothing and shown_ is still -1.
void RegHintPane::Form_Paint() {
    syncQueued_ = false;
    selReg_->setTab(host_.HintTab());
    showPicture(host_.HintTab());
}

void RegHintPane::SelReg_Click() {
    host_.SetHintTab(static_cast<std::int16_t>(selReg_->Tab()));
    showPicture(host_.HintTab());
}

void RegHintPane::showEvent(QShowEvent* e) {
    Form_Paint();
    QWidget::showEvent(e);
}

void RegHintPane::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    // The page follows HintTab at every paint; the change itself waits
    // until the paint is over.
    if (syncQueued_) return;
    // Setting the tab or picture here would request repaints from inside a paint. syncQueued_
    // holds further paints to one pending call until Form_Paint clears it.
    if (selReg_->Tab() != host_.HintTab() || shown_ != host_.HintTab()) {
        syncQueued_ = true;
        QPointer<RegHintPane> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) self->Form_Paint();
        });
    }
}

}  // namespace ovr

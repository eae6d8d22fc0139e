#include <QHideEvent>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include "Hard.h"
#include "IoKairo.h"
#include "MemoKairo.h"
#include "SimGlobals.h"

namespace ovr {

namespace {

QPointer<MemoKairo> g_memo;
QPointer<IoKairo> g_io;

Flag& MemoKairoOpenFlag() { return Sim().MemoKairoOpen; }
Flag& IoKairoOpenFlag() { return Sim().IoKairoOpen; }

}  // namespace

// ---- Both diagrams ---------------------------------------------------------------

KairoWindow::KairoWindow(const QString& caption, int clientWidth, int clientHeight, Flag& (*openFlag)(),
                         QWidget* parent)
    : MdiForm(parent), openFlag_(openFlag) {
    setCaption(caption);
    setFixedBorder(true);
    if (QMdiSubWindow* sub = subWindow())
        sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The client area is the picture's size, so its border lines show on
    // every side.
    setClientSize(clientWidth, clientHeight);
}

// A switch draws the new picture in the old one's place (let go first, so
// that two are never held at once).
void KairoWindow::paintEvent(QPaintEvent*) {
    const int key = pictureKey();
    if (kept_.isNull() || keptFor_ != key) {
        kept_ = QPixmap();
        kept_ = QPixmap::fromImage(drawPicture(key));
        keptFor_ = key;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, kept_);
}

void KairoWindow::hideEvent(QHideEvent* event) {
    kept_ = QPixmap();
    MdiForm::hideEvent(event);
}

void KairoWindow::DisShow() {
    openFlag_() = VbFalse;
    hideForm();
}

void KairoWindow::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    openFlag_() = VbFalse;
    unloaded_ = true;
    dispose();
}

// ---- MEM-mode diagram ------------------------------------------------------------

MemoKairo::MemoKairo(QWidget* parent)
    : KairoWindow(QString::fromUtf8("MEM モード 接続図"), ClientWidth, ClientHeight, MemoKairoOpenFlag, parent) {}

QImage MemoKairo::drawPicture(int key) const { return DrawMemKairo(static_cast<MemKairoPic>(key)).image; }

MemoKairo& MemoKairoForm() {
    if (!g_memo || g_memo->isUnloaded()) g_memo = new MemoKairo;
    return *g_memo;
}

void MemoKairo_DisShow() { MemoKairoForm().DisShow(); }

// ---- IO-mode diagram ---------------------------------------------------------------

IoKairo::IoKairo(QWidget* parent)
    : KairoWindow(QString::fromUtf8("IO モード 接続図"), ClientWidth, ClientHeight, IoKairoOpenFlag, parent) {}

int IoKairo::VisibleOverlay() const { return Sim().net.IoInput[4] & 15; }

// The background with the overlay of the switch code, drawn in one pass.
QImage IoKairo::drawPicture(int key) const { return DrawIoKairo(key).image; }

IoKairo& IoKairoForm() {
    if (!g_io || g_io->isUnloaded()) g_io = new IoKairo;
    return *g_io;
}

void IoKairo_DisShow() { IoKairoForm().DisShow(); }

// ---- The chip parts' double-click ----------------------------------------------------

// Board 4 shows the IO-mode diagram, boards 1 to 3 the MEM-mode diagram for
// that station's CPU; only one diagram is shown at a time. A closed diagram
// opens just right of the panel; an open one keeps its place and changes
// only its picture.
void Hard::B_ZRT57_DblClick(Integer& Index) {
    SimState& s = Sim();
    if (Index == 4) {
        if (s.MemoKairoOpen) MemoKairo_DisShow();
        IoKairo& io = IoKairoForm();
        if (!s.IoKairoOpen) {
            io.setTopLeft(0, outerWidth());
            s.IoKairoOpen = VbTrue;
            io.showForm();
        }
        io.Form_Paint();
    } else if (Index >= 1 && Index <= 3) {
        if (s.IoKairoOpen) IoKairo_DisShow();
        MemoKairo& memo = MemoKairoForm();
        memo.KairoSel = static_cast<Integer>(s.net.CpuBusWidth[Index] + (s.net.CpuBigEndian[Index] ? 4 : 0));
        if (!s.MemoKairoOpen) {
            memo.setTopLeft(0, outerWidth());
            s.MemoKairoOpen = VbTrue;
            memo.showForm();
        }
        memo.Form_Paint();
    }
}

}  // namespace ovr

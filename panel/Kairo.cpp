#include <QHideEvent>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <utility>

#include "Hard.h"
#include "IoKairo.h"
#include "MemoKairo.h"
#include "SimGlobals.h"

namespace ovr {

namespace {

QPointer<MemoKairo> g_memo;
QPointer<IoKairo> g_io;

// A fixed single border without minimise or maximise box; the client area
// is the pictures' size, so their border lines show on every side.
void SetUpDiagramWindow(MdiForm& form, const QString& caption, int width, int height) {
    form.setCaption(caption);
    form.setFixedBorder(true);
    if (QMdiSubWindow* sub = form.subWindow())
        sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    form.setClientSize(width, height);
}

}  // namespace

// ---- MEM-mode diagram ------------------------------------------------------------

MemoKairo::MemoKairo(QWidget* parent) : MdiForm(parent) {
    SetUpDiagramWindow(*this, QString::fromUtf8("MEM モード 接続図"), ClientWidth, ClientHeight);
}

void MemoKairo::Form_Paint() { update(); }

// The picture is drawn when the window first paints it and kept while it
// shows; a switch draws the new one in its place.
void MemoKairo::paintEvent(QPaintEvent*) {
    const MemKairoPic pic = VisibleImage();
    if (kept_.isNull() || keptFor_ != pic) {
        kept_ = QPixmap();
        kept_ = QPixmap::fromImage(std::move(DrawMemKairo(pic).image));
        keptFor_ = pic;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, kept_);
}

void MemoKairo::hideEvent(QHideEvent* event) {
    kept_ = QPixmap();
    MdiForm::hideEvent(event);
}

void MemoKairo::DisShow() {
    Sim().MemoKairoOpen = VbFalse;
    hideForm();
}

void MemoKairo::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    Sim().MemoKairoOpen = VbFalse;
    unloaded_ = true;
    dispose();
}

MemoKairo& MemoKairoForm() {
    if (!g_memo || g_memo->isUnloaded()) g_memo = new MemoKairo;
    return *g_memo;
}

void MemoKairo_DisShow() { MemoKairoForm().DisShow(); }

// ---- IO-mode diagram ---------------------------------------------------------------

IoKairo::IoKairo(QWidget* parent) : MdiForm(parent) {
    SetUpDiagramWindow(*this, QString::fromUtf8("IO モード 接続図"), ClientWidth, ClientHeight);
}

int IoKairo::VisibleOverlay() const { return Sim().net.IoInput[4] & 15; }

void IoKairo::Form_Paint() { update(); }

// The background with the overlay of the present switch code, drawn in one
// pass and kept as for the MEM-mode diagram.
void IoKairo::paintEvent(QPaintEvent*) {
    const int k = VisibleOverlay();
    if (kept_.isNull() || keptFor_ != k) {
        kept_ = QPixmap();
        kept_ = QPixmap::fromImage(std::move(DrawIoKairo(k).image));
        keptFor_ = k;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, kept_);
}

void IoKairo::hideEvent(QHideEvent* event) {
    kept_ = QPixmap();
    MdiForm::hideEvent(event);
}

void IoKairo::DisShow() {
    Sim().IoKairoOpen = VbFalse;
    hideForm();
}

void IoKairo::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    Sim().IoKairoOpen = VbFalse;
    unloaded_ = true;
    dispose();
}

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

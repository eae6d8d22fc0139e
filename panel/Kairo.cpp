#include <QPointer>

#include "IoKairo.h"
#include "MemoKairo.h"
#include "SimGlobals.h"

namespace ovr {

namespace {
QPointer<MemoKairo> g_memo;
QPointer<IoKairo> g_io;
}  // namespace

MemoKairo::MemoKairo(QWidget* parent) : MdiForm(parent) {
    setCaption(QStringLiteral("MemoKairo"));
    setOuterSize(OuterWidth, OuterHeight);
    setFixedBorder(true);
}

void MemoKairo::DisShow() {
    hideForm();
    Sim().MemoKairoOpen = VbFalse;
}

void MemoKairo::onUserClose(Integer& Cancel) {
    Cancel = 0;
    DisShow();
}

MemoKairo& MemoKairoForm() {
    if (!g_memo) g_memo = new MemoKairo;
    return *g_memo;
}

void MemoKairo_DisShow() { MemoKairoForm().DisShow(); }

IoKairo::IoKairo(QWidget* parent) : MdiForm(parent) {
    setCaption(QStringLiteral("IoKairo"));
    setOuterSize(OuterWidth, OuterHeight);
    setFixedBorder(true);
}

void IoKairo::DisShow() {
    hideForm();
    Sim().IoKairoOpen = VbFalse;
}

void IoKairo::onUserClose(Integer& Cancel) {
    Cancel = 0;
    DisShow();
}

IoKairo& IoKairoForm() {
    if (!g_io) g_io = new IoKairo;
    return *g_io;
}

void IoKairo_DisShow() { IoKairoForm().DisShow(); }

}  // namespace ovr

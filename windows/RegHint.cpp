/*
 * Keeps the program's single register summary window, created by RegHintForm on first use and
 * tracked in g_form. The displayed tab belongs to the pane, while the remembered page is in
 * Sim().HintTab, so callers set both.
 */
#include "RegHint.h"

#include "SimGlobals.h"

namespace ovr {

namespace {
QPointer<RegHint> g_form;
}

RegHint::RegHint(QWidget* parent) : MdiForm(parent) {
    setCaption(QStringLiteral(" Register Hint"));
    // A fixed single border without minimise or maximise box.
    setFixedBorder(true);
    pane_ = new RegHintPane(*this, this);
    pane_->move(0, 0);
    setFocusProxy(pane_->SelReg());
    // The tab control fills the client area of the 570 x 570 window.
    setClientSize(pane_->width(), pane_->height());
}

void RegHint::setTab(int t) { pane_->SelReg()->setTab(t); }

int RegHint::tab() const { return pane_->SelReg()->Tab(); }

std::int16_t RegHint::HintTab() const { return Sim().HintTab; }

void RegHint::SetHintTab(std::int16_t page) { Sim().HintTab = page; }

void RegHint::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    Sim().RegHintSWColor = 0xC0FFFF;
    BaseBoard_MainSwArea_Paint();
    hideForm();
    Sim().RegHintOpen = VbFalse;
}

void RegHint::onUserClose(Integer& Cancel) {
    Form_Unload(Cancel);
    // Forgets the window before disposing of it, so that the next RegHintForm call builds a new
    // one.
    if (g_form == this) g_form = nullptr;
    dispose();
}

RegHint& RegHintForm() {
    if (!g_form) g_form = new RegHint;
    return *g_form;
}

bool RegHintLoaded() { return !g_form.isNull(); }

}  // namespace ovr

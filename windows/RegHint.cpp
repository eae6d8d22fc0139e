#include "RegHint.h"

#include "SimGlobals.h"

namespace ovr {

namespace {
QPointer<RegHint> g_form;
}

RegHint::RegHint(QWidget* parent) : RegHintWindow(parent) {}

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
    if (g_form == this) g_form = nullptr;
    dispose();
}

RegHint& RegHintForm() {
    if (!g_form) g_form = new RegHint;
    return *g_form;
}

bool RegHintLoaded() { return !g_form.isNull(); }

}  // namespace ovr

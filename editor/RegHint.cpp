#include "RegHint.h"

#include <QPointer>

#include "OvbBase.h"
#include "OvbPciBoard.h"

namespace ovb {

namespace {
QPointer<RegHint> g_form;
}

RegHint::RegHint(QWidget* parent) : RegHintWindow(parent) {}

std::int16_t RegHint::HintTab() const { return Ovb().HintTab; }

void RegHint::SetHintTab(std::int16_t page) { Ovb().HintTab = page; }

void RegHint::Form_Unload() {
    Ovb().RegHintSWColor = 0xC0FFFF;
    OvbBase_MainSwArea_Paint();
    hideForm();
}

void RegHint::onUserClose(ovr::Integer& Cancel) {
    Cancel = 0;
    Form_Unload();
}

RegHint& RegHintForm() {
    if (!g_form) g_form = new RegHint;
    return *g_form;
}

bool RegHintLoaded() { return !g_form.isNull(); }

}  // namespace ovb

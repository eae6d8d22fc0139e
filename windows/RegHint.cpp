#include "RegHint.h"

#include "SimGlobals.h"

namespace ovr {

RegHint::RegHint(QWidget* parent) : MdiForm(parent) { setClientSize(504, 393); }

void RegHint::setTab(int t) {
    if (t == tab_) return;
    tab_ = t;
    Sim().HintTab = static_cast<Integer>(t);
}

void RegHint::Form_Unload(Integer& Cancel) {
    Cancel = 0;
    hideForm();
    Sim().RegHintOpen = VbFalse;
    Sim().RegHintSWColor = 0xC0FFFF;
    BaseBoard_MainSwArea_Paint();
}

RegHint& RegHintForm() {
    static QPointer<RegHint> form;
    if (!form) form = new RegHint;
    return *form;
}

}  // namespace ovr

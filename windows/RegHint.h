// The register summary ("Register Hint"): one window, 18 pages of register
// pictures. Placeholder: keeps the page and the open flag.
#pragma once

#include "MdiForm.h"

namespace ovr {

class RegHint : public MdiForm {
    Q_OBJECT
public:
    explicit RegHint(QWidget* parent = nullptr);
    // SelReg's Tab: setting it to another page raises the page handler,
    // which copies it into HintTab.
    void setTab(int t);
    int tab() const { return tab_; }
    void Form_Unload(Integer& Cancel);

protected:
    void onUserClose(Integer& Cancel) override { Form_Unload(Cancel); }

private:
    int tab_ = 0;
};

// The program's one register summary, created on first use.
RegHint& RegHintForm();

}  // namespace ovr

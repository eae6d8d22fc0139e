// The register summary ("Register Hint"): one window with 18 pages of
// register pictures. The pages, the tab control and the page handling are
// the shared RegHintPane; the window and its close handler are the
// simulator's own.
#pragma once

#include "MdiForm.h"
#include "RegHintPane.h"

namespace ovr {

class RegHint : public MdiForm, public RegHintHost {
    Q_OBJECT
public:
    // The load handler: sizes the window, the tab control and the picture
    // area; shows nothing.
    explicit RegHint(QWidget* parent = nullptr);

    // SelReg's Tab: setting it to another page raises the page handler,
    // which copies it into HintTab and shows its picture.
    void setTab(int t);
    int tab() const;
    // The close handler: the frame's switch back to its closed colour, the
    // switch bar repainted, the window hidden, RegHintOpen cleared.
    void Form_Unload(Integer& Cancel);

    RegHintPane* pane() const { return pane_; }

    // Where this program keeps the page.
    std::int16_t HintTab() const override;
    void SetHintTab(std::int16_t page) override;

protected:
    // The close box: Form_Unload, then the window is unloaded; the next
    // touch loads it again.
    void onUserClose(Integer& Cancel) override;

private:
    RegHintPane* pane_;
};

// The program's one register summary, loaded on first touch.
RegHint& RegHintForm();
// True while a summary is loaded (touching nothing).
bool RegHintLoaded();

}  // namespace ovr

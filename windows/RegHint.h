// The register summary ("Register Hint"): one window with 18 pages of
// register pictures. The window, its pages, the tab control and the page
// handling are shared (RegHintWindow); where the page is kept and the close
// handler are the simulator's own.
#pragma once

#include "RegHintWindow.h"
#include "Zrt57.h"

namespace ovr {

class RegHint : public RegHintWindow {
    Q_OBJECT
public:
    explicit RegHint(QWidget* parent = nullptr);

    // The close handler: the frame's switch back to its closed colour, the
    // switch bar repainted, the window hidden, RegHintOpen cleared.
    void Form_Unload(Integer& Cancel);

    // Where this program keeps the page.
    std::int16_t HintTab() const override;
    void SetHintTab(std::int16_t page) override;

protected:
    // The close box: Form_Unload, then the window is unloaded; the next
    // touch loads it again.
    void onUserClose(Integer& Cancel) override;
};

// The program's one register summary, loaded on first touch.
RegHint& RegHintForm();
// True while a summary is loaded (touching nothing).
bool RegHintLoaded();

}  // namespace ovr

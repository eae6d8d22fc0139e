// The editor's register summary: the shared window, with the page kept in
// the editor's HintTab and the editor's own close handler.
#pragma once

#include "OvbTypes.h"
#include "RegHintWindow.h"

namespace ovb {

class RegHint : public ovr::RegHintWindow {
    Q_OBJECT
public:
    explicit RegHint(QWidget* parent = nullptr);

    std::int16_t HintTab() const override;
    void SetHintTab(std::int16_t page) override;

    // The close handler: the frame's switch back to C0FFFFH, the tool bar
    // repainted, the summary hidden (it stays loaded).
    void Form_Unload();

protected:
    void onUserClose(ovr::Integer& Cancel) override;
};

// The program's one summary, loaded at its first touch.
RegHint& RegHintForm();
bool RegHintLoaded();

}  // namespace ovb

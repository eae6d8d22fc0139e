// The IO-mode connection diagram: how the IO station's pins are wired, from
// the IO switches. Placeholder until the diagram is drawn: a 761 x 892 px
// child window.
#pragma once

#include "MdiForm.h"
#include "Zrt57.h"

namespace ovr {

class IoKairo : public MdiForm {
    Q_OBJECT
public:
    explicit IoKairo(QWidget* parent = nullptr);

    static constexpr int OuterWidth = 761;
    static constexpr int OuterHeight = 892;

    // Hides the diagram and clears IoKairoOpen.
    void DisShow();
    // Draws the diagram from the IO switches.
    void Kairo_Redraw() {}

protected:
    void onUserClose(Integer& Cancel) override;
};

IoKairo& IoKairoForm();
void IoKairo_DisShow();

}  // namespace ovr

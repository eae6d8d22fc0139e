// The memory-mode connection diagram: how a station's host CPU is wired to
// the chip, for the bus width and byte order in KairoSel. Placeholder until
// the diagram is drawn: a 761 x 892 px child window.
#pragma once

#include "MdiForm.h"
#include "Zrt57.h"

namespace ovr {

class MemoKairo : public MdiForm {
    Q_OBJECT
public:
    explicit MemoKairo(QWidget* parent = nullptr);

    static constexpr int OuterWidth = 761;
    static constexpr int OuterHeight = 892;

    // The diagram shown: the CPU bus width code, plus 4 for a big-endian CPU.
    Integer KairoSel = 0;

    // Hides the diagram and clears MemoKairoOpen.
    void DisShow();
    // Draws the diagram for KairoSel.
    void Kairo_Redraw() {}

protected:
    void onUserClose(Integer& Cancel) override;
};

MemoKairo& MemoKairoForm();
void MemoKairo_DisShow();

}  // namespace ovr

// The memory-mode connection diagram "MEM モード 接続図": how a station's
// chip is wired for the host CPU bus chosen on the panel. One of five
// pictures fills the window, chosen by KairoSel; the window holds no
// simulation state.
#pragma once

#include "KairoPictures.h"
#include "KairoWindow.h"

namespace ovr {

class MemoKairo : public KairoWindow {
    Q_OBJECT
public:
    // The load step: its client area holds the whole picture (757 x 865 px;
    // about 761 x 892 px with the border and title bar). Its open flag is
    // MemoKairoOpen.
    explicit MemoKairo(QWidget* parent = nullptr);

    static constexpr int ClientWidth = 757;
    static constexpr int ClientHeight = 865;

    // The picture to show: the CPU bus width code, plus 4 for a big-endian
    // CPU (0 MK8LP, 1 MK16LP, 4 MK8BP, 5 MK16BP, anything else MK32). One
    // value for the program, so that setting it builds no window.
    static inline Integer KairoSel = 0;

    // The picture Form_Paint shows.
    MemKairoPic VisibleImage() const { return MemKairoPicFor(KairoSel); }

protected:
    int pictureKey() const override { return static_cast<int>(VisibleImage()); }
    QImage drawPicture(int key) const override;
};

// The diagram window, loaded on first use (hidden).
MemoKairo& MemoKairoForm();
void MemoKairo_DisShow();

}  // namespace ovr

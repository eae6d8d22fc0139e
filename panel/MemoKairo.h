// The memory-mode connection diagram "MEM モード 接続図": how a station's
// chip is wired for the host CPU bus chosen on the panel. One of five
// pictures fills the window, chosen by KairoSel; the window holds no
// simulation state.
#pragma once

#include <QPixmap>

#include "KairoPictures.h"
#include "MdiForm.h"
#include "Zrt57.h"

namespace ovr {

class MemoKairo : public MdiForm {
    Q_OBJECT
public:
    // The load step: caption, fixed single border without minimise or
    // maximise box; its client area holds the whole picture
    // (757 x 865 px; about 761 x 892 px with the border and title bar).
    explicit MemoKairo(QWidget* parent = nullptr);

    static constexpr int ClientWidth = 757;
    static constexpr int ClientHeight = 865;

    // The picture to show: the CPU bus width code, plus 4 for a big-endian
    // CPU (0 MK8LP, 1 MK16LP, 4 MK8BP, 5 MK16BP, anything else MK32). One
    // value for the program, so that setting it builds no window.
    static inline Integer KairoSel = 0;

    // Shows the picture for KairoSel (the paint handler draws from it).
    void Form_Paint();
    MemKairoPic VisibleImage() const { return MemKairoPicFor(KairoSel); }

    // Hides the diagram and clears MemoKairoOpen.
    void DisShow();
    // The close box: clears MemoKairoOpen; the window goes, and the next
    // use loads a new one.
    void Form_Unload(Integer& Cancel);
    bool isUnloaded() const { return unloaded_; }

    // The picture the window keeps: the one it shows, drawn at its first
    // paint after a switch, let go when the window is hidden (null then).
    const QPixmap& keptPicture() const { return kept_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void onUserClose(Integer& Cancel) override { Form_Unload(Cancel); }

private:
    bool unloaded_ = false;
    QPixmap kept_;
    MemKairoPic keptFor_{};
};

// The diagram window, loaded on first use (hidden).
MemoKairo& MemoKairoForm();
void MemoKairo_DisShow();

}  // namespace ovr

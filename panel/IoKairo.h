// The IO-mode connection diagram "IO モード 接続図": how the IO board's chip
// is wired, with the IO pins split into inputs and outputs by the IO
// switches. The background shows the pins with IOS 0 and IOSWAP off; for
// any other switch code k (IoInput byte 4, bits 0-3) overlay k covers its
// right-hand part at (391, 0).
#pragma once

#include "KairoPictures.h"
#include "MdiForm.h"
#include "Zrt57.h"

namespace ovr {

class IoKairo : public MdiForm {
    Q_OBJECT
public:
    // The load step: caption, fixed single border without minimise or
    // maximise box, outer size 761 x 892 px.
    explicit IoKairo(QWidget* parent = nullptr);

    static constexpr int OuterWidth = 761;
    static constexpr int OuterHeight = 892;

    // Shows the overlay for the IO board's present switch code (the paint
    // handler draws from it).
    void Form_Paint();
    // The overlay shown, 1..15, or 0 for the background alone.
    int VisibleOverlay() const;

    // Hides the diagram and clears IoKairoOpen.
    void DisShow();
    // The close box: clears IoKairoOpen; the window goes, and the next use
    // loads a new one.
    void Form_Unload(Integer& Cancel);
    bool isUnloaded() const { return unloaded_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void onUserClose(Integer& Cancel) override { Form_Unload(Cancel); }

private:
    bool unloaded_ = false;
};

// The diagram window, loaded on first use (hidden).
IoKairo& IoKairoForm();
void IoKairo_DisShow();

}  // namespace ovr

// The IO-mode connection diagram "IO モード 接続図": how the IO board's chip
// is wired, with the IO pins split into inputs and outputs by the IO
// switches. The background shows the pins with IOS 0 and IOSWAP off; for
// any other switch code k (IoInput byte 4, bits 0-3) overlay k covers its
// right-hand part at (391, 0).
#pragma once

#include "KairoPictures.h"
#include "KairoWindow.h"

namespace ovr {

class IoKairo : public KairoWindow {
    Q_OBJECT
public:
    // The load step: its client area holds the whole picture (756 x 865 px;
    // about 760 x 892 px with the border and title bar). Its open flag is
    // IoKairoOpen.
    explicit IoKairo(QWidget* parent = nullptr);

    static constexpr int ClientWidth = 756;
    static constexpr int ClientHeight = 865;

    // The overlay Form_Paint shows over the background for the IO board's
    // present switch code, 1..15, or 0 for the background alone.
    int VisibleOverlay() const;

protected:
    int pictureKey() const override { return VisibleOverlay(); }
    QImage drawPicture(int key) const override;
};

// The diagram window, loaded on first use (hidden).
IoKairo& IoKairoForm();
void IoKairo_DisShow();

}  // namespace ovr

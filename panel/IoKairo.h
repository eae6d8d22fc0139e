// The IO-mode connection diagram "IO モード 接続図": how the IO board's chip
// is wired, with the IO pins split into inputs and outputs by the IO
// switches. The background shows the pins with IOS 0 and IOSWAP off; for
// any other switch code k (IoInput byte 4, bits 0-3) overlay k covers its
// right-hand part at (391, 0).
#pragma once

#include <QPixmap>

#include "KairoPictures.h"
#include "MdiForm.h"
#include "Zrt57.h"

namespace ovr {

class IoKairo : public MdiForm {
    Q_OBJECT
public:
    // The load step: caption, fixed single border without minimise or
    // maximise box; its client area holds the whole picture
    // (756 x 865 px; about 760 x 892 px with the border and title bar).
    explicit IoKairo(QWidget* parent = nullptr);

    static constexpr int ClientWidth = 756;
    static constexpr int ClientHeight = 865;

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
    int keptFor_{};
};

// The diagram window, loaded on first use (hidden).
IoKairo& IoKairoForm();
void IoKairo_DisShow();

}  // namespace ovr

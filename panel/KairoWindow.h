// What the two connection-diagram windows have in common: a child window of
// the frame with a fixed single border and no minimise or maximise box,
// whose client area holds one whole picture, and an open flag of the
// simulator's that its DisShow and its close box clear.
//
// The window keeps only the picture it shows: drawn at the first paint after
// a switch, let go when the window hides.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include "MdiForm.h"
#include "Zrt57.h"

namespace ovr {

class KairoWindow : public MdiForm {
    Q_OBJECT
public:
    // Shows the picture for the present state (the paint handler draws it).
    void Form_Paint() { update(); }
    // Hides the diagram and clears its open flag.
    void DisShow();
    // The close box: clears the open flag; the window goes, and the next use
    // loads a new one.
    void Form_Unload(Integer& Cancel);
    bool isUnloaded() const { return unloaded_; }

    // The picture kept: the one shown, or null while the window is hidden.
    const QPixmap& keptPicture() const { return kept_; }

protected:
    // The load step; openFlag gives the simulator's flag of this diagram.
    KairoWindow(const QString& caption, int clientWidth, int clientHeight, Flag& (*openFlag)(), QWidget* parent);

    // Which picture the present state shows, and that picture drawn.
    virtual int pictureKey() const = 0;
    virtual QImage drawPicture(int key) const = 0;

    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void onUserClose(Integer& Cancel) override { Form_Unload(Cancel); }

private:
    Flag& (*openFlag_)();
    bool unloaded_ = false;
    QPixmap kept_;
    int keptFor_ = 0;
};

}  // namespace ovr

// What the 16-bit and the 64-bit register windows have in common: the binding
// to the station, the label cells and their batched repaint, the 3-second
// mark timer, the mouse handlers and the placing of the write dialog.
#pragma once

#include <QString>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "LabelCells.h"
#include "MdiForm.h"
#include "Zrt57.h"
#include "RegCapture.h"

namespace ovr {

class WriteDialog;

class RegWinBase : public MdiForm {
    Q_OBJECT
public:
    // The last accepted double-click: the byte and the register (row); read
    // by the write dialog.
    Integer RegSelX = 0;
    Integer RegSelY = 0;
    // The station the window shows, from the first Tag character.
    Integer RegStation = 1;

    // Setting the Tag binds the window to its station.
    void setTag(const QString& tag);
    QString Tag() const { return Tag_; }

    // ---- Handlers, as the toolkit raises them ----------------------------
    void Form_MouseUp(int Button, int Shift, float X, float Y) { click_.Form_MouseUp(Button, Shift, X, Y); }
    virtual void Form_MouseMove(int Button, int Shift, float X, float Y) = 0;
    virtual void Form_DblClick() = 0;
    virtual void Form_Unload(Integer& Cancel) = 0;

    // ---- What the window shows (tests) ------------------------------------
    const RegClick& click() const { return click_; }
    bool markTimerActive() const { return Timer1.isActive(); }
    std::uint32_t backColor() const { return backColor_; }

protected:
    // The title line is drawn at (titleLeft, 5).
    RegWinBase(int titleLeft, const char* titleText, QWidget* parent);

    void onUserClose(Integer& Cancel) override { Form_Unload(Cancel); }
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

    // Closes the window: switch back to its closed colour, open flag cleared.
    void unloadWindow(int switchKind, Flag& openFlag);
    // Places the write dialog below display row d of the window, or above it
    // (lifted by liftTwips more) near the bottom of the screen.
    void placeWriteDialog(WriteDialog& dlg, int d, int liftTwips) const;

    // Areas to repaint, gathered during a refresh and handed over at its end.
    void beginBatch() { batching_ = true; }
    void markDirty(const QRect& r);
    void flushDirty();

    static constexpr int CellW = 7;
    static constexpr int LineH = 13;
    static constexpr int HitTop = 26;  // hit rows start two pixels below the labels
    static constexpr int Twips = 15;

    QString Tag_;
    RegClick click_;
    LabelCells cells_;
    QTimer Timer1;
    std::uint32_t backColor_;

private:
    int titleLeft_;
    QString titleText_;
    bool batching_ = false;
    std::vector<QRect> dirty_;
    // Other windows cover this one entirely (as last looked at): no repaint
    // is asked for. Its labels keep their texts and colours all the same,
    // and any part that comes into view again is painted from them.
    bool covered_ = false;
    int flushes_ = 0;
};

}  // namespace ovr

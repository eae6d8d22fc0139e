// What the editor's 16-bit and 64-bit register windows share: a child window
// of the frame with a fixed border, its text on a grid of 105 x 195 twips
// (label cells drawn by the window itself, repainted in one batch per
// refresh), the mouse handlers in twips, the close that hands back the
// frame's switch, and the place of the write dialog below the pointed row.
#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

#include "LabelCells.h"
#include "MdiForm.h"
#include "OvbTypes.h"
#include "RegCapture.h"

class QWidget;

namespace ovb {

class OvbWWin;

class OvbRegWin : public ovr::MdiForm {
    Q_OBJECT
public:
    // ---- Handlers, as the toolkit raises them (X and Y in twips) -----------
    // The shared mouse-up handler: the position the double-click reads.
    void Form_MouseUp(int Button, int Shift, float X, float Y) { click_.Form_MouseUp(Button, Shift, X, Y); }
    virtual void Form_MouseMove(int Button, int Shift, float X, float Y) = 0;
    virtual void Form_DblClick() = 0;
    virtual void Form_Unload(Integer& Cancel) = 0;

    // ---- What the window shows (tests) --------------------------------------
    const ovr::RegClick& click() const { return click_; }
    const ovr::LabelCells& cells() const { return cells_; }
    // True when the pointer over that point (twips) is the double-click one.
    bool dblClickPointerAt(float X, float Y);

protected:
    // Client size in twips: the area the labels need, which the forms'
    // outer sizes could not hold under a title bar.
    OvbRegWin(const QString& caption, int clientWidthTw, int clientHeightTw, QWidget* parent);

    // Fixed text printed on the window, outside the labels.
    struct Printed {
        int xTw, yTw;
        QString text;
    };
    void clearPrinted();
    void print(int xTw, int yTw, const QString& text);

    // Labels at twip positions.
    int addLabel(int leftTw, int topTw, const QString& text);
    void setLabelText(int label, const QString& text);
    void setLabelColor(int label, std::uint32_t vbColor);

    // Areas to repaint are gathered between these and repainted at the end.
    void beginBatch() { batching_ = true; }
    void endBatch();

    // Closes the window: switch sw back to the window colour, the switch
    // bar repainted, openFlag cleared, hidden.
    void unloadWindow(int sw, Flag& openFlag);

    // Places the write dialog below display row `row` (blank rows counted),
    // or above it near the bottom of the screen.
    void placeDialog(OvbWWin& dlg, int row) const;

    void onUserClose(Integer& Cancel) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

    ovr::RegClick click_;
    ovr::LabelCells cells_;

private:
    void dirty(const QRect& r);
    std::vector<Printed> printed_;
    bool batching_ = false;
    QRect dirtyArea_;
};

}  // namespace ovb

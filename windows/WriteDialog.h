// The simulator's family of modal write dialogs (GM, 16-bit and 64-bit
// register) on the shared write-dialog skeleton: places in pixels, fonts by
// text height, the width kept per station in AccessWidth and offered as far
// as the station's host bus allows; each dialog supplies the target
// address, the digits it edits for a width, its address label and the
// opener whose selection it marks.
//
// The opener fills the protocol variables, places the dialog and calls
// showModal(); afterwards WriteGo says whether Write closed it, Wdata holds
// the edited digits and AccessWidth(MyIc) the width.
#pragma once

#include <QRect>
#include <QString>
#include <functional>

#include "WriteDialogBase.h"
#include "Zrt57.h"

namespace ovr {

// Geometry and the small differences of one dialog of the family (pixels).
struct WriteDialogLayout {
    const char* caption;
    int outerWidth, outerHeight;
    QRect label1; int label1Font;      // left, top, width, height as QRect
    QRect adrComment; int adrFont;
    QRect picture1;
    QRect cancelSw;
    QRect writeSw;
    int boxLeft[3];      // edit box left at 8, 16, 32 bit
    int legendX[3];      // legend x at 8, 16, 32 bit
    int clickThreshold;  // a click at or left of this x puts the cursor on digit 1
};

class WriteDialog : public WriteDialogBase {
    Q_OBJECT
public:
    // The station whose host writes (and whose AccessWidth the dialog uses).
    Integer MyIc = 1;

    // Tests: when set, showModal shows the dialog without a modal loop, runs
    // the hook (which clicks, types, closes) and hides the dialog.
    std::function<void()> ShowHook;

    // The process end of the GM dialog, the hide of the others.
    void System_End() override = 0;

protected:
    WriteDialog(const WriteDialogLayout& layout, QWidget* parent);

    // The station of MyIc, kept within 1..3 for the tables.
    int station() const;

    // ---- The family's differences -----------------------------------------
    // The target address before the width rounds it.
    virtual int targetAddress() const = 0;
    // Position in Wdata of the first digit edited at width w.
    virtual int editStartFor(int w) const = 0;
    // The cursor's starting digit at width w.
    virtual int editPosFor(int) const { return 1; }
    // The address label for address a at width w.
    virtual QString addressLabel(int a, int w) const = 0;

    int accessWidth() const override;
    void setAccessWidth(int width) override;
    Target targetFor(int w) override;
    bool widthAllowed(int i) const override;
    void runModal() override;
    // Every digit typed goes into Wdata at once.
    void Data_Redraw() override;
};

}  // namespace ovr

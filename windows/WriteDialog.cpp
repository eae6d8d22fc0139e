/*
 * Joins the register and GM write dialogs to the shared skeleton. The constructor turns a dialog's
 * layout into the geometry and look the base class takes; later, targetFor() asks the derived
 * dialog for address, digits and label at a given width. Access width and bus limits are read from
 * the simulator's tables under station(), so MyIc must be set before the dialog is shown.
 */
#include "WriteDialog.h"

#include "Fonts.h"
#include "HeightFont.h"
#include "SimGlobals.h"
#include "VbColor.h"

namespace ovr {

namespace {

constexpr std::uint32_t White = 0xFFFFFF;

WriteDialogGeometry Geometry(const WriteDialogLayout& l) {
    WriteDialogGeometry g{};
    g.unitsPerPx = 1;
    g.size = QSize(l.outerWidth, l.outerHeight);
    // The layout gives outer sizes, frame and title bar included.
    g.sizeIsClient = false;
    g.label1 = l.label1;
    g.adrComment = l.adrComment;
    g.frame1 = QRect(16, 48, 65, 49);
    g.optionTop[0] = 32;
    g.optionTop[1] = 16;
    g.optionTop[2] = 0;
    g.option = QSize(73, 13);
    g.boxTop = l.picture1.top();
    g.boxHeight = l.picture1.height();
    const int widths[3] = {26, 42, 74};
    for (int i = 0; i < 3; ++i) {
        g.boxLeft[i] = l.boxLeft[i];
        g.boxWidth[i] = widths[i];
        g.legendX[i] = l.legendX[i];
    }
    g.writeSw = l.writeSw;
    g.cancelSw = l.cancelSw;
    g.access = QPoint(16, 32);
    g.legendY = 64;
    g.digitLeft = 4;
    g.digitTop = 1;
    g.digitStep = 8;
    g.clickThreshold = l.clickThreshold;
    return g;
}

WriteDialogLook Look(const WriteDialogLayout& l) {
    WriteDialogLook k;
    k.caption = QString::fromUtf8(l.caption);
    k.label1Font = HeightFont(MsGothic, l.label1Font);
    k.adrFont = HeightFont(MsGothic, l.adrFont);
    k.optionFont = HeightFont(MsGothic, 13);
    k.editFont = HeightFont(MsGothic, 15);
    k.writeFont = HeightFont(MsGothic, 16, true);
    k.cancelFont = HeightFont(MsGothic, 16);
    k.accessFont = HeightFont(MsGothic, 13);
    k.legendFont = HeightFont(MsGothic, 12);
    k.editBack = White;
    k.editTip = QString::fromUtf8(" ０～９，A～Ｆ，→↑←↓，ＢＳ，ＤＥＬ ");
    k.backKeysMoveLeft = true;
    return k;
}

}  // namespace

WriteDialog::WriteDialog(const WriteDialogLayout& layout, QWidget* parent)
    : WriteDialogBase(Geometry(layout), Look(layout), parent) {}

// Any other MyIc falls back to station 1, so the table lookups stay in range.
int WriteDialog::station() const { return (MyIc >= 1 && MyIc <= 3) ? MyIc : 1; }

int WriteDialog::accessWidth() const { return Sim().net.AccessWidth[station()]; }

void WriteDialog::setAccessWidth(int width) { Sim().net.AccessWidth[station()] = static_cast<Byte>(width); }

WriteDialog::Target WriteDialog::targetFor(int w) {
    int a = targetAddress();
    // Rounds down to the access size, and the label shows the rounded address: 1237H becomes 1236H
    // at 16 bits and 1234H at 32.
    if (w == 1) a = a / 2 * 2;
    if (w == 2) a = a / 4 * 4;
    return {editStartFor(w), editPosFor(w), addressLabel(a, w)};
}

// Width 0 (8 bits) is open on every bus, 16 bits needs a nonzero bus code, and 32 bits needs bit 1
// of that code set.
bool WriteDialog::widthAllowed(int i) const {
    const Byte bus = Sim().net.CpuBusWidth[station()];
    if (i == 2) return (bus & 2) != 0;
    if (i == 1) return bus != 0;
    return true;
}

void WriteDialog::runModal() {
    if (ShowHook) {
        // show() returns at once, so the hook can drive the dialog from here, whereas exec()
        // blocks until the dialog closes.
        show();
        picture1()->setFocus(Qt::OtherFocusReason);
        ShowHook();
        return;
    }
    exec();
}

void WriteDialog::Data_Redraw() {
    // EditStart() counts from 1 and replace() from 0. Four digits edited from position 5 overwrite
    // indexes 4 to 7, leaving the rest of Wdata as it was.
    Wdata.replace(EditStart() - 1, edit().EditText.size(), edit().EditText);
    WriteDialogBase::Data_Redraw();
}

}  // namespace ovr

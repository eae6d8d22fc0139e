// The editor's three modal write dialogs (GM, 16-bit register, 64-bit
// register) on the shared write-dialog skeleton. Each dialog is one object
// for the whole run: Write and Cancel only hide it, and its access width
// (WriteAcc) stays for the next opening.
//
// The opener fills the public variables (Wdata, Waddress and the dialog's
// own ones), places the dialog and calls showModal(); when that returns it
// acts only when WriteGo is true, taking the value from Wdata and the width
// from WriteAcc. The dialog never touches the board.
//
// Geometry is given in twips (15 to the pixel); the sizes the forms give
// are client sizes, so every control fits inside.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include "OvbTypes.h"
#include "WriteDialogBase.h"

namespace ovb {


// What a write dialog needs of the window that opened it.
class OvbWWinOpener {
public:
    // The value the dialog picks its digits by: a GM window's GMPA, the
    // 16-bit register window's RegPointLo (-1: the low byte was
    // double-clicked), the 64-bit register window's RegSelX (byte 0-7).
    virtual int WWinPoint() const = 0;
    // Marks the write target of the dialog's present width red.
    virtual void Color_set() = 0;

protected:
    ~OvbWWinOpener() = default;
};

// The byte value of the two hexadecimal digits of text from index at
// (0-based); a character that is no digit counts as 0.
Byte OvbHexByteAt(const QString& text, int at);

// The GM and the 64-bit register dialogs edit the aligned dword that holds
// the target byte: eight digits, most significant first, so that byte b
// (0-3) of the dword is digits 7 - 2b and 8 - 2b.
//
// The first digit (1-based) of the target for the access width w (0 8-bit,
// 1 16-bit, any other value 32-bit) and the target's byte b within the
// dword.
int OvbDwordEditStart(int w, int b);
// After Write: writes from those eight digits the byte at board offset
// target (width 0), the aligned word that holds it (1) or the whole aligned
// dword (any other value).
void OvbDwordWriteBack(Integer target, const QString& wdata, Byte acc);

// Places and sizes of one dialog of the family, in twips.
struct OvbWWinLayout {
    const char* caption;
    int clientWidth, clientHeight;
    QRect label1, adrComment;
    double labelPoints;
    QRect writeSw, cancelSw;
    bool writeBold;
    int boxLeft[3], boxWidth[3];  // the edit box at 8, 16 and 32 bit
    int legendX[3];
};

class OvbWWin : public ovr::WriteDialogBase {
    Q_OBJECT
public:
    // ---- The write-dialog protocol (with Wdata and WriteGo) -----------------
    // The board offset of the target (a 64-bit register: its byte 0).
    Integer Waddress = 0;
    // The access width: 0 8-bit, 1 16-bit, any other value 32-bit. 0 at
    // start; changed only by the width buttons; kept across openings.
    Byte WriteAcc = 0;
    // The window that opened the dialog (an OvbWWinOpener): the dialog reads
    // its value x and has it mark the write target at a width change.
    QPointer<QWidget> Opener;

    // The dialog's outer top-left corner on the screen, in twips.
    void setTopLeftTwips(int topTw, int leftTw);
    // The same below a window's row; a top beyond the screen's height less
    // 2700 twips is lifted by the dialog's own height and liftTw more, so
    // that the dialog opens above the row.
    void placeBelowRow(double topTw, int leftTw, int liftTw);
    // The dialog's outer height in twips (the placing rule of the windows).
    int outerHeightTwips() const { return outerHeight() * TwipsPerPx; }

    const OvbWWinLayout& dialogLayout() const { return layout_; }

protected:
    OvbWWin(const OvbWWinLayout& layout, QWidget* parent);

    // The window that opened the dialog, or nullptr.
    OvbWWinOpener* opener() const { return dynamic_cast<OvbWWinOpener*>(Opener.data()); }
    // What a width w and the opener's value x choose.
    virtual Target targetAt(int w, int x) = 0;

    int accessWidth() const override { return WriteAcc; }
    void setAccessWidth(int width) override { WriteAcc = static_cast<Byte>(width); }
    Target targetFor(int w) override;
    void openerColorSet() override;
    void runModal() override;

private:
    const OvbWWinLayout layout_;
};

// The two register dialogs.
class OvbWWinRegister : public OvbWWin {
    Q_OBJECT
public:
    // The register's name as its window lists it, seven characters with a
    // leading blank (" SCR   ").
    QString CommentName;
    // The bit range that ends the address label (" 7-0", "47-40").
    QString LaneText;

    // Hides the dialog; nothing else.
    void System_End() override;

protected:
    using OvbWWin::OvbWWin;
};

}  // namespace ovb

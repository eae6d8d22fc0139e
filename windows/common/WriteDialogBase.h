// The skeleton of a modal write dialog, shared by the write dialogs of both
// programs: the caption-only frame, the address labels, the three width
// options, the edit box (its drawing, mouse, focus and blink), the Write and
// Cancel buttons, and the keys (every key reaches the dialog before its
// controls; Enter is Write unless Cancel has the focus, Escape and the
// desktop's close are Cancel).
//
// Each program gives its places and sizes in its own layout unit (pixels in
// the simulator, twips in the editor) with the number of units to a pixel,
// its fonts and colours, and supplies through the virtual procedures what
// differs: where its access width lives, the digits and address a width
// chooses, which widths the host allows, how the opener marks the target
// and how a modal showing runs.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

#include "FixedFrameDialog.h"
#include "WriteEdit.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ovr {

class WriteDialogBase;

// Places and sizes of one dialog, in the program's layout unit.
struct WriteDialogGeometry {
    int unitsPerPx;        // 1 for pixels, 15 for twips
    QSize size;            // the outer size, or the client size (below)
    bool sizeIsClient;
    QRect label1, adrComment;
    QRect frame1;          // the width options' frame
    int optionTop[3];      // 8, 16 and 32 bit, inside the frame
    QSize option;
    int boxTop, boxHeight;
    int boxLeft[3], boxWidth[3];  // the edit box at 8, 16 and 32 bit
    QRect writeSw, cancelSw;
    QPoint access;         // "Access"
    int legendY;
    int legendX[3];
    // The digits in the edit box: the first at (digitLeft, digitTop) inside
    // its border, one every digitStep; a press at or left of clickThreshold
    // puts the cursor on the first digit.
    int digitLeft, digitTop, digitStep, clickThreshold;
};

// Fonts, colours and the small differences of behaviour.
struct WriteDialogLook {
    QString caption;
    QFont label1Font, adrFont, optionFont, editFont, writeFont, cancelFont, accessFont, legendFont;
    std::uint32_t editBack;  // &HBBGGRR or a system colour
    QString editTip;
    // Backspace and Delete move the cursor left like the Left key.
    bool backKeysMoveLeft;
};

// The edit box (Picture1): draws the dialog's digits and hands its mouse
// presses and focus changes to the dialog.
class WriteEditBox : public QWidget {
    Q_OBJECT
public:
    WriteEditBox(WriteDialogBase& dialog, QWidget* parent);
    // The sunken border; the box's coordinates start inside it.
    static constexpr int Border = 2;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    WriteDialogBase& dialog_;
};

class WriteDialogBase : public FixedFrameDialog, protected WriteEditHost {
    Q_OBJECT
public:
    // ---- The write-dialog protocol -----------------------------------------
    // Eight hexadecimal digits, most significant first.
    QString Wdata = QStringLiteral("00000000");
    // True after Write; every other way out leaves it false.
    bool WriteGo = false;

    // Shows the dialog modally: WriteGo false, the edit box built from Wdata
    // and the width; returns when Write or Cancel has hidden it. A showing
    // that ends another way counts as Cancel.
    void showModal();

    // ---- Handlers -------------------------------------------------------------
    // Rebuilds the edit state, the edit box's place, the width options and
    // the address label from Wdata and the width: at opening and after a
    // width change only, never at a repaint, so the digits typed are the
    // digits written.
    void Form_Rebuild();
    // The width options AccSW(Index) (the user's choice only).
    void AccSW_Click(int Index);
    void WriteSW_Click();
    void CancelSw_Click();
    // Escape and the desktop's close request are Cancel.
    void reject() override;
    // Every key, before the focused control; KeyCode is cleared (swallowed).
    // Key codes as the desktop numbers them (48-57 digits, 96-105 keypad,
    // 65-70 A-F, 37-40 arrows, 8 Backspace, 46 Delete).
    void Form_KeyDown(int& KeyCode, int Shift);
    // A press in the edit box, X and Y in layout units inside its border.
    void Picture1_MouseDown(int Button, int Shift, float X, float Y);
    void Picture1_GotFocus() { edit_.Picture1_GotFocus(); }
    void Picture1_LostFocus() { edit_.Picture1_LostFocus(); }
    void Timer1_Timer();
    virtual void System_End() = 0;

    // ---- What the dialog shows ------------------------------------------------
    const WriteEdit& edit() const { return edit_; }
    int EditStart() const { return EditStart_; }
    bool BlinkOn() const { return BlinkOn_; }
    // The blink's last tick: 0 none since the box was redrawn, 1 the cursor
    // digit printed, 2 hidden.
    int blinkPhase() const { return blinkPhase_; }
    bool cursorHidden() const { return blinkPhase_ == 2; }
    QString addressText() const;
    QString legendText() const;
    QLabel* label1() const { return label1_; }
    QLabel* adrComment() const { return adrComment_; }
    QWidget* frame1() const { return frame1_; }
    QRadioButton* option(int i) const { return accSw_[i]; }
    WriteEditBox* picture1() const { return picture1_; }
    QPushButton* writeButton() const { return writeSw_; }
    QPushButton* cancelButton() const { return cancelSw_; }
    const WriteDialogGeometry& geometry() const { return geom_; }
    // Times the edit state was rebuilt (tests).
    int rebuildCount() const { return rebuilds_; }

    // The desktop's key code of a key event (0 for keys the dialog ignores).
    static int VbKeyCode(const QKeyEvent& e);

protected:
    WriteDialogBase(const WriteDialogGeometry& geom, const WriteDialogLook& look, QWidget* parent);

    // Layout units to pixels, to the nearest pixel.
    int px(double units) const;
    // 0 8-bit, 1 16-bit, 2 32-bit (any other access width).
    int widthCode() const;

    // ---- What each dialog supplies ------------------------------------------
    // The access width as it is kept (0 8-bit, 1 16-bit, other 32-bit).
    virtual int accessWidth() const = 0;
    virtual void setAccessWidth(int width) = 0;
    // What width w chooses: the first digit of Wdata edited, the cursor's
    // first digit and the address label.
    struct Target {
        int editStart;
        int editPos;
        QString address;
    };
    virtual Target targetFor(int w) = 0;
    // Marks the write target of the present width in the opener's window.
    virtual void openerColorSet() = 0;
    // Whether the host allows width option i.
    virtual bool widthAllowed(int) const { return true; }
    // Runs the modal showing; returns when the dialog has hidden (or the
    // program's test hook is done with it).
    virtual void runModal() = 0;

    // Redraws the edit box; every move and digit comes through here.
    void Data_Redraw() override;
    void paintClient(QPainter& p) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class WriteEditBox;
    void paintEditBox(QPainter& p) const;
    bool handleKey(QKeyEvent* e);
    QRect pxRect(const QRect& units) const;

    const WriteDialogGeometry geom_;
    const WriteDialogLook look_;
    WriteEdit edit_;
    int EditStart_ = 1;
    bool BlinkOn_ = false;
    int blinkPhase_ = 0;
    int shownWidth_ = 0;  // the width the edit box was last built for
    int rebuilds_ = 0;

    QLabel* label1_ = nullptr;
    QLabel* adrComment_ = nullptr;
    QWidget* frame1_ = nullptr;
    QRadioButton* accSw_[3] = {};
    WriteEditBox* picture1_ = nullptr;
    QPushButton* writeSw_ = nullptr;
    QPushButton* cancelSw_ = nullptr;
};

// Upper-case hexadecimal without leading zeros.
QString HexUpper(int value);

}  // namespace ovr

// The family of modal write dialogs (GM, 16-bit and 64-bit register): one
// layout, one protocol and one edit box; each dialog supplies the target
// address, the digits it edits for a width, its address label and the
// opener whose selection it marks.
//
// The opener fills the protocol variables, places the dialog and calls
// showModal(); afterwards WriteGo says whether Write closed it, Wdata holds
// the edited digits and AccessWidth(MyIc) the width.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <functional>

#include "FixedFrameDialog.h"
#include "WriteEdit.h"
#include "Zrt57.h"

namespace ovr {

class WriteDialog;

// The edit box (Picture1): draws the digits and passes its mouse and focus
// events to the dialog.
class WriteEditBox : public QWidget {
    Q_OBJECT
public:
    explicit WriteEditBox(WriteDialog& dialog, QWidget* parent);
    static constexpr int Border = 2;  // the sunken border; drawing starts inside it

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    WriteDialog& dialog_;
};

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

class WriteDialog : public FixedFrameDialog, protected WriteEditHost {
    Q_OBJECT
public:
    // The write-dialog protocol shared by the family.
    QString Wdata = "00000000";
    bool WriteGo = false;
    Integer MyIc = 1;

    // Shows the dialog modally; returns when it has closed. WriteGo is true
    // only when Write closed it.
    void showModal();
    // Tests: when set, showModal shows the dialog without a modal loop, runs
    // the hook (which clicks, types, closes) and hides the dialog.
    std::function<void()> ShowHook;

    // ---- Handlers, as the toolkit raises them ----------------------------
    // Rebuilds the dialog from the protocol variables and AccessWidth: run
    // when the dialog is shown and after every width change.
    void Form_Refresh();
    // A click on option AccSW(Index) (the user's choice only).
    void AccSW_Click(int Index);
    void WriteSW_Click();
    void CancelSw_Click();
    // Escape and the window's close: the same as Cancel.
    void reject() override;
    // Every key of the dialog, before the focused control (key codes as the
    // desktop numbers them: 48-57 digits, 65-70 A-F, 96-105 keypad, 37-40
    // arrows, 8 Backspace, 46 Delete); KeyCode is cleared (swallowed).
    void Form_KeyDown(int& KeyCode, int Shift);
    // A press in the edit box, X and Y in pixels inside its border.
    void Picture1_MouseDown(int Button, int Shift, float X, float Y);
    void Picture1_GotFocus() { edit_.Picture1_GotFocus(); }
    void Picture1_LostFocus() { edit_.Picture1_LostFocus(); }
    void Timer1_Timer();
    // The process end of the GM dialog, the hide of the others.
    virtual void System_End() = 0;

    // ---- What the dialog shows (tests and the edit box) ------------------
    const WriteEdit& edit() const { return edit_; }
    int EditStart() const { return editStart_; }
    bool EditBlink() const { return editBlink_; }
    // True while the blink has hidden the digit under the cursor.
    bool cursorHidden() const { return cursorHidden_; }
    QString addressText() const { return adrComment_->text(); }
    QString legendText() const;
    QRadioButton* option(int i) const { return accSw_[i]; }
    WriteEditBox* picture1() const { return picture1_; }
    QPushButton* writeButton() const { return writeSw_; }
    QPushButton* cancelButton() const { return cancelSw_; }
    const WriteDialogLayout& dialogLayout() const { return geom_; }

    // Desktop key code of a key event (0 for keys the dialog knows nothing of).
    static int VbKeyCode(const QKeyEvent& e);

protected:
    WriteDialog(const WriteDialogLayout& geom, QWidget* parent);

    // The station of MyIc, kept within 1..3 for the tables.
    int station() const;
    // The width code: 0 8-bit, 1 16-bit, 2 32-bit (AccessWidth "other").
    int widthCode() const;

    // ---- The family's differences -----------------------------------------
    // The target address before the width rounds it.
    virtual int targetAddress() const = 0;
    // Position in Wdata of the first digit edited at width w.
    virtual int editStartFor(int w) const = 0;
    // The cursor's starting digit at width w.
    virtual int editPosFor(int) const { return 1; }
    // The address label for address a at width w.
    virtual QString addressLabel(int a, int w) const = 0;
    // Marks the new target in the opener's window.
    virtual void openerColorSet() = 0;

    void Data_Redraw() override;
    void paintClient(QPainter& p) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* e) override;

    friend class WriteEditBox;
    void paintEditBox(QPainter& p) const;

private:
    const WriteDialogLayout geom_;
    WriteEdit edit_;
    int editStart_ = 1;
    bool editBlink_ = false;
    bool cursorHidden_ = false;
    int width_ = 0;   // the width code the dialog was last built for
    QFont legendFont_;

    QLabel* label1_;
    QLabel* adrComment_;
    QWidget* frame1_;
    QRadioButton* accSw_[3];
    WriteEditBox* picture1_;
    QPushButton* writeSw_;
    QPushButton* cancelSw_;
};

// Hexadecimal of a, upper case, no leading zeros.
QString HexUpper(int a);

}  // namespace ovr

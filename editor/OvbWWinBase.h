// The editor's three modal write dialogs (GM, 16-bit register, 64-bit
// register) share one layout, one edit box and one set of keys; this is
// their common part. Each dialog is one object for the whole run: Write and
// Cancel only hide it, and its access width stays for the next opening.
//
// The opener fills the public variables (Wdata, Waddress and the dialog's
// own ones), places the dialog and calls showModal(); when that returns it
// acts only when WriteGo is true, taking the value from Wdata and the width
// from WriteAcc. The dialog never touches the board.
//
// Geometry is given in twips (15 to the pixel); the sizes the forms give
// are client sizes, so every control fits inside.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>

#include "OvbTypes.h"
#include "WriteEdit.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace ovb {

class OvbWWin;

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

// The edit box (Picture1): draws the digits and hands its mouse presses and
// focus changes to the dialog.
class OvbWWinEditBox : public QWidget {
    Q_OBJECT
public:
    explicit OvbWWinEditBox(OvbWWin& dialog, QWidget* parent);
    // The sunken border; the box's coordinates start inside it.
    static constexpr int BorderPx = 2;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    OvbWWin& dialog_;
};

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

class OvbWWin : public QDialog, protected ovr::WriteEditHost {
    Q_OBJECT
public:
    // ---- The write-dialog protocol ----------------------------------------
    // Eight hexadecimal digits, most significant first; changed only by Write.
    QString Wdata = QStringLiteral("00000000");
    // The board offset of the target (a 64-bit register: its byte 0).
    Integer Waddress = 0;
    // The access width: 0 8-bit, 1 16-bit, any other value 32-bit. 0 at
    // start; changed only by the width buttons; kept across openings.
    Byte WriteAcc = 0;
    // True after Write, false after Cancel, Escape or a close.
    bool WriteGo = false;
    // The window that opened the dialog (an OvbWWinOpener): the dialog reads
    // its value x and has it mark the write target at a width change.
    QPointer<QWidget> Opener;

    // Shows the dialog modally: WriteGo false, the edit box built from
    // Wdata and the width; returns when Write or Cancel has hidden it.
    void showModal();
    // The dialog's outer top-left corner on the screen, in twips.
    void setTopLeftTwips(int topTw, int leftTw);
    // The dialog's outer height in twips (the placing rule of the GM window).
    int outerHeightTwips() const;

    // ---- Handlers -------------------------------------------------------------
    // Rebuilds the edit state, the edit box's place, the width buttons and
    // the address label from Wdata, the width and the opener: at opening
    // and after a width change only, never at a repaint, so the digits
    // typed are the digits written.
    void Form_Rebuild();
    // The width buttons AccSW(Index) (the user's choice).
    void AccSW_Click(int Index);
    void WriteSW_Click();
    void CancelSw_Click();
    // Escape and the desktop's close request are Cancel.
    void reject() override;
    // Every key, before the focused control; KeyCode is cleared (swallowed).
    // Key codes as the desktop numbers them (48-57 digits, 96-105 keypad,
    // 65-70 A-F, 37-40 arrows).
    void Form_KeyDown(int& KeyCode, int Shift);
    // A press in the edit box, X and Y in twips inside its border.
    void Picture1_MouseDown(int Button, int Shift, float X, float Y);
    void Picture1_GotFocus() { edit_.Picture1_GotFocus(); }
    void Picture1_LostFocus() { edit_.Picture1_LostFocus(); }
    void Timer1_Timer();
    virtual void System_End() = 0;

    // ---- What the dialog shows ------------------------------------------------
    const ovr::WriteEdit& edit() const { return edit_; }
    int EditStart() const { return EditStart_; }
    bool BlinkOn() const { return BlinkOn_; }
    // The blink's last tick: 0 none since the box was redrawn, 1 the cursor
    // digit printed, 2 hidden.
    int blinkPhase() const { return blinkPhase_; }
    QString addressText() const;
    QString legendText() const;
    QLabel* label1() const { return label1_; }
    QLabel* adrComment() const { return adrComment_; }
    QWidget* frame1() const { return frame1_; }
    QRadioButton* option(int i) const { return accSw_[i]; }
    OvbWWinEditBox* picture1() const { return picture1_; }
    QPushButton* writeButton() const { return writeSw_; }
    QPushButton* cancelButton() const { return cancelSw_; }
    const OvbWWinLayout& dialogLayout() const { return geom_; }
    // Times the edit state was rebuilt (tests).
    int rebuildCount() const { return rebuilds_; }

    // The desktop's key code of a key event (0 for keys the dialog ignores).
    static int VbKeyCode(const QKeyEvent& e);

protected:
    OvbWWin(const OvbWWinLayout& geom, QWidget* parent);

    // 0 8-bit, 1 16-bit, 2 32-bit.
    int widthCode() const { return WriteAcc == 0 ? 0 : WriteAcc == 1 ? 1 : 2; }
    // The window that opened the dialog, or nullptr.
    OvbWWinOpener* opener() const { return dynamic_cast<OvbWWinOpener*>(Opener.data()); }
    // What a width w and the opener's value x choose: the first digit of
    // Wdata edited, the cursor's first digit and the address label.
    struct Target {
        int editStart;
        int editPos;
        QString address;
    };
    virtual Target targetFor(int w, int x) = 0;

    void Data_Redraw() override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class OvbWWinEditBox;
    void paintEditBox(QPainter& p) const;
    bool handleKey(QKeyEvent* e);

    const OvbWWinLayout geom_;
    ovr::WriteEdit edit_;
    int EditStart_ = 1;
    bool BlinkOn_ = false;
    int blinkPhase_ = 0;
    int shownWidth_ = 0;  // the width the edit box was last built for
    int rebuilds_ = 0;

    QLabel* label1_ = nullptr;
    QLabel* adrComment_ = nullptr;
    QWidget* frame1_ = nullptr;
    QRadioButton* accSw_[3] = {};
    OvbWWinEditBox* picture1_ = nullptr;
    QPushButton* writeSw_ = nullptr;
    QPushButton* cancelSw_ = nullptr;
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

// Upper-case hexadecimal without leading zeros.
QString OvbHexUpper(int value);

}  // namespace ovb

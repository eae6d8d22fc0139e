// A child window of the frame: the form's client widget inside its own
// QMdiSubWindow. Positions and sizes are in pixels, relative to the frame's
// client area; "outer" sizes include the window's border and title bar.
//
// Closing from the window's close box does not destroy anything: the form's
// Form_Unload handler (onUserClose) decides; the default hides the window.
//
// Each program names the multiple-document area of its frame once
// (setAreaSource); a form joins that area when it is first shown.
#pragma once

#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <cstdint>

class QMdiArea;

namespace ovr {

// The forms' 16-bit Integer (the same type the core names so).
using Integer = std::int16_t;

class MdiForm : public QWidget {
    Q_OBJECT
public:
    explicit MdiForm(QWidget* parent = nullptr);
    ~MdiForm() override;

    QMdiSubWindow* subWindow() const { return sub_; }
    // The outer top-left corner of the frame window that holds this form, on
    // the screen in pixels; (0, 0) while it stands in no frame.
    QPoint frameOuterTopLeft() const;

    void setCaption(const QString& caption);
    // Client area size in pixels; the outer size follows.
    void setClientSize(int width, int height);
    // Outer size in pixels; the client area follows.
    void setOuterSize(int width, int height);
    int outerWidth() const;
    int outerHeight() const;
    // Border and title bar around the client area.
    int frameWidthX() const;   // left + right
    int frameHeightY() const;  // title bar + top + bottom
    void setTopLeft(int top, int left);
    int formTop() const;
    int formLeft() const;
    // The window's fixed single border: no resizing, no minimise or maximise
    // button (the close box stays).
    void setFixedBorder(bool fixed);
    // A minimise button beside the close box (for a window with a fixed
    // border whose design has one).
    void setMinimiseButton(bool on);

    void showForm();
    // Hides the window. When it was the active one, the window that lay just
    // below it becomes active; the others keep their stacking order.
    void hideForm();
    // Brings the window to the front with the focus, restoring it first when
    // it is minimised.
    void focusForm();
    bool isFormShown() const;
    // Deletes the window (its sub-window and itself) later.
    void dispose();

    // Where the program's frame keeps its multiple-document area (none: the
    // windows stay apart, as in window tests).
    static void setAreaSource(QMdiArea* (*source)());

protected:
    // The user closed the window; Cancel set to true keeps it open.
    virtual void onUserClose(Integer& Cancel);

private:
    void passActivationOn();
    // Leaves in the system menu only Move, Close and, for a window with a
    // minimise button, Minimise and Restore.
    void trimSystemMenu();

    friend class MdiFormSubWindow;

    QPointer<QMdiSubWindow> sub_;
    bool subGoing_ = false;  // the sub-window is being destroyed, and the form with it
    // The system menu's commands as the sub-window made them, in order.
    QList<QAction*> systemActions_;
};

}  // namespace ovr

// A top-level dialog with a fixed single border and a title bar that carries
// its caption and only the buttons the window is given: by default none (no
// control box), or a close box, a minimise button and the window's icon. The
// border and the title bar are the dialog's own drawing, in the style of the
// frame's child windows, so the dialog looks and behaves the same under every
// window manager (one that decorates windows by itself may add buttons the
// window must not have), and its outer size and its place on the screen are
// known before it is first shown.
//
// The dialog's controls go on client(), whose origin is the top-left corner
// of the client area. The title bar moves the dialog when dragged, unless it
// is fixed in place. The close box closes the window as the window manager's
// close would (a close event; QDialog takes it as reject()); the minimise
// button minimises it.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStyle>

class QPainter;
class QStyleOptionTitleBar;

namespace ovr {

class FixedFrameDialog : public QDialog {
    Q_OBJECT
public:
    // The fixed single border on each side and the title bar, in pixels.
    static constexpr int Border = 3;
    static constexpr int TitleHeight = 19;
    // A title-bar button: its side and its distance from the bar's edges and
    // from its neighbour, in pixels.
    static constexpr int ButtonSide = TitleHeight - 4;
    static constexpr int ButtonMargin = 2;

    explicit FixedFrameDialog(QWidget* parent = nullptr);

    // The client area: the dialog's controls are its children.
    QWidget* client() const { return client_; }

    void setCaption(const QString& caption);
    QString caption() const { return windowTitle(); }

    // The client area's size; the outer size follows.
    void setClientSize(int width, int height);
    // The outer size, border and title bar included; the client area follows.
    void setOuterSize(int width, int height);
    int outerWidth() const { return width(); }
    int outerHeight() const { return height(); }

    // Places the outer top-left corner at (left, top) in screen pixels.
    void placeAt(int topPx, int leftPx) { move(leftPx, topPx); }

    // The title bar's rectangle, in the dialog's coordinates.
    QRect titleBarRect() const;

    // The title bar's buttons and icon; none by default.
    void setCloseBox(bool on);
    bool hasCloseBox() const { return closeBox_; }
    void setMinimiseButton(bool on);
    bool hasMinimiseButton() const { return minimiseButton_; }
    void setTitleIcon(bool on);
    bool hasTitleIcon() const { return titleIcon_; }
    // Whether dragging the title bar moves the dialog (it does by default).
    void setMovable(bool on) { movable_ = on; }
    bool isMovable() const { return movable_; }

    // Where a title-bar button lies, in the dialog's coordinates; empty for a
    // button the dialog does not have.
    QRect closeBoxRect() const;
    QRect minimiseButtonRect() const;

    void setVisible(bool visible) override;

protected:
    // Draws the client area's own picture (under its controls).
    virtual void paintClient(QPainter&) {}
    // Has paintClient draw the client area's picture again, once what it
    // draws has changed. The client area paints its own background, so the
    // dialog's own update() does not reach into it: what it printed before
    // would stay wherever no control changed.
    void updateClient() { client_->update(); }

    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    class ClientArea;
    friend class ClientArea;
    QStyleOptionTitleBar titleBarOption() const;
    void paintButton(QPainter& p, QStyle::SubControl button, const QRect& r, bool active) const;
    QStyle::SubControl buttonAt(const QPoint& pos) const;
    void setHovered(QStyle::SubControl button);
    QWidget* client_;
    // A title-bar drag: the pointer on the screen and the window's outer
    // top-left corner when it began.
    bool dragging_ = false;
    QPoint dragStart_;
    QPoint dragOrigin_;
    bool closeBox_ = false;
    bool minimiseButton_ = false;
    bool titleIcon_ = false;
    bool movable_ = true;
    bool shownBefore_ = false;
    // The button under the pointer, and the one the left button went down on.
    QStyle::SubControl hovered_ = QStyle::SC_None;
    QStyle::SubControl pressed_ = QStyle::SC_None;
};

}  // namespace ovr

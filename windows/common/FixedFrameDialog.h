// A top-level dialog with a fixed single border and a title bar that carries
// its caption and nothing else: no control box, no minimise, maximise or
// close button. The border and the title bar are the dialog's own drawing,
// in the style of the frame's child windows, so the dialog looks and behaves
// the same under every window manager (one that decorates dialogs by itself
// may not leave out the buttons), and its outer size and its place on the
// screen are known before it is first shown.
//
// The dialog's controls go on client(), whose origin is the top-left corner
// of the client area. The title bar moves the dialog when dragged.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

class QPainter;

namespace ovr {

class FixedFrameDialog : public QDialog {
    Q_OBJECT
public:
    // The fixed single border on each side and the title bar, in pixels.
    static constexpr int Border = 3;
    static constexpr int TitleHeight = 19;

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

protected:
    // Draws the client area's own picture (under its controls).
    virtual void paintClient(QPainter&) {}

    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    class ClientArea;
    friend class ClientArea;
    QWidget* client_;
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace ovr

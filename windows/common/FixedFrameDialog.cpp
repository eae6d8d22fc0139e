#include "FixedFrameDialog.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionTitleBar>
#include <QWindow>

namespace ovr {

class FixedFrameDialog::ClientArea : public QWidget {
public:
    explicit ClientArea(FixedFrameDialog& dialog) : QWidget(&dialog), dialog_(dialog) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        dialog_.paintClient(p);
    }

private:
    FixedFrameDialog& dialog_;
};

FixedFrameDialog::FixedFrameDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), client_(new ClientArea(*this)) {
    client_->move(Border, Border + TitleHeight);
}

void FixedFrameDialog::setCaption(const QString& caption) {
    setWindowTitle(caption);
    update(titleBarRect());
}

void FixedFrameDialog::setClientSize(int width, int height) {
    client_->setFixedSize(width, height);
    setFixedSize(width + 2 * Border, height + TitleHeight + 2 * Border);
}

void FixedFrameDialog::setOuterSize(int width, int height) {
    setClientSize(width - 2 * Border, height - TitleHeight - 2 * Border);
}

QRect FixedFrameDialog::titleBarRect() const { return QRect(Border, Border, width() - 2 * Border, TitleHeight); }

void FixedFrameDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The border, drawn as the style draws a child window's frame.
    p.fillRect(rect(), palette().color(QPalette::Window));
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = Border;
    frame.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_FrameWindow, &frame, &p, this);

    // The title bar: the caption only.
    QStyleOptionTitleBar title;
    title.initFrom(this);
    title.rect = titleBarRect();
    title.text = windowTitle();
    title.titleBarFlags = Qt::Window | Qt::WindowTitleHint;
    title.subControls = QStyle::SC_TitleBarLabel;
    title.activeSubControls = QStyle::SC_None;
    // Active and inactive as the child windows' title bars show it, in their
    // font.
    const bool active = isActiveWindow();
    title.titleBarState = active ? int(QStyle::State_Active) : 0;
    if (active) title.state |= QStyle::State_Active;
    else title.state &= ~QStyle::State_Active;
    title.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
    p.setFont(QApplication::font("QMdiSubWindowTitleBar"));
    style()->drawComplexControl(QStyle::CC_TitleBar, &title, &p, this);
}

void FixedFrameDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange || e->type() == QEvent::WindowTitleChange) update(titleBarRect());
    QDialog::changeEvent(e);
}

void FixedFrameDialog::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !titleBarRect().contains(e->position().toPoint())) {
        QDialog::mousePressEvent(e);
        return;
    }
    // The window system moves the window where it can; otherwise the drag
    // moves it here.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    dragging_ = true;
    dragOffset_ = e->globalPosition().toPoint() - pos();
}

void FixedFrameDialog::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_) move(e->globalPosition().toPoint() - dragOffset_);
    else QDialog::mouseMoveEvent(e);
}

void FixedFrameDialog::mouseReleaseEvent(QMouseEvent* e) {
    if (dragging_ && e->button() == Qt::LeftButton) dragging_ = false;
    else QDialog::mouseReleaseEvent(e);
}

}  // namespace ovr

// The read-lock notice: a yellow modal box with four lines of explanation
// and an OK button, drawn once when it loads. The GM window shows it when a
// read lock of its CPU window begins; OK hides it.
//
// It is shown once per lock: the GM window records the lock before it shows
// the notice, and a showing asked for while the notice is up returns at
// once, so the poll that keeps running under it never stacks a second one.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QStringList>

class QPushButton;

namespace ovb {

class OvbRlockComment : public QDialog {
    Q_OBJECT
public:
    explicit OvbRlockComment(QWidget* parent = nullptr);

    QPushButton* OKSW = nullptr;

    // The client area in twips: the OK button's bottom edge (2295) would not
    // fit inside a frame of that outer size.
    static constexpr int WidthTw = 8340;
    static constexpr int HeightTw = 2580;

    static const QStringList& Lines();
    const QPixmap& drawing() const { return drawing_; }
    int drawCount() const { return drawCount_; }
    int showCount() const { return showCount_; }

    // Top and left on the screen, in twips.
    void setTopLeftTwips(int topTw, int leftTw);
    void OKSW_Click();
    void System_End();
    // Shows the notice modally; returns when OK hides it, or at once when
    // it is already up.
    void showModal();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override {}

private:
    QPixmap drawing_;
    int drawCount_ = 0;
    int showCount_ = 0;
};

// The program's one notice, loaded at its first use.
OvbRlockComment& OvbRlockCommentForm();
// Places the notice (top, left in twips) and shows it modally.
void OvbRlockComment_Show(int topTw, int leftTw);
// Hides the notice when it exists.
void OvbRlockComment_System_End();

}  // namespace ovb

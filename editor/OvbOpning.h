// The editor's splash: title, version, purpose and the legend of the four
// mouse pointers, drawn once when it loads and kept. It closes itself after
// its timer's interval (3 s as loaded, 5 s once the version switch has set
// it) or at a click.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QTimer>

namespace ovb {

class OvbOpning : public QDialog {
    Q_OBJECT
public:
    // The load: size, place, the drawing, and the timer on.
    explicit OvbOpning(QWidget* parent = nullptr);

    QTimer Timer1;

    static constexpr int HeightTw = 5040;
    static constexpr int ImageLeftTw[4] = {480, 480, 5040, 5040};
    static constexpr int ImageTopTw[4] = {3480, 4200, 3480, 4200};
    static constexpr int ImageSizeTw = 480;
    int WidthTw = 0;

    const QPixmap& drawing() const { return drawing_; }
    int drawCount() const { return drawCount_; }

    // The timer's tick (shared with the simulator's splash): timer off,
    // hidden, which ends the modal showing.
    void Timer1_Timer();
    // Shows the splash modally; returns when it hides.
    void showModal();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override {}

private:
    void Form_Load();
    QPixmap drawing_;
    int drawCount_ = 0;
};

// The program's one splash, loaded (and drawn) at its first use.
OvbOpning& OvbOpningForm();

}  // namespace ovb

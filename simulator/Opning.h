// The splash window: title, purpose, version, the legend of the four mouse
// pointers and a warning box. Drawn once, at its creation; closes itself
// after its timer's interval (4 s) or at a click.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QTimer>

namespace ovr {

class Opning : public QDialog {
    Q_OBJECT
public:
    explicit Opning(QWidget* parent = nullptr);

    QTimer Timer1;

    // Tests: showModal draws nothing new and returns at once, as if the
    // timer had run out.
    static bool CloseAtOnce;

    // Layout in twips, as the load computed it.
    static constexpr int HeightTwips = 6810;
    static constexpr int ImageLeft = 360;
    static constexpr int ImageTop[4] = {3960, 4560, 5160, 5760};
    static constexpr int ImageSize = 480;
    static constexpr int P2Height = 2295;
    int WidthTwips = 0;
    int P2Left = 0;
    int P2Top = 0;
    int P2Width = 0;

    // The drawing made at load (what paint shows).
    const QPixmap& drawing() const { return drawing_; }
    int drawCount() const { return drawCount_; }
    int showCount() const { return showCount_; }

    // Timer tick and click: the timer off, the window hidden.
    void Timer1_Timer();
    void System_End();
    // Shows the window modally; returns when it hides.
    void showModal();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void reject() override {}

private:
    void Form_Load();
    QPixmap drawing_;
    int drawCount_ = 0;
    int showCount_ = 0;
};

// The program's one splash, created (and drawn) on first use.
Opning& OpningForm();
// Hides the splash when it exists.
void Opning_System_End();

}  // namespace ovr

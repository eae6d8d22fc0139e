// The two small modal notices every window uses: the one-second pointer
// notice (JustMsg) and the read-lock notice (RlockComment).
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>

#include "ReadLockNotice.h"

class QPushButton;

namespace ovr {

// Text of the next pointer notice.
extern QString JustMsgText;

// The notice protocol: stores text in JustMsgText, beeps, takes the pointer
// position and shows JustMsg modally until it closes (one second or a click).
void JustMsg_Notice(const QString& text);

// The read-lock notice, shown modally with its top-left corner at the given
// screen position in twips; returns when OK is clicked.
void RlockComment_Show(int topTwips, int leftTwips);

// Tests: when set, the notices call these instead of showing anything (the
// pointer notice still stores its text and beeps).
extern std::function<void(const QString&)> JustMsgTestHook;
extern std::function<void()> RlockCommentTestHook;

// The pointer notice: a yellow one-line pop-up whose bottom edge lies 7 px
// above the pointer, centred on it. It sizes and places itself from
// JustMsgText, MX and MY whenever it is shown, and hides itself after one
// second or at a click.
class JustMsg : public QDialog {
    Q_OBJECT
public:
    explicit JustMsg(QWidget* parent = nullptr);

    // The pointer position in screen twips. MY is kept in a full int, so any
    // screen position fits.
    double MX = 0;
    int MY = 0;

    QTimer Timer1;

    // Where the notice goes for the present JustMsgText, MX and MY: its outer
    // rectangle in screen pixels, its outer width in twips, and the print
    // position of the text in the client area (inside the one-pixel border).
    struct Placement {
        QRect outer;
        int widthTwips = 0;
        QPoint textPos;
    };
    Placement placement() const;

    // The height of the client area (375 twips) and the border line.
    static constexpr int ClientHeight = 25;
    static constexpr int Border = 1;

    void System_End();
    void Timer1_Timer();
    // Shows the notice modally; returns when it hides.
    void showModal();

    // What the last showing printed.
    QString printedText() const { return text_; }
    QPoint printedPos() const { return textPos_; }

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void reject() override;

private:
    QString text_;
    QPoint textPos_;
};

// The program's one pointer notice, created on first use.
JustMsg& JustMsgForm();
// Hides the pointer notice when it exists.
void JustMsg_System_End();

// The read-lock notice: three sentences on six lines, its width from the
// first, its fonts from the frame's FontSizes; shown at a screen position in
// twips.
class RlockComment : public ReadLockNotice {
    Q_OBJECT
public:
    explicit RlockComment(QWidget* parent = nullptr);

    static constexpr int OuterHeight = 150;

    // Outer width in pixels (the measured first line).
    int outerWidthPx() const { return outerWidth(); }
    // The six lines printed at load, top to bottom.
    static const QStringList& Lines();

    void setTopLeftTwips(int topTwips, int leftTwips);
};

RlockComment& RlockCommentForm();
// Hides the read-lock notice when it exists.
void RlockComment_System_End();

}  // namespace ovr

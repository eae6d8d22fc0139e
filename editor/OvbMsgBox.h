// The editor's own message box: one or two lines under the caller's caption,
// with Yes/No or a single OK, sized to the longer line and centred on the
// screen. Callers set MsgCaption, MsgText1 and MsgText2 (empty for one line)
// and read MsgAnswer afterwards.
//
// The box has no close box, and neither Escape nor any other close request
// ends it: a showing ends only through one of its buttons, so MsgAnswer
// always holds the answer to the question just asked.
#pragma once

#include <QString>

#include "FixedFrameDialog.h"

class QPushButton;

namespace ovb {

class OvbMsgBox : public ovr::FixedFrameDialog {
    Q_OBJECT
public:
    explicit OvbMsgBox(QWidget* parent = nullptr);

    QPushButton* Yes = nullptr;
    QPushButton* No = nullptr;
    QPushButton* OkSw = nullptr;

    // Lays the box out for the present texts, then shows it modally.
    void MsgDisp();
    void MsgDispOK();

    void Yes_Click();
    void No_Click();
    void OkSw_Click();

    // The outer size and the buttons' top as the last showing laid them out,
    // in twips.
    int widthTw() const { return widthTw_; }
    int heightTw() const { return heightTw_; }
    int buttonTopTw() const { return buttonTopTw_; }

    static constexpr int ButtonWidthTw = 1455;
    static constexpr int ButtonHeightTw = 735;

protected:
    void paintClient(QPainter& p) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override {}

private:
    void Layout(bool okBox);
    int widthTw_ = 0;
    int heightTw_ = 0;
    int buttonTopTw_ = 0;
};

// The program's one message box, created at its first showing.
OvbMsgBox& OvbMsgBoxForm();
void OvbMsgBox_MsgDisp();
void OvbMsgBox_MsgDispOK();

// Sets the three texts and asks a Yes/No question; true for Yes.
bool OvbMsgBox_Ask(const QString& caption, const QString& text1, const QString& text2 = QString());

}  // namespace ovb

// The editor's read-lock notice: four lines of explanation in a yellow box
// of fixed size, on the shared read-lock notice. The GM window shows it when
// a read lock of its CPU window begins; OK hides it.
//
// It is shown once per lock: the GM window records the lock before it shows
// the notice, and a showing asked for while the notice is up returns at
// once, so the poll that keeps running under it never stacks a second one.
#pragma once

#include <QStringList>

#include "ReadLockNotice.h"

namespace ovb {

class OvbRlockComment : public ovr::ReadLockNotice {
    Q_OBJECT
public:
    explicit OvbRlockComment(QWidget* parent = nullptr);

    // The client area in twips: the OK button's bottom edge (2295) would not
    // fit inside a frame of that outer size.
    static constexpr int WidthTw = 8340;
    static constexpr int HeightTw = 2580;

    static const QStringList& Lines();
    int drawCount() const { return printCount(); }
    int showCount() const { return showCount_; }

    // Top and left on the screen, in twips.
    void setTopLeftTwips(int topTw, int leftTw);

protected:
    void runModal() override;

private:
    int showCount_ = 0;
};

// The program's one notice, loaded at its first use.
OvbRlockComment& OvbRlockCommentForm();
// Places the notice (top, left in twips) and shows it modally.
void OvbRlockComment_Show(int topTw, int leftTw);
// Hides the notice when it exists.
void OvbRlockComment_System_End();

}  // namespace ovb

// The read-lock notice of both programs: a fixed yellow dialog with a few
// lines of explanation and an OK button, captioned
// "　　ＷＩＮＤＯＷ－ＬＯＣＫ　Ａｔｔｅｎｔｉｏｎ" in a title bar without
// control box, minimise or maximise button. Its lines are printed once, when
// it is made, into a drawing it keeps; afterwards it is only hidden and
// shown again. OK hides it, which ends its modal showing; Escape and the
// desktop's close do nothing.
//
// Each program gives its lines, fonts, text colour, size and button place
// (in pixels) and runs the modal showing its own way.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <cstdint>

#include "FixedFrameDialog.h"

class QPushButton;

namespace ovr {

struct ReadLockNoticeLook {
    QStringList lines;
    QFont font;    // the notice's, which the lines take
    QFont okFont;
    std::uint32_t textColor;
    QSize size;    // pixels: the outer size, or the client size (below)
    bool sizeIsClient;
    QRect ok;      // the OK button in the client area
};

class ReadLockNotice : public FixedFrameDialog {
    Q_OBJECT
public:
    QPushButton* OKSW = nullptr;

    // The drawing the paint shows, and how often it was printed (once).
    const QPixmap& drawing() const { return drawing_; }
    int printCount() const { return printCount_; }

    // OK: hides the notice.
    void OKSW_Click();
    // Hides the notice; a hidden one stays hidden.
    void System_End();
    // Shows the notice modally; returns when OK hides it, or at once when
    // it is up already.
    void showModal();

protected:
    ReadLockNotice(const ReadLockNoticeLook& look, QWidget* parent);

    // Runs the modal showing; returns when the notice has hidden (or the
    // program's test hook is done with it).
    virtual void runModal() { exec(); }

    void paintClient(QPainter& p) override;
    // Escape is no way out.
    void reject() override {}

private:
    QPixmap drawing_;
    int printCount_ = 0;
};

}  // namespace ovr

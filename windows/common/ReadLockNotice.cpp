#include "ReadLockNotice.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>

#include "NoticeHandlers.h"
#include "VbColor.h"

namespace ovr {

ReadLockNotice::ReadLockNotice(const ReadLockNoticeLook& look, QWidget* parent) : FixedFrameDialog(parent) {
    setModal(true);
    setCaption(QString::fromUtf8("　　ＷＩＮＤＯＷ－ＬＯＣＫ　Ａｔｔｅｎｔｉｏｎ"));
    OKSW = new QPushButton(QStringLiteral("OK"), client());
    OKSW->setFont(look.okFont);
    OKSW->setDefault(true);
    connect(OKSW, &QPushButton::clicked, this, &ReadLockNotice::OKSW_Click);
    setFont(look.font);
    if (look.sizeIsClient) setClientSize(look.size.width(), look.size.height());
    else setOuterSize(look.size.width(), look.size.height());
    OKSW->setGeometry(look.ok);

    // The lines, once, into the kept drawing.
    drawing_ = QPixmap(client()->size());
    drawing_.fill(VbColor(VbYellow));
    QPainter p(&drawing_);
    p.setFont(font());
    p.setPen(VbColor(look.textColor));
    const QFontMetrics fm(font(), &drawing_);
    int y = 0;
    for (const QString& line : look.lines) {
        p.drawText(QPoint(0, y + fm.ascent()), line);
        y += fm.height();
    }
    ++printCount_;
}

void ReadLockNotice::paintClient(QPainter& p) { p.drawPixmap(0, 0, drawing_); }

void ReadLockNotice::OKSW_Click() { RlockComment_OKSW_Click(*this); }

void ReadLockNotice::System_End() { RlockComment_System_End(this); }

void ReadLockNotice::showModal() {
    if (isVisible()) return;
    runModal();
}

}  // namespace ovr

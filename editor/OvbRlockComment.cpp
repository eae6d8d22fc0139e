#include "OvbRlockComment.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "Fonts.h"
#include "NoticeHandlers.h"
#include "OvbTypes.h"
#include "Platform.h"
#include "VbColor.h"

namespace ovb {

namespace {
QPointer<OvbRlockComment> g_notice;
}

const QStringList& OvbRlockComment::Lines() {
    static const QStringList lines = {
        QString(),
        QString::fromUtf8("　リードロックが機能しました｡（表示更新は、停止しています）"),
        QString(),
        QString::fromUtf8("　データ位置をダブルクリックすると､ＧＭを１回リードできます｡"),
        QString(),
        QString::fromUtf8("　ライトダイアログを[Cancel]で終わり、リードロック指定回数の"),
        QString::fromUtf8("　リードを行ってください。"),
    };
    return lines;
}

OvbRlockComment::OvbRlockComment(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setModal(true);
    setWindowTitle(QString::fromUtf8("　　ＷＩＮＤＯＷ－ＬＯＣＫ　Ａｔｔｅｎｔｉｏｎ"));
    setFont(ovr::VbFont(ovr::MsGothic, 11.25, true));
    setFixedSize(Px(WidthTw), Px(HeightTw));
    OKSW = new QPushButton(QStringLiteral("OK"), this);
    OKSW->setGeometry(Px(6240), Px(1800), Px(1815), Px(495));
    OKSW->setDefault(true);
    connect(OKSW, &QPushButton::clicked, this, &OvbRlockComment::OKSW_Click);

    // The load: the lines, once, into the kept drawing.
    drawing_ = QPixmap(width(), height());
    drawing_.fill(ovr::VbColor(ovr::VbYellow));
    QPainter p(&drawing_);
    p.setFont(font());
    p.setPen(ovr::VbColor(0x80000008));
    const QFontMetrics fm(font(), &drawing_);
    int y = 0;
    for (const QString& line : Lines()) {
        p.drawText(QPoint(0, y + fm.ascent()), line);
        y += fm.height();
    }
    ++drawCount_;
}

void OvbRlockComment::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, drawing_);
}

void OvbRlockComment::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void OvbRlockComment::closeEvent(QCloseEvent* e) { e->ignore(); }

void OvbRlockComment::setTopLeftTwips(int topTw, int leftTw) { move(Px(leftTw), Px(topTw)); }

void OvbRlockComment::OKSW_Click() { ovr::RlockComment_OKSW_Click(*this); }

void OvbRlockComment::System_End() { ovr::RlockComment_System_End(this); }

void OvbRlockComment::showModal() {
    if (isVisible()) return;
    ++showCount_;
    ShowModal(*this);
}

OvbRlockComment& OvbRlockCommentForm() {
    if (!g_notice) g_notice = new OvbRlockComment;
    return *g_notice;
}

void OvbRlockComment_Show(int topTw, int leftTw) {
    OvbRlockComment& notice = OvbRlockCommentForm();
    if (notice.isVisible()) return;  // already up: left where it is
    notice.setTopLeftTwips(topTw, leftTw);
    notice.showModal();
}

void OvbRlockComment_System_End() { ovr::RlockComment_System_End(g_notice.data()); }

}  // namespace ovb

#include "OvbRlockComment.h"

#include <QPointer>

#include "Fonts.h"
#include "NoticeHandlers.h"
#include "OvbTypes.h"
#include "Platform.h"
#include "VbColor.h"

namespace ovb {

namespace {

QPointer<OvbRlockComment> g_notice;

ovr::ReadLockNoticeLook NoticeLook() {
    ovr::ReadLockNoticeLook look;
    look.lines = OvbRlockComment::Lines();
    look.font = ovr::VbFont(ovr::MsGothic, 11.25, true);
    look.okFont = look.font;
    look.textColor = ovr::VbWindowText;
    look.size = QSize(Px(OvbRlockComment::WidthTw), Px(OvbRlockComment::HeightTw));
    look.sizeIsClient = true;
    look.ok = QRect(Px(6240), Px(1800), Px(1815), Px(495));
    return look;
}

}  // namespace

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

OvbRlockComment::OvbRlockComment(QWidget* parent) : ovr::ReadLockNotice(NoticeLook(), parent) {}

void OvbRlockComment::setTopLeftTwips(int topTw, int leftTw) { placeAt(Px(topTw), Px(leftTw)); }

void OvbRlockComment::runModal() {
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

#include "NoticeHandlers.h"

#include <QTimer>
#include <QWidget>

namespace ovr {

void Opning_Timer1_Timer(QWidget& splash, QTimer& timer) {
    timer.stop();
    splash.hide();
}

void RlockComment_OKSW_Click(QWidget& notice) { notice.hide(); }

void RlockComment_System_End(QWidget* notice) {
    if (notice) notice->hide();
}

}  // namespace ovr

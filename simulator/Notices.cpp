// Placeholder until the notice forms exist: the protocol without the window.
#include "Notices.h"

#include "Beep.h"

namespace ovr {

QString JustMsgText;
std::function<void(const QString&)> JustMsgTestHook;
std::function<void()> RlockCommentTestHook;

void JustMsg_Notice(const QString& text) {
    JustMsgText = text;
    Beep();
    if (JustMsgTestHook) JustMsgTestHook(text);
}

void RlockComment_Show(int, int) {
    if (RlockCommentTestHook) RlockCommentTestHook();
}

}  // namespace ovr

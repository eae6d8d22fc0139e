// The two small modal notices every window uses: the one-second pointer
// notice (JustMsg) and the read-lock notice (RlockComment).
#pragma once

#include <QString>
#include <functional>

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

}  // namespace ovr

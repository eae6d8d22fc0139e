// The beep: every beep of both programs goes through here, so tests can count.
#pragma once

namespace ovr {

void Beep();
int BeepCount();
void ResetBeepCount();

}  // namespace ovr

// The navigator (guided tour): the topic list window and the guide window.
// Placeholder until the navigator exists.
#pragma once

namespace ovr {

// Opens the topic list modally (reading the list file on first use).
void NaviListWindow_Form_Refresh();
void NaviListWindow_System_End();
void NaviWindow_System_End();

}  // namespace ovr

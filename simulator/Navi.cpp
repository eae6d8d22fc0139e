#include "Navi.h"

#include "SimGlobals.h"

namespace ovr {

void NaviListWindow_Form_Refresh() { Sim().NaviActive = VbFalse; }
void NaviListWindow_System_End() {}
void NaviWindow_System_End() {}

}  // namespace ovr

// The frame's child windows, as far as they exist.
#include "OvbChildWindows.h"

#include "Platform.h"

namespace ovb {

bool OvbChild_Available(ChildKind) { return false; }
ovr::MdiForm* OvbChild_Create(ChildKind) { return nullptr; }
ovr::MdiForm* OvbChild_Window(ChildKind) { return nullptr; }

void OvbChild_GM_Refresh(int) {}
void OvbChild_GmWinReColor(int) {}
void OvbChild_Reg16_Refresh() {}
void OvbChild_Reg64_Refresh() {}

void OvbChild_StopTimers() {}

void OvbWWinGM_System_End() { EndProgram(0); }

}  // namespace ovb

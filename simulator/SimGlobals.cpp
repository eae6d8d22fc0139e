/*
 * Holds the one shared state object, built on the first call of Sim(), and passes frame requests
 * on to whatever frame is installed there. Without a frame the ordinary requests do nothing, and
 * the two fatal ones throw FatalExit.
 */
#include "SimGlobals.h"

#include <memory>

#include "MdiForm.h"

namespace ovr {

namespace {
std::unique_ptr<SimState> g_sim;

QMdiArea* frameArea() { return Sim().mdi.data(); }

void initSwitchColours(SimState& s) {
    for (int n = 1; n <= 3; ++n)
        for (int k = 0; k < 7; ++k) s.WinSWColor[WinSwIndex(n, k)] = s.WinBackColor[n];
}
}  // namespace

SimState& Sim() {
    if (!g_sim) {
        g_sim = std::make_unique<SimState>();
        initSwitchColours(*g_sim);
        MdiForm::setAreaSource(frameArea);
    }
    return *g_sim;
}

// The old state is destroyed, so references taken from Sim() earlier dangle, and frame and mdi are
// null again.
void ResetSim() {
    g_sim = std::make_unique<SimState>();
    initSwitchColours(*g_sim);
    MdiForm::setAreaSource(frameArea);
}

void SetWinSwOpen(int station, int kind, bool open) {
    const std::uint32_t closed = Sim().WinBackColor[station];
    // For station 1, 0xF0FFFF - 0x303030 gives 0xC0CFCF. Each byte of a station colour must be at
    // least 0x30, or the subtraction borrows from the next one.
    Sim().WinSWColor[WinSwIndex(station, kind)] = open ? closed - 0x303030u : closed;
}

void BaseBoard_MainSwArea_Paint() {
    if (Sim().frame) Sim().frame->BaseBoard_MainSwArea_Paint();
}

void BaseBoard_TimeScale_Click(int index) {
    if (Sim().frame) Sim().frame->BaseBoard_TimeScale_Click(index);
}

void BaseBoard_System_ReStart() {
    if (Sim().frame) Sim().frame->BaseBoard_System_ReStart();
}

void BaseBoard_FERROR() {
    if (Sim().frame) Sim().frame->BaseBoard_FERROR();
    throw FatalExit{true, 0};
}

void BaseBoard_PRG_ERROR(int number) {
    if (Sim().frame) Sim().frame->BaseBoard_PRG_ERROR(number);
    throw FatalExit{false, number};
}

}  // namespace ovr

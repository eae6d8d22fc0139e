// Interrupt lines, read locks and DRFR timing.
#include "Network.h"

namespace ovr {

void Network::LSI_Interrupt_Update() {}
void Network::LSI_DRFR_Timing() {}
void Network::LSI_DRFR_Latch(int&) {}
void Network::LSI_Read_Lock_Release(int&) {}

}  // namespace ovr

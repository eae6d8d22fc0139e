// The tick: clock, cable, cycle phases, reception, IO station, bookkeeping.
#include "Network.h"

namespace ovr {

void Network::LSI_Step() {}
void Network::LSI_Frame_Send() {}
void Network::LSI_Bus_Propagate() {}
void Network::LSI_Station_Transmit() {}
void Network::LSI_Start_Phase() {}
void Network::LSI_Call_Phase() {}
void Network::LSI_Break_Phase() {}
void Network::LSI_Run_Transmit() {}
void Network::LSI_Own_Slot_Transmit() {}
void Network::LSI_New_FS_Check() {}
void Network::LSI_Ping_Check() {}
void Network::LSI_Frame_Receive() {}
void Network::LSI_IO_Run_Transmit() {}
void Network::LSI_IO_Frame_Receive() {}
void Network::LSI_IO_Cycle() {}
void Network::LSI_Group_Check(int) {}
void Network::LSI_Station_Cycle() {}
void Network::LSI_Cycle_Latch() {}

}  // namespace ovr

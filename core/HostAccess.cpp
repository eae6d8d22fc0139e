// The host CPU's register writes and GM access.
#include "Network.h"

namespace ovr {

void Network::LSI_Reg16_Write_Low(int, int, Byte) {}
void Network::LSI_Reg16_Write_High(int, int, Byte) {}
void Network::LSI_Reg16_Write(int, int, Byte, Byte) {}
void Network::LSI_GM_Write_Byte(int, int, int, Byte) {}
void Network::LSI_GM_Write_Word(int, int, int, Byte, Byte) {}
void Network::LSI_GM_Write_Long(int, int, int, Byte, Byte, Byte, Byte) {}
std::string Network::LSI_GM_Read_Long(int, int, int) { return "00000000"; }

}  // namespace ovr

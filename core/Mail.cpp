// Mail transfer between stations.
#include "Network.h"

namespace ovr {

void Network::LSI_Mail_Send_Start() {}
void Network::LSI_Mail_Send_Timeout() {}
void Network::LSI_Mail_Receive_Timeout() {}
void Network::LSI_Mail_Send_Abort() {}
void Network::LSI_Mail_Traffic_Note() {}
void Network::LSI_Mail_Rx_Store() {}
void Network::LSI_Mail_Dispatch() {}
void Network::LSI_Mail_Abort() {}

}  // namespace ovr

/*
 * Fills the registers of station 1 with patterned values, opens both register windows in turn,
 * changes one byte in each and saves their pictures under /tmp for viewing; it checks nothing.
 */
#include "regwin_fixture.h"
namespace ovr::test {
TEST_F(RegWinTest, Grab) {
    Sim().FontSizes[13] = 9.8f; Sim().FontSizes[12] = 9.0f; Sim().FontSizes[15] = 11.2f; Sim().FontSizes[16] = 12.0f;
    for (int k = 0; k < 25; ++k) { Sim().net.RegL(1,k) = static_cast<Byte>(k*7); Sim().net.RegH(1,k)= static_cast<Byte>(k*13); }
    for (int b = 0; b < 56; ++b) Sim().net.Chip[1].Reg64[b] = static_cast<Byte>(b * 37);
    Reg16_ORG* w = openReg16(1);
    w->showForm();
    QCoreApplication::processEvents();
    // The flip follows the first paint, so the refresh meets a value that differs from the one
    // already drawn.
    Sim().net.RegH(1, 3) ^= 0xFF; w->Reg16_Refresh();
    QCoreApplication::processEvents();
    w->subWindow()->grab().save("/tmp/reg16.png");
    Reg64_ORG* w6 = openReg64(1);
    w6->showForm();
    QCoreApplication::processEvents();
    Sim().net.Chip[1].Reg64[20] ^= 0xFF; w6->Reg64_Refresh();
    QCoreApplication::processEvents();
    w6->subWindow()->grab().save("/tmp/reg64.png");
}
}

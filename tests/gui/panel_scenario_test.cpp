// The panel and the network together: a cable pulled and plugged again,
// and the IO board's outputs driven from a station's own area.
#include "PanelFixture.h"
#include "StepHelpers.h"

using namespace ovr;
using namespace ovr::test;

namespace {

class Scenario : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        net().rng().setFixedSeed(99);
        ShowPanel();
        steps(net(), 600);
        for (int s = 1; s <= 4; ++s) ASSERT_EQ(net().RegH(s, Reg::SCR) & 0x0F, SCR::PhaseRun) << s;
    }
};

// Station 1's own area (SA 00H, OWN 4: GM 0..31).
void WriteStation1(Network& n, Byte salt) {
    for (int a = 0; a < 32; ++a) n.LSI_GM_Write_Byte(1, 0, a, static_cast<Byte>(a + salt));
}

bool OthersHoldStation1(const Network& n) {
    for (int s = 2; s <= 3; ++s)
        for (int a = 0; a < 32; ++a)
            if (n.Chip[s].GM[a] != n.Chip[1].GM[a]) return false;
    return true;
}

TEST_F(Scenario, UnpluggingConnector1FreezesStation1sAreaAndPluggingResumesIt) {
    Network& n = net();
    WriteStation1(n, 1);
    steps(n, 200);
    ASSERT_TRUE(OthersHoldStation1(n));
    DoubleClick(panel->Plug[1]);  // board 2's upper plug out: link 1-2 down
    EXPECT_EQ(n.JackPlugged[1], 0);
    EXPECT_EQ(panel->B_Rt[2]->picture(), &Picture(PicSet::BA_RT, 1));
    WriteStation1(n, 50);
    steps(n, 400);
    for (int s = 2; s <= 3; ++s) EXPECT_EQ(n.Chip[s].GM[5], 5 + 1) << s;  // the old value stays
    EXPECT_EQ(n.Chip[1].GM[5], 5 + 50);
    DoubleClick(panel->Moduler[2]);  // plugged again through its socket
    EXPECT_EQ(n.JackPlugged[1], -1);
    EXPECT_EQ(panel->B_Rt[2]->picture(), &Picture(PicSet::BA_RT, 0));
    steps(n, 600);
    EXPECT_TRUE(OthersHoldStation1(n));
}

TEST_F(Scenario, AllOutputsFollowADosaBlockOfStation1AndDohlPicksItsHalf) {
    Network& n = net();
    DoubleClick(panel->B4_IOS);
    Choose(panel->SelIOS, 7);
    DoubleClick(panel->B4_DOSA);
    Choose(panel->SelDOSA, 1);  // block 1: GM 8..15, inside station 1's area
    const Byte data[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    for (int i = 0; i < 8; ++i) n.LSI_GM_Write_Byte(1, 0, 8 + i, data[i]);
    steps(n, 200);
    EXPECT_EQ(n.LedDONA, -1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(n.PioOut[i], data[i]) << i;
    // The lamps show the bits: 11H on byte 0 lights pins 0 and 4.
    EXPECT_EQ(panel->PIO[0]->picture(), &Picture(PicSet::BA_PO, 1));
    EXPECT_EQ(panel->PIO[1]->picture(), &Picture(PicSet::BA_PO, 0));
    EXPECT_EQ(panel->PIO[4]->picture(), &Picture(PicSet::BA_PO, 1));
    Click(panel->B4_DOHL);
    steps(n, 200);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(n.PioOut[i], data[4 + i]) << i;
    // The IO station's send block carries the switches to the others: IOS 7
    // and DOSA 1 with DOHL in its own block (block 30H).
    EXPECT_EQ(n.Chip[2].GM[8 * 0x30 + 4] & 0x0F, 7);
    EXPECT_EQ(n.Chip[2].GM[8 * 0x30 + 5], 1 * 2 + 1);
}

TEST_F(Scenario, InputPinsReachTheOtherStationsGm) {
    Network& n = net();
    Click(panel->PIO[0]);
    Click(panel->PIO[31]);
    Click(panel->INV[2]);  // pins 8-11 inverted
    steps(n, 200);
    const Byte* io = &n.Chip[1].GM[8 * 0x30];
    EXPECT_EQ(io[0], 0x01);
    EXPECT_EQ(io[1], 0x0F);
    EXPECT_EQ(io[3], 0x80);
    EXPECT_EQ(io[6], 0x04);
}

}  // namespace

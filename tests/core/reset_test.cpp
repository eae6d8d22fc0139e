// Power-on preset, system reset and station reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "TestNetwork.h"

using namespace ovr;
using ovr::test::TestNetwork;

namespace {

// The flag fields use -1 for on and 0 for off. The four station addresses lie 0x10 apart, so areas
// of four blocks cannot overlap: station 1 owns 0x00 to 0x03 and station 2 starts at 0x10. Tests
// change single fields of this record before building their network.
DefSetBufT base() {
    DefSetBufT d;
    d.CableConect = -1;
    d.Memory00Clear = -1;
    d.AllStart = -1;
    d.SaSel[1] = 0x00; d.SaSel[2] = 0x10; d.SaSel[3] = 0x20; d.SaSel[4] = 0x30;
    d.OwnSel[1] = 4; d.OwnSel[2] = 4; d.OwnSel[3] = 4;
    d.GmBule[1] = -1;
    return d;
}

bool allZero(const Byte* p, int n) { return std::all_of(p, p + n, [](Byte b) { return b == 0; }); }

}  // namespace

// Every register is filled with 0xEE first, so a register the reset forgets shows up as 0xEE
// instead of passing by luck as 0.
TEST(StationReset, RegisterValuesMemoryStation) {
    DefSetBufT d = base();
    d.SaSel[2] = 0x12;
    d.OwnSel[2] = 3;
    d.BpsSel = 1;  // 6 Mbps: switch code 2
    // Building the network already applies the record's switches; the explicit reset further down
    // must produce the same values from a scribbled state.
    TestNetwork t(d);
    Network& n = *t;
    // Scribble over everything, then reset station 2 again.
    std::fill(std::begin(n.Chip[2].Reg16), std::end(n.Chip[2].Reg16), 0xEE);
    std::fill(std::begin(n.Chip[2].Reg64), std::end(n.Chip[2].Reg64), 0xEE);
    n.MailState[2] = 7;
    n.BusyDest0[2] = 127;
    n.LSI_Station_Reset(2);

    struct Want { int k; int value; };
    // BCR holds the own-block count in its high byte and, in its low byte, the speed code above
    // the six address bits: 3 blocks, code 2 and SA 0x12 give 0x0300 | 0x80 | 0x12 = 0x0392.
    const Want want[] = {
        {Reg::SCR, 0},     {Reg::BCR, 0x0300 | (2 * 64 + 0x12)}, {Reg::FSR, 63}, {Reg::NFSR, 0},
        {Reg::SSR, 0x30},  {Reg::INT0CR, 0}, {Reg::INT0SR, 0}, {Reg::INT1CR, 0}, {Reg::INT1SR, 0},
        {Reg::INT2CR, 0},  {Reg::INT2SR, 0}, {Reg::IT0CR, 0},  {Reg::IT1CR, 0},  {Reg::PWRCR, 0},
        {Reg::PWWCR, 0},   {Reg::SWRCR, 0},  {Reg::SWWCR, 0},  {Reg::MSCR, 0},   {Reg::MESR, 0},
        {Reg::MSLR, 0x1FFF}, {Reg::MSRR, 0}, {Reg::MR0CR, 0},  {Reg::MR1CR, 0},  {Reg::QCR, 0},
        {Reg::CCTR, 0},
    };
    for (const Want& w : want) EXPECT_EQ(n.Reg16Value(2, w.k), w.value) << Reg16Name[w.k];

    // RFR and LFR hold the own blocks 0x12..0x14, everything else is 0.
    Byte own[8] = {};
    // Block b is bit b % 8 of byte b / 8, so 0x12 to 0x14 (18 to 20) are bits 2 to 4 of byte 2.
    for (int b = 0x12; b <= 0x14; ++b) own[b / 8] |= LSI_Bit_Mask(b % 8);
    EXPECT_TRUE(std::equal(own, own + 8, n.Slot64(2, Slot::RFR)));
    EXPECT_TRUE(std::equal(own, own + 8, n.Slot64(2, Slot::LFR)));
    // The range covers eight slots of 8 bytes each, starting at LGR.
    EXPECT_TRUE(allZero(n.Slot64(2, Slot::LGR), 8 * 8));
    EXPECT_EQ(n.MailState[2], 0);
    EXPECT_EQ(n.BusyDest0[2], 0);  // 0, not the idle value 127
    EXPECT_EQ(n.RfrLfrUnlocked[2], VbTrue);
    EXPECT_EQ(n.DrfrUnlocked[2], VbTrue);
}

// Memory00Clear is off so that the memory starts with random contents; on cleared memory the
// comparison could not tell keeping from zeroing.
TEST(StationReset, KeepsMemoryAndLatchesSwitches) {
    DefSetBufT d = base();
    d.Memory00Clear = 0;
    TestNetwork t(d);
    Network& n = *t;
    const ChipMemory before = n.Chip[1];
    // Changed switches reach BCR and the own area only through a station reset.
    n.SaSwitch[1] = 0x05;
    n.OwnSwitch[1] = 0;  // one block
    n.BpsSwitch[1] = 1;
    n.LSI_Station_Reset(1);
    EXPECT_TRUE(std::equal(before.GM, before.GM + 512, n.Chip[1].GM));
    EXPECT_TRUE(std::equal(before.Mail, before.Mail + 768, n.Chip[1].Mail));
    EXPECT_EQ(n.RegL(1, Reg::BCR), 0x40 | 0x05);
    EXPECT_EQ(n.RegH(1, Reg::BCR), 0);
    // The end is exclusive: SA 5 with one block ends at 6.
    EXPECT_EQ(n.OwnAreaEnd[1], 6);
    EXPECT_EQ(n.RegH(1, Reg::SCR), 0);  // idle until the host starts it
}

// The order of the panel calls is part of the contract. The off calls go out whether or not the
// lamp was lit: only LCARE and MON are switched on here, yet MCARE and PING are called too.
TEST(StationReset, LampCallsInOrder) {
    TestNetwork t(base());
    Network& n = *t;
    n.LedLCARE[1] = n.LedMON[1] = VbTrue;
    t.panel.clear();
    n.LSI_Station_Reset(1);
    const std::vector<std::string> mem = {"INT_SET(1)", "LCARE_OFF(1)", "MCARE_OFF(1)", "PING_OFF(1)",
                                          "MON_OFF(1)", "PO_LED(1)"};
    EXPECT_EQ(t.panel.calls, mem);
    EXPECT_EQ(n.LedLCARE[1], 0);
    EXPECT_EQ(n.LedMON[1], 0);

    n.LedPING[4] = VbTrue;
    n.LedDONA = VbTrue;
    n.PioOut[0] = 0x55;
    n.ClrlSwitch = VbTrue;  // DONA off clears the low half again and redraws
    t.panel.clear();
    n.LSI_Station_Reset(4);
    // The first PIO_CHANGE belongs to the reset's own clearing of the outputs, the second to DONA
    // off with the low clear switch on.
    const std::vector<std::string> io = {"PIO_CHANGE", "DONA_OFF", "PIO_CHANGE", "MON_OFF(4)"};
    EXPECT_EQ(t.panel.calls, io);
    EXPECT_EQ(n.LedPING[4], VbTrue);  // the IO board's PING lamp is not touched
    EXPECT_EQ(n.LedDONA, 0);
    EXPECT_EQ(n.PioOut[0], 0);
}

TEST(StationReset, IoStationLatchesLfsAndOneBlock) {
    TestNetwork t(base());
    Network& n = *t;
    n.LfsSwitch = VbTrue;
    n.IoInput[4] = 0x01;
    n.LSI_Station_Reset(4);
    // The LFS switch lands in bit 7 of the input byte and the other bits stay: 0x01 becomes 0x81,
    // and a reset with the switch off brings back 0x01.
    EXPECT_EQ(n.IoInput[4], 0x81);
    EXPECT_EQ(n.RegH(4, Reg::BCR), 1);
    EXPECT_EQ(n.OwnAreaEnd[4], 0x31);
    n.LfsSwitch = VbFalse;
    n.LSI_Station_Reset(4);
    EXPECT_EQ(n.IoInput[4], 0x01);
}

// The state is checked straight after construction, which runs the system reset with the given
// record.
TEST(SystemReset, FromSeveralRecords) {
    struct Case {
        const char* name;
        std::int16_t cable, clear, start;
        Byte bps;
        bool clocked;
    };
    const Case cases[] = {
        {"shipped-like", -1, -1, -1, 0, true},
        {"unplugged, random memory, not started", 0, 0, 0, 1, true},
        {"external clock", -1, -1, -1, 3, false},
    };
    for (const Case& c : cases) {
        DefSetBufT d = base();
        d.CableConect = c.cable;
        d.Memory00Clear = c.clear;
        d.AllStart = c.start;
        d.BpsSel = c.bps;
        TestNetwork t(d);
        Network& n = *t;
        SCOPED_TRACE(c.name);
        for (int j = 0; j < 6; ++j) EXPECT_EQ(n.JackPlugged[j], c.cable ? VbTrue : VbFalse);
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(n.RegH(s, Reg::SCR), c.start ? SCR::START : 0);
            EXPECT_EQ(n.CpuBusWidth[s], 3);
            EXPECT_EQ(n.AccessWidth[s], 3);
            EXPECT_EQ(n.CpuBigEndian[s], 0);
            // The list index runs opposite to the speed code: index 0 gives code 3, index 1 gives
            // 2, and index 3, the external clock, gives 0.
            EXPECT_EQ(n.RegL(s, Reg::BCR) >> 6, 3 - c.bps);
            const bool zero = allZero(n.Chip[s].GM, 512) && allZero(n.Chip[s].Mail, 768);
            // With clearing off, 1280 random bytes per station are in practice never all zero.
            EXPECT_EQ(zero, c.clear != 0);
        }
        // AllStart does not reach the IO station, which comes out of the reset unstarted in every
        // case.
        EXPECT_EQ(n.RegH(4, Reg::SCR), 0);
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(n.ClockEnable[s], c.clocked ? VbTrue : VbFalse);
        EXPECT_EQ(n.ClockPhase, 0);
        EXPECT_EQ(n.GmOwnColorOn[1][0], VbTrue);
        EXPECT_EQ(n.GmOwnColorOn[1][1], VbTrue);
        EXPECT_EQ(n.GmOwnColorOn[2][0], VbFalse);
        EXPECT_EQ(n.DoSaSwitch, 0);
        EXPECT_EQ(n.RegL(4, Reg::BCR) & 0x3F, 0x30);
    }
}

TEST(SystemReset, RandomFillSpreadAndIoStationGmKept) {
    DefSetBufT d = base();
    d.Memory00Clear = 0;
    TestNetwork t(d);
    Network& n = *t;
    // The fill rounds value × 255 half to even: 0 and 255 come about half as
    // often as the other values.
    long count[256] = {};
    for (int s = 1; s <= 3; ++s) {
        for (Byte b : n.Chip[s].GM) ++count[b];
        for (Byte b : n.Chip[s].Mail) ++count[b];
    }
    const long total = std::accumulate(std::begin(count), std::end(count), 0L);
    EXPECT_EQ(total, 3 * 1280);
    // The two end values together get one share in 255, about 15 of the 3840 bytes; the added 30
    // is slack for the spread of the draw.
    EXPECT_LT(count[0] + count[255], 3 * 1280 / 255 + 30);

    // The marker would be overwritten if the second system reset, still with clearing off, filled
    // station 4 as well.
    std::fill(std::begin(n.Chip[4].GM), std::end(n.Chip[4].GM), 0x77);
    n.LSI_System_Reset();
    EXPECT_EQ(n.Chip[4].GM[100], 0x77);  // no random fill for the IO station
}

TEST(SystemReset, FixedSeedRepeatsTheFill) {
    DefSetBufT d = base();
    d.Memory00Clear = 0;
    // Both networks get seed 99, so their fills must match byte for byte.
    TestNetwork a(d, 99), b(d, 99);
    EXPECT_TRUE(std::equal(a->Chip[2].GM, a->Chip[2].GM + 512, b->Chip[2].GM));
    // Several networks exist side by side without sharing state.
    a->Chip[2].GM[0] ^= 0xFF;
    EXPECT_NE(a->Chip[2].GM[0], b->Chip[2].GM[0]);
}

TEST(SystemReset, HandEditedBytesStayInTheirFields) {
    DefSetBufT d = base();
    d.SaSel[1] = 0xFF;   // masked to 63
    d.OwnSel[1] = 0xC1;  // masked to 1, never CAREOFF or the status bit
    d.DoSaSel = 0x80;    // masked to 0
    d.BpsSel = 9;        // external clock
    TestNetwork t(d);
    Network& n = *t;
    // One value proves two fields: the address is cut to 0x3F, and the out-of-range speed leaves
    // code 0 in the top two bits.
    EXPECT_EQ(n.RegL(1, Reg::BCR), 0x3F);
    EXPECT_EQ(n.RegH(1, Reg::BCR), 0x01);
    EXPECT_EQ(n.DoSaSwitch, 0);
    EXPECT_EQ(n.ClockEnable[1], VbFalse);
    EXPECT_EQ(t.settings.SaSel[1], 0xFF);  // the record keeps what the file says
}

TEST(PowerOnPreset, HostSettings) {
    // The network is built directly, and the preset is called alone. It leaves an access width of
    // 2, where a system reset ends with 3.
    DefSetBufT d;
    Network n(d);
    // Switched on beforehand so that the 0 checked at the end must come from the preset.
    n.LfsSwitch = VbTrue;
    n.LSI_Power_On_Preset();
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(n.CpuBusWidth[s], 3);
        EXPECT_EQ(n.AccessWidth[s], 2);
        EXPECT_EQ(n.CpuBigEndian[s], 0);
    }
    EXPECT_EQ(n.LfsSwitch, 0);
}

// Lamp operations change the state flag, tell the panel and, for MCARE, start the timer whose
// firing puts the lamp out again.
TEST(PanelOperations, StateEffects) {
    TestNetwork t(base());
    Network& n = *t;
    n.RegH(1, Reg::BCR) |= BCR::CAREOFF;
    t.panel.clear();
    n.Hard_B_LCARE_ON(1);  // CAREOFF: nothing at all
    EXPECT_EQ(n.LedLCARE[1], 0);
    EXPECT_TRUE(t.panel.calls.empty());
    n.Hard_B_MCARE_ON(2);
    EXPECT_EQ(n.LedMCARE[2], VbTrue);
    EXPECT_EQ(t.panel.calls, (std::vector<std::string>{"MCARE_ON(2)", "B_TIMER(2)"}));
    n.B_Timer_Fire(2);
    EXPECT_EQ(n.LedMCARE[2], 0);

    // Switches 0xF0 inverted by 0xFF read as 0x0F; the two pins set in PioOutMask then drop out,
    // which leaves 0x0C.
    n.PiSwitch[0] = 0xF0; n.InvMask[0] = 0xFF; n.PioOutMask[0] = 0x03;
    n.Hard_B4_PIO_CHANGE();
    EXPECT_EQ(n.IoInput[0], 0x0C);
    n.PioOut[2] = n.PioOut[3] = 0x11; n.PioOut[0] = 0x22;
    // Only the high clear switch is turned on here, so DONA off zeroes bytes 2 and 3 and leaves
    // byte 0 of the low half at 0x22.
    n.ClrhSwitch = VbTrue;
    n.Hard_B4_DONA_OFF();
    EXPECT_EQ(n.PioOut[2] | n.PioOut[3], 0);
    EXPECT_EQ(n.PioOut[0], 0x22);
}

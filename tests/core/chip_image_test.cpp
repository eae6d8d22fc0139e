// Text forms, bit masks and the own-area derivation.
#include <gtest/gtest.h>

#include "TestNetwork.h"

using namespace ovr;

TEST(TextForms, Hex2Dec2Bin8) {
    struct Case { int v; const char* hex; const char* dec; const char* bin; };
    // The decimal form has two digits and stops at 99: ABH is 171 and shows as "99", just as 99
    // itself does.
    const Case cases[] = {
        {5, "05", "05", "0000_0101"},   {0xAB, "AB", "99", "1010_1011"},
        {0, "00", "00", "0000_0000"},   {7, "07", "07", "0000_0111"},
        {10, "0A", "10", "0000_1010"},  {150, "96", "99", "1001_0110"},
        {0xA5, "A5", "99", "1010_0101"}, {99, "63", "99", "0110_0011"},
        {0xFF, "FF", "99", "1111_1111"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LSI_Hex2(c.v), c.hex) << c.v;
        EXPECT_EQ(LSI_Dec2(c.v), c.dec) << c.v;
        EXPECT_EQ(LSI_Bin8(c.v), c.bin) << c.v;
    }
}

TEST(TextForms, BitMask) {
    for (int n = 0; n < 8; ++n) EXPECT_EQ(LSI_Bit_Mask(n), 1 << n);
    // A bit number outside 0 to 7 gives an empty mask.
    EXPECT_EQ(LSI_Bit_Mask(8), 0);
    EXPECT_EQ(LSI_Bit_Mask(-1), 0);
}

TEST(ChipImage, LayoutAndRegisterMap) {
    EXPECT_EQ(sizeof(ChipMemory), 1410u);
    EXPECT_STREQ(Reg16Name[Reg::CCTR], "CCTR");
    EXPECT_EQ(Reg16Address[Reg::SCR], 0x44C);
    EXPECT_EQ(Reg16Address[Reg::BCR], 0x498);
    EXPECT_EQ(Reg64Address[Slot::DRCR], 0x430);
}

TEST(OwnArea, Derivation) {
    // end is one past the last own block and is limited to 64: SA 60 with OWN 10 would reach 70
    // and gives 64. OWN 0 counts as one block, so SA 10 ends at 11.
    struct Case { int sa, own, end; int first, last; };
    const Case cases[] = {
        {10, 0, 11, 10, 10}, {60, 10, 64, 60, 63}, {0, 63, 63, 0, 62}, {0, 4, 4, 0, 3},
        {63, 1, 64, 63, 63}, {63, 0, 64, 63, 63},
    };
    DefSetBufT d;
    Network net(d);
    for (const Case& c : cases) {
        // C0H sets the two bits above the six-bit SA; StationSA must come out without them.
        net.RegL(1, Reg::BCR) = static_cast<Byte>(0xC0 | c.sa);
        net.RegH(1, Reg::BCR) = static_cast<Byte>(c.own | 0x40);  // CAREOFF is not part of OWN
        net.LSI_Own_Area_Set(1);
        EXPECT_EQ(net.StationSA[1], c.sa);
        EXPECT_EQ(net.StationOWN[1], c.own);  // keeps the stored 0
        EXPECT_EQ(net.OwnAreaEnd[1], c.end);
        for (int b = 0; b < 64; ++b) {
            const bool in = b >= c.first && b <= c.last;
            // Block b is bit b % 8 of byte b / 8, so block 10 is bit 2 of byte 1. The inverse map
            // must differ from this one in every block.
            const bool bit = net.OwnBitmap[1][b / 8] & LSI_Bit_Mask(b % 8);
            const bool inv = net.OwnBitmapInv[1][b / 8] & LSI_Bit_Mask(b % 8);
            EXPECT_EQ(bit, in) << "SA " << c.sa << " OWN " << c.own << " block " << b;
            EXPECT_NE(bit, inv);
        }
    }
}

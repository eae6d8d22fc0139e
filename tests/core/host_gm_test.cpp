// The host CPU's GM access through the two windows: read locks served from a
// snapshot, write holds staged and committed together.
#include "HostFixture.h"

using namespace ovr;
using ovr::test::HostNet;

namespace {

// Runs its tests on station 2. Since a byte holds the low eight bits of its own address, the text
// from read() shows which bytes served it: "13121110" is bytes 19 down to 16.
class GmAccess : public HostNet {
protected:
    static constexpr int s = 2;
    void SetUp() override {
        // A recognisable GM: byte a holds a.
        for (int a = 0; a < 512; ++a) n.Chip[s].GM[a] = static_cast<Byte>(a);
    }
    std::string read(int window, int a) { return n.LSI_GM_Read_Long(s, window, a); }
    Byte gm(int a) const { return n.Chip[s].GM[a]; }
    // Low byte of the count register for a window and direction; window 0 uses the PWRCR and PWWCR
    // pair, window 1 the SWRCR and SWWCR pair.
    int countReg(int window, bool write) const {
        return n.RegL(s, window == 0 ? (write ? Reg::PWWCR : Reg::PWRCR) : (write ? Reg::SWWCR : Reg::SWRCR));
    }
};

TEST_F(GmAccess, UnlockedReadIsLiveGmHighByteFirst) {
    EXPECT_EQ(read(0, 16), "13121110");
    // The last four bytes of GM, addresses 508 to 511, whose low eight bits are FCH to FFH.
    EXPECT_EQ(read(1, 0x1FC), "FFFEFDFC");
    n.Chip[s].GM[16] = 0xAB;
    EXPECT_EQ(read(0, 16), "131211AB");
}

TEST_F(GmAccess, ReadLockServesTheFirstSnapshotAndCountsDown) {
    for (int window = 0; window <= 1; ++window) {
        SCOPED_TRACE(window);
        // The first pass leaves EEH in bytes 16 to 47, so the pattern is laid down again for the
        // second window.
        SetUp();
        wl(s, window == 0 ? Reg::PWRCR : Reg::SWRCR, 3);
        EXPECT_EQ(read(window, 16), "13121110");  // snapshot of block 2
        EXPECT_EQ(countReg(window, false), 2);
        for (int a = 16; a < 48; ++a) n.Chip[s].GM[a] = 0xEE;  // frames arrive
        EXPECT_EQ(read(window, 20), "17161514");
        // Another block: still the block 2 snapshot, at offset address And 7
        // (address 40 is offset 0).
        EXPECT_EQ(read(window, 40), "13121110");
        EXPECT_EQ(countReg(window, false), 0);
        EXPECT_EQ(read(window, 20), "EEEEEEEE");  // the lock is over: live GM
    }
}

TEST_F(GmAccess, SecondLockedReadAt44ServesBytes4To7OfTheSnapshot) {
    wl(s, Reg::PWRCR, 2);
    EXPECT_EQ(read(0, 16), "13121110");
    // 44 And 7 is 4, so this read gets bytes 20 to 23 of the block 2 snapshot. It also uses up the
    // count of 2, and the third read sees live bytes 44 to 47.
    EXPECT_EQ(read(0, 44), "17161514");
    EXPECT_EQ(read(0, 44), "2F2E2D2C");
}

TEST_F(GmAccess, ANewLockTakesANewSnapshot) {
    wl(s, Reg::PWRCR, 1);
    // With a count of 1 the same read takes the snapshot and ends the lock.
    EXPECT_EQ(read(0, 8), "0B0A0908");
    EXPECT_EQ(countReg(0, false), 0);
    wl(s, Reg::PWRCR, 1);
    EXPECT_EQ(read(0, 24), "1B1A1918");
}

TEST_F(GmAccess, LocksOfTheTwoWindowsAreIndependent) {
    wl(s, Reg::PWRCR, 2);
    EXPECT_EQ(read(0, 0), "03020100");
    EXPECT_EQ(read(1, 8), "0B0A0908");  // secondary window unlocked
    wl(s, Reg::SWRCR, 1);
    EXPECT_EQ(read(1, 12), "0F0E0D0C");
    // 100 And 7 is 4: bytes 4 to 7 of the block 0 snapshot taken by the first read.
    EXPECT_EQ(read(0, 100), "07060504");  // primary: its own snapshot, offset 4
}

TEST_F(GmAccess, UnheldWritesStoreAtOnce) {
    n.LSI_GM_Write_Byte(s, 0, 17, 0xA1);
    n.LSI_GM_Write_Word(s, 1, 20, 0xB1, 0xB0);
    // Data bytes are passed highest first, so the last argument lands at the lowest address, here
    // 24.
    n.LSI_GM_Write_Long(s, 0, 24, 0xC3, 0xC2, 0xC1, 0xC0);
    EXPECT_EQ(gm(17), 0xA1);
    EXPECT_EQ(gm(20), 0xB0);
    EXPECT_EQ(gm(21), 0xB1);
    EXPECT_EQ(gm(24), 0xC0);
    EXPECT_EQ(gm(27), 0xC3);
    EXPECT_EQ(gm(28), 28);
}

TEST_F(GmAccess, WriteHoldCommitsTogetherAtTheLastAccess) {
    wl(s, Reg::PWWCR, 2);
    n.LSI_GM_Write_Byte(s, 0, 17, 0xA1);
    EXPECT_EQ(gm(17), 17);  // staged
    EXPECT_EQ(countReg(0, true), 1);
    // A word counts as one access although it stores two bytes, so this write takes the count from
    // 1 to 0 and commits all three staged bytes.
    n.LSI_GM_Write_Word(s, 0, 20, 0xB1, 0xB0);
    EXPECT_EQ(countReg(0, true), 0);
    EXPECT_EQ(gm(17), 0xA1);
    EXPECT_EQ(gm(20), 0xB0);
    EXPECT_EQ(gm(21), 0xB1);
    EXPECT_EQ(gm(16), 16);
    EXPECT_EQ(gm(22), 22);
    // The next write stores at once.
    n.LSI_GM_Write_Byte(s, 0, 30, 0x55);
    EXPECT_EQ(gm(30), 0x55);
}

TEST_F(GmAccess, StagedBytesLandInTheBlockOfTheLastWrite) {
    wl(s, Reg::SWWCR, 2);
    n.LSI_GM_Write_Byte(s, 1, 9, 0x99);   // block 1, offset 1
    // The commit goes to block 6, bytes 48 to 55. The byte staged at offset 1 therefore lands at
    // 49, and its own address 9 keeps the old value.
    n.LSI_GM_Write_Byte(s, 1, 50, 0x50);  // block 6, offset 2
    EXPECT_EQ(gm(9), 9);
    EXPECT_EQ(gm(49), 0x99);
    EXPECT_EQ(gm(50), 0x50);
}

TEST_F(GmAccess, LaterStagedByteWinsTheSameOffset) {
    wl(s, Reg::PWWCR, 3);
    n.LSI_GM_Write_Byte(s, 0, 8, 0x11);
    n.LSI_GM_Write_Byte(s, 0, 16, 0x22);
    // Commits to block 3, which starts at 24. Offset 0 was staged twice, as 11H and then 22H, and
    // the later value reaches byte 24.
    n.LSI_GM_Write_Byte(s, 0, 25, 0x33);
    EXPECT_EQ(gm(24), 0x22);
    EXPECT_EQ(gm(25), 0x33);
    EXPECT_EQ(gm(8), 8);
    EXPECT_EQ(gm(16), 16);
}

TEST_F(GmAccess, EachHoldStartsWithAnEmptyStage) {
    wl(s, Reg::PWWCR, 2);
    n.LSI_GM_Write_Byte(s, 0, 3, 0x33);
    n.LSI_GM_Write_Byte(s, 0, 4, 0x44);
    wl(s, Reg::PWWCR, 1);
    // Address 13 is offset 5 of block 1. Offsets 3 and 4 left over from the first hold would show
    // up at 11 and 12.
    n.LSI_GM_Write_Byte(s, 0, 13, 0xDD);
    EXPECT_EQ(gm(11), 11);  // offset 3 of the first hold is not written again
    EXPECT_EQ(gm(12), 12);
    EXPECT_EQ(gm(13), 0xDD);
}

TEST_F(GmAccess, LongWriteUnderAHoldOfOneCommitsAtOnce) {
    wl(s, Reg::SWWCR, 1);
    n.LSI_GM_Write_Long(s, 1, 100, 0x04, 0x03, 0x02, 0x01);
    EXPECT_EQ(gm(100), 0x01);
    EXPECT_EQ(gm(103), 0x04);
    EXPECT_EQ(countReg(1, true), 0);
}

TEST_F(GmAccess, HoldsOfTheTwoWindowsAreIndependent) {
    wl(s, Reg::PWWCR, 2);
    n.LSI_GM_Write_Byte(s, 1, 5, 0x55);  // secondary window: not held
    EXPECT_EQ(gm(5), 0x55);
    EXPECT_EQ(countReg(0, true), 2);
    wl(s, Reg::SWWCR, 1);
    // Staged in the primary window while the secondary count stays at 1, so neither window counts
    // the other's accesses.
    n.LSI_GM_Write_Byte(s, 0, 6, 0x66);  // primary: staged, count 1 left
    EXPECT_EQ(gm(6), 6);
    EXPECT_EQ(countReg(1, true), 1);
    n.LSI_GM_Write_Byte(s, 1, 7, 0x77);  // ends the secondary hold only
    EXPECT_EQ(gm(7), 0x77);
    EXPECT_EQ(gm(6), 6);
    // Second access of the primary hold: it commits byte 5 together with the staged byte 6, and
    // 5AH replaces the 55H stored earlier.
    n.LSI_GM_Write_Byte(s, 0, 5, 0x5A);
    EXPECT_EQ(gm(5), 0x5A);
    EXPECT_EQ(gm(6), 0x66);
}

TEST_F(GmAccess, ReadsDoNotTouchAHoldAndWritesDoNotTouchALock) {
    wl(s, Reg::PWRCR, 2);
    wl(s, Reg::PWWCR, 2);
    n.LSI_GM_Write_Byte(s, 0, 0, 0xAA);
    EXPECT_EQ(countReg(0, false), 2);
    // Byte 0 still reads as 0 because AAH is only staged; the read leaves the write count at 1.
    EXPECT_EQ(read(0, 0), "03020100");
    EXPECT_EQ(countReg(0, true), 1);
}

TEST_F(GmAccess, StationResetClearsLocksAndStage) {
    wl(s, Reg::PWRCR, 3);
    wl(s, Reg::PWWCR, 3);
    // One read and one write put both the lock and the hold in use before the reset.
    read(0, 0);
    n.LSI_GM_Write_Byte(s, 0, 1, 0x11);
    n.LSI_Station_Reset(s);
    EXPECT_EQ(n.GmpwReadCopy[s], 0);
    EXPECT_EQ(n.GmpwWriteCopy[s], 0);
    wl(s, Reg::PWWCR, 1);
    // A hold of one in the same block 0: if the reset had kept the old stage, 11H would now land
    // at address 1.
    n.LSI_GM_Write_Byte(s, 0, 2, 0x22);
    EXPECT_EQ(gm(1), 1);  // the old stage is gone
    EXPECT_EQ(gm(2), 0x22);
}

}  // namespace

// The host CPU's 16-bit register writes: the per-byte rules, the SCR start,
// stop and monitor rules, the mail request, the receive-buffer rule and the
// interrupt status clear.
#include "HostFixture.h"

using namespace ovr;
using ovr::test::HostNet;
using ovr::test::SA2;

namespace {

// ---- Per-byte rules ----------------------------------------------------------

struct ByteCase {
    // Shown when a check fails; the test does not depend on it.
    const char* what;
    // Index of the register under test, as in the Reg constants.
    int k;
    bool high;        // which byte is written
    int before;       // the register before
    int other;        // a second register to preset (-1 none)
    int otherValue;
    int v;
    int after;        // the register after
};

// before, otherValue and after are whole 16-bit registers, while v is the one byte written. For
// "SSR high clears bits 8-10 by 1", 05H written over 07H removes bits 8 and 10 and leaves 02H, so
// 0730H becomes 0230H. The window counts take a value only while they are 0, and at most 8: 20 is
// stored as 8, but a count of 5 ignores a write of 2.
const ByteCase kByteCases[] = {
    // Read-only bytes.
    {"SCR low is the counter", Reg::SCR, false, 0x0105, -1, 0, 0x77, 0x0105},
    {"FSR low", Reg::FSR, false, 0x003F, -1, 0, 0x05, 0x003F},
    {"FSR high", Reg::FSR, true, 0x003F, -1, 0, 0x05, 0x003F},
    {"NFSR high", Reg::NFSR, true, 0x0000, -1, 0, 0x05, 0x0000},
    {"MSRR low", Reg::MSRR, false, 0x0102, -1, 0, 0xFF, 0x0102},
    {"MSRR high", Reg::MSRR, true, 0x0102, -1, 0, 0xFF, 0x0102},
    {"MR0CR high", Reg::MR0CR, true, 0x0140, -1, 0, 0xFF, 0x0140},
    {"MR1CR high", Reg::MR1CR, true, 0x0140, -1, 0, 0xFF, 0x0140},
    {"QCR high", Reg::QCR, true, 0x0300, -1, 0, 0xFF, 0x0300},
    {"PWRCR high", Reg::PWRCR, true, 0x0000, -1, 0, 0x05, 0x0000},
    {"SWWCR high", Reg::SWWCR, true, 0x0000, -1, 0, 0x05, 0x0000},
    // SSR.
    {"SSR low sets only the PO bits", Reg::SSR, false, 0x00F0, -1, 0, 0x0A, 0x00FA},
    {"SSR low keeps the status bits", Reg::SSR, false, 0x00FF, -1, 0, 0xF0, 0x00F0},
    {"SSR high clears bits 8-10 by 1", Reg::SSR, true, 0x0730, -1, 0, 0x05, 0x0230},
    {"SSR high leaves bits 11-15", Reg::SSR, true, 0xFF30, -1, 0, 0xFF, 0xF830},
    // Masks.
    {"INT0CR low", Reg::INT0CR, false, 0, -1, 0, 0xFF, 0x00FF},
    {"INT0CR low bit 1 dropped while INT1CR has it", Reg::INT0CR, false, 0, Reg::INT1CR, 0x0002, 0xFF, 0x00FD},
    {"INT1CR low", Reg::INT1CR, false, 0, -1, 0, 0xFF, 0x00FF},
    {"INT1CR low bit 1 dropped while INT0CR has it", Reg::INT1CR, false, 0, Reg::INT0CR, 0x0002, 0xFF, 0x00FD},
    {"INT2CR low has no timing bits", Reg::INT2CR, false, 0, -1, 0, 0xFF, 0x00FC},
    {"INT0CR high", Reg::INT0CR, true, 0, -1, 0, 0xFF, 0xFF00},
    {"INT1CR high", Reg::INT1CR, true, 0, -1, 0, 0xA5, 0xA500},
    {"INT2CR high", Reg::INT2CR, true, 0, -1, 0, 0xFF, 0xFF00},
    {"IT0CR low", Reg::IT0CR, false, 0, -1, 0, 0xFF, 0x007F},
    {"IT0CR high", Reg::IT0CR, true, 0, -1, 0, 0x85, 0x0500},
    {"IT1CR low", Reg::IT1CR, false, 0, -1, 0, 0x80, 0x0000},
    {"IT1CR high", Reg::IT1CR, true, 0, -1, 0, 0xFF, 0x7F00},
    // Counts, taken only at 0.
    {"PWRCR 20 while 0 becomes 8", Reg::PWRCR, false, 0, -1, 0, 20, 8},
    {"PWRCR while 5 unchanged", Reg::PWRCR, false, 5, -1, 0, 2, 5},
    {"PWWCR 8 while 0", Reg::PWWCR, false, 0, -1, 0, 8, 8},
    {"SWRCR 9 while 0", Reg::SWRCR, false, 0, -1, 0, 9, 8},
    {"SWWCR 3 while 0", Reg::SWWCR, false, 0, -1, 0, 3, 3},
    {"SWWCR while 1 unchanged", Reg::SWWCR, false, 1, -1, 0, 3, 1},
    // Mail registers while no send runs.
    {"MSCR low 6 bits", Reg::MSCR, false, 0x1000, -1, 0, 0xFF, 0x103F},
    {"MSLR low", Reg::MSLR, false, 0x1FFF, -1, 0, 0x12, 0x1F12},
    {"MSLR high 5 bits", Reg::MSLR, true, 0x00FF, -1, 0, 0xFF, 0x1FFF},
    // QCR.
    {"QCR C5 sets the number, keeps bits 6-7", Reg::QCR, false, 0x0040, -1, 0, 0xC5, 0x0045},
    {"QCR C5 on 0", Reg::QCR, false, 0x0000, -1, 0, 0xC5, 0x0005},
    {"QCR 85 stored whole", Reg::QCR, false, 0x0047, -1, 0, 0x85, 0x0085},
    // CCTR: bit 0 clears.
    {"CCTR low bit 0", Reg::CCTR, false, 0x0303, -1, 0, 0x01, 0x0300},
    {"CCTR low other bits", Reg::CCTR, false, 0x0303, -1, 0, 0xFE, 0x0303},
    {"CCTR high bit 0", Reg::CCTR, true, 0x0303, -1, 0, 0xFF, 0x0003},
    {"CCTR high other bits", Reg::CCTR, true, 0x0303, -1, 0, 0x02, 0x0303},
};

// The fixture is built anew for each row, so no row sees registers left by another.
class ByteRules : public HostNet, public ::testing::WithParamInterface<ByteCase> {};

TEST_P(ByteRules, Write) {
    const ByteCase& c = GetParam();
    const int s = 2;
    // set16 stores straight into the image, past the write rules, which is how read-only bytes get
    // their starting value.
    set16(s, c.k, c.before);
    if (c.other >= 0) set16(s, c.other, c.otherValue);
    c.high ? wh(s, c.k, c.v) : wl(s, c.k, c.v);
    // The whole register is compared, so a write that spilled into the other byte would fail too.
    EXPECT_EQ(r16(s, c.k), c.after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(HostRegister, ByteRules, ::testing::ValuesIn(kByteCases));

TEST_F(HostNet, RegisterIndexOutsideTheMapChangesNothing) {
    const ChipMemory before = n.Chip[2];
    // Indexes on both sides of the map, each tried with the two byte writes and the word write.
    for (int k : {-1, int(Reg::Count), 100}) {
        wl(2, k, 0xFF);
        wh(2, k, 0xFF);
        w16(2, k, 0xFFFF);
    }
    // Compares the complete memory image of station 2, so a stray store anywhere in it is found,
    // not just in the registers.
    EXPECT_EQ(std::memcmp(&before, &n.Chip[2], sizeof before), 0);
}

TEST_F(HostNet, SsrLowRedrawsThePoLamps) {
    t.panel.clear();
    wl(2, Reg::SSR, 0x05);
    // The whole call list is compared: a second redraw or one for another station would fail as
    // well.
    EXPECT_EQ(t.panel.calls, std::vector<std::string>{"PO_LED(2)"});
}

TEST_F(HostNet, SsrWordWriteClearsStatusOrSetsPo) {
    set16(2, Reg::SSR, 0x0730);
    // The low byte 01H would set PO0 by the byte rule. Here the high byte clears status bits and
    // the PO bits stay at 0; the next write, with a high byte of 0, does set PO0.
    w16(2, Reg::SSR, 0x0701);  // clears bits 8-10, PO untouched
    EXPECT_EQ(r16(2, Reg::SSR), 0x0030);
    w16(2, Reg::SSR, 0x0001);  // sets PO0
    EXPECT_EQ(r16(2, Reg::SSR), 0x0031);
}

// ---- Word writes: the low-byte rule, then the high-byte rule -----------------------

struct RegValue {
    // The default of -1 marks the entries that a row leaves out of its preset and expect arrays,
    // so the test skips them.
    int k = -1;  // -1: unused entry
    int v = 0;
};

struct WordCase {
    const char* what;
    int k;
    int word;
    RegValue preset[3];
    RegValue expect[3];
    int redraws;  // INT_SET calls, -1 not checked
};

// The low byte is applied before the high byte. For 5004H the size 4 is stored first, and then
// 50H, with bit 6 as the request and 10H as the destination, finds it valid. For 5000H the size
// has just become 0, so the request fails with BADSIZE and bit 15 set: 9000H. During a send the
// low byte is ignored, so 5009H over 4504H gives 5004H.
const WordCase kWordCases[] = {
    // The size goes in first, so a word write can request a send in one go.
    {"MSCR request with its size", Reg::MSCR, 0x5004,
     {{Reg::MSCR, 0x0000}, {Reg::MSLR, 0x1FFF}, {Reg::MESR, 0}},
     {{Reg::MSCR, 0x5004}, {Reg::MESR, 0}}, -1},
    {"MSCR request with size 0", Reg::MSCR, 0x5000,
     {{Reg::MSCR, 0x0004}, {Reg::MSLR, 0x1FFF}, {Reg::MESR, 0}},
     {{Reg::MSCR, 0x9000}, {Reg::MESR, MESR::BADSIZE}}, -1},
    {"MSCR during a send: size kept, destination replaced", Reg::MSCR, 0x5009,
     {{Reg::MSCR, 0x4504}, {Reg::MSLR, 0x1FFF}},
     {{Reg::MSCR, 0x5004}}, -1},
    {"MSLR both bytes", Reg::MSLR, 0xFF34, {{Reg::MSLR, 0x0001}}, {{Reg::MSLR, 0x1F34}}, -1},
    {"MSLR during a send", Reg::MSLR, 0x0000, {{Reg::MSLR, 0x0123}, {Reg::MSCR, 0x4004}},
     {{Reg::MSLR, 0x0123}}, -1},
    {"MESR clears errors and failure", Reg::MESR, 0x0000, {{Reg::MSCR, 0x9004}, {Reg::MESR, 0x0021}},
     {{Reg::MESR, 0}, {Reg::MSCR, 0x1004}}, -1},
    {"INT0CR keeps bit 1 out while INT1CR has it", Reg::INT0CR, 0xFFFF, {{Reg::INT1CR, 0x0002}},
     {{Reg::INT0CR, 0xFFFD}}, -1},
    {"INT2CR", Reg::INT2CR, 0xFFFF, {}, {{Reg::INT2CR, 0xFFFC}}, -1},
    {"IT1CR", Reg::IT1CR, 0xFFFF, {}, {{Reg::IT1CR, 0x7F7F}}, -1},
    {"PWRCR high ignored", Reg::PWRCR, 0x0514, {}, {{Reg::PWRCR, 0x0008}}, -1},
    {"MR0CR arms, high ignored", Reg::MR0CR, 0xFF40, {{Reg::MR0CR, 0x1085}}, {{Reg::MR0CR, 0x1045}}, -1},
    {"QCR high ignored", Reg::QCR, 0xFFC5, {{Reg::QCR, 0x0340}}, {{Reg::QCR, 0x0345}}, -1},
    {"CCTR both bytes", Reg::CCTR, 0x0101, {{Reg::CCTR, 0x0303}}, {{Reg::CCTR, 0x0000}}, -1},
    {"CCTR high only", Reg::CCTR, 0x0100, {{Reg::CCTR, 0x0303}}, {{Reg::CCTR, 0x0003}}, -1},
    {"SCR start, the counter untouched", Reg::SCR, 0x0177, {{Reg::SCR, 0x0005}}, {{Reg::SCR, 0x0105}}, -1},
    {"SCR stop", Reg::SCR, 0x0000, {{Reg::SCR, 0x0307}}, {{Reg::SCR, 0x0007}}, -1},
    // Both bytes cleared: the line drops and is redrawn once, at the high byte.
    {"INT0SR cleared whole", Reg::INT0SR, 0xFFFF, {{Reg::INT0SR, 0x8003}}, {{Reg::INT0SR, 0}}, 1},
    {"INT1SR low only", Reg::INT1SR, 0x0001, {{Reg::INT1SR, 0x0101}}, {{Reg::INT1SR, 0x0100}}, 0},
    {"INT2SR bits 0-1 go", Reg::INT2SR, 0x0400, {{Reg::INT2SR, 0x0403}}, {{Reg::INT2SR, 0}}, 1},
};

class WordRules : public HostNet, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WordRules, LowThenHigh) {
    const WordCase& c = GetParam();
    const int s = 2;
    // A station in RUN, since an idle one ignores a send request. The presets come later, so the
    // SCR rows can replace this value.
    n.RegH(s, Reg::SCR) = SCR::PhaseRun;
    n.NetFlag[s] = 0;
    for (const RegValue& p : c.preset)
        if (p.k >= 0) set16(s, p.k, p.v);
    // Only the three interrupt status registers have a line; 0 means that the row leaves IntLine
    // alone.
    const Byte line = c.k == Reg::INT0SR   ? IntLineBit::INT0
                      : c.k == Reg::INT1SR ? IntLineBit::INT1
                      : c.k == Reg::INT2SR ? IntLineBit::INT2
                                           : 0;
    // Makes the line agree with the preset status, raised when any bit is pending.
    if (line) n.IntLine[s] = r16(s, c.k) ? line : 0;
    // Cleared after the set-up so that only calls caused by the word write are counted.
    t.panel.clear();
    w16(s, c.k, c.word);
    for (const RegValue& e : c.expect) {
        if (e.k >= 0) {
            EXPECT_EQ(r16(s, e.k), e.v) << c.what << ": " << Reg16Name[e.k];
        }
    }
    // INT0SR goes from 8003H to 8000H at the low byte, which is still pending and draws nothing,
    // and then to 0 at the high byte, which draws once. INT1SR keeps 0100H, so its line stays up
    // without a redraw.
    if (c.redraws >= 0) {
        const auto draws = std::count(t.panel.calls.begin(), t.panel.calls.end(), std::string("INT_SET(2)"));
        EXPECT_EQ(draws, c.redraws) << c.what;
        EXPECT_EQ(n.IntLine[s], r16(s, c.k) ? line : 0) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(HostRegister, WordRules, ::testing::ValuesIn(kWordCases));

// ---- BCR ---------------------------------------------------------------------

TEST_F(HostNet, BcrHighRules) {
    struct Case { int before; int v; int after; int statusParam; };
    const Case cases[] = {
        {0x0400, 0x00, 0x0100, 0},   // 0 stores 1
        {0x8400, 0x00, 0x8100, 0},   // bit 7 stays
        {0x8400, 0x40, 0xC000, 0},   // CAREOFF, bit 7 kept, OWN 0
        {0x0400, 0x85, 0x8500, 33},  // bit 7 set by the host
    };
    for (const Case& c : cases) {
        // A reset before each row keeps StatusParam of one row from reaching the next.
        n.LSI_Station_Reset(2);
        // SA2 fills the low byte, and the check below expects it unchanged by the high-byte write.
        set16(2, Reg::BCR, c.before | SA2);
        wh(2, Reg::BCR, c.v);
        EXPECT_EQ(r16(2, Reg::BCR), c.after | SA2) << std::hex << c.before << " " << c.v;
        EXPECT_EQ(n.StatusParam[2], c.statusParam);
    }
}

TEST_F(HostNet, BcrWritesRederiveTheOwnArea) {
    // The top two bits of C5H are not part of SA, which leaves 5. With the four blocks of the
    // shipped settings the own area ends at 9.
    wl(2, Reg::BCR, 0xC5);  // SA 5
    EXPECT_EQ(n.StationSA[2], 5);
    EXPECT_EQ(n.OwnAreaEnd[2], 9);
    w16(2, Reg::BCR, 0x0307);  // SA 7, OWN 3
    EXPECT_EQ(n.StationSA[2], 7);
    EXPECT_EQ(n.StationOWN[2], 3);
    EXPECT_EQ(n.OwnAreaEnd[2], 10);
    // Blocks 7, 8 and 9 are bit 7 of byte 0 and bits 0 and 1 of byte 1.
    EXPECT_EQ(n.OwnBitmap[2][0], 0x80);
    EXPECT_EQ(n.OwnBitmap[2][1], 0x03);
}

// ---- NFSR ----------------------------------------------------------------------

TEST_F(HostNet, NfsrRangeIsCheckedOnTheStoredValue) {
    // Station with SA 7, OWN 3: own area ends at block 10, last own block 9.
    set16(2, Reg::BCR, 0x0307 | 0xC0);
    // set16 goes past the write rule that derives the own area, so the derivation has to be called
    // here.
    n.LSI_Own_Area_Set(2);
    struct Case { int scrHigh; int v; int after; };
    const Case cases[] = {
        {3, 3, 0},        // below the last own block: refused
        {3, 0, 0},        // 0: accepted
        {3, 9, 9},        // the last own block: accepted
        {3, 63, 63},
        {3, 0x48, 0},     // 72 stores 8: below the own area, refused
        {3, 0x41, 0},     // 65 stores 1: refused
        {3, 0x4A, 10},    // 74 stores 10: accepted
        {3, 0x40, 0},     // 64 stores 0: accepted as "no request"
        {1, 40, 0},       // not in RUN: refused
        {0x43, 40, 40},   // RUN with the network flag
    };
    for (const Case& c : cases) {
        // Starting from 0 means that a refused write and an accepted 0 look the same in these
        // rows; the writes after the loop, with 20 pending, tell a refusal apart.
        set16(2, Reg::NFSR, 0);
        // The low four bits are the phase, 3 being RUN, and 40H is the network flag. 43H is
        // therefore still RUN, and the request is accepted.
        n.RegH(2, Reg::SCR) = static_cast<Byte>(c.scrHigh);
        wl(2, Reg::NFSR, c.v);
        EXPECT_EQ(r16(2, Reg::NFSR), c.after) << "v=" << c.v;
    }
    // A refused write keeps a pending request.
    n.RegH(2, Reg::SCR) = 3;
    wl(2, Reg::NFSR, 20);
    // 41H is 65, which would be stored as 1 and lies below the last own block, so the 20 must
    // survive.
    wl(2, Reg::NFSR, 0x41);
    EXPECT_EQ(r16(2, Reg::NFSR), 20);
}

// ---- SCR: start, stop, monitor ----------------------------------------------------

struct ScrCase {
    const char* what;
    int before;   // SCR high
    int net;      // NetFlag
    int v;
    int after;
    bool started; // FSR 63, NFSR 0, HeardFrame cleared
    bool stopped; // PrevScrHigh := NetFlag and the mail abort
};

// SCR high holds the phase in its low four bits, stop causes in 10H and 20H, the network flag in
// 40H and monitor in 80H. Bit 0 of the written byte decides first: 81H starts an idle station and
// does not enter monitor. Without bit 0 a started station stops, even for 80H, and only a station
// that is not started can enter monitor. A start drops the causes but keeps the flag: 60H becomes
// 41H.
const ScrCase kScrCases[] = {
    {"81 on idle starts, not monitor", 0x00, 0, 0x81, 0x01, true, false},
    {"80 on idle enters monitor", 0x00, 0, 0x80, 0x80, false, false},
    {"monitor keeps the stop causes", 0x10, 0, 0x80, 0x90, false, false},
    {"monitor keeps causes and net flag", 0x70, 64, 0x80, 0xF0, false, false},
    {"00 leaves monitor", 0x80, 0, 0x00, 0x00, false, false},
    {"00 leaves monitor, net flag stays", 0xC0, 64, 0x00, 0x40, false, false},
    {"01 in monitor starts", 0x80, 0, 0x01, 0x01, true, false},
    {"81 in monitor starts", 0x80, 0, 0x81, 0x01, true, false},
    {"80 on a started station stops it", 0x03, 0, 0x80, 0x00, false, true},
    {"00 in RUN stops, net flag kept", 0x43, 64, 0x00, 0x40, false, true},
    {"00 in START stops", 0x01, 0, 0x00, 0x00, false, true},
    {"00 in BREAK stops", 0x09, 0, 0x00, 0x00, false, true},
    {"01 in RUN changes nothing", 0x03, 0, 0x01, 0x03, false, false},
    {"FF in RUN changes nothing", 0x03, 0, 0xFF, 0x03, false, false},
    {"01 on a stopped station clears the causes", 0x30, 0, 0x01, 0x01, true, false},
    {"01 keeps the net flag", 0x60, 64, 0x01, 0x41, true, false},
    {"00 on idle", 0x00, 0, 0x00, 0x00, false, false},
};

class ScrRules : public HostNet, public ::testing::WithParamInterface<ScrCase> {};

TEST_P(ScrRules, HighByte) {
    const ScrCase& c = GetParam();
    const int s = 2;
    n.RegH(s, Reg::SCR) = static_cast<Byte>(c.before);
    n.NetFlag[s] = static_cast<Byte>(c.net);
    // 20, 30, VbTrue and the 03H below differ from what a start or a stop stores, so an unwanted
    // change and a missing one both show.
    n.RegL(s, Reg::FSR) = 20;
    n.RegL(s, Reg::NFSR) = 30;
    n.HeardFrame[s] = VbTrue;
    n.PrevScrHigh[s] = 0x03;
    // Each row runs with a send under way, which also proves that starting, entering monitor and
    // leaving it do not abort the mail.
    set16(s, Reg::MSCR, 0x5004);  // a send in progress to SA 16
    n.MailState[s] = MailSt::Sending;
    wh(s, Reg::SCR, c.v);
    EXPECT_EQ(n.RegH(s, Reg::SCR), c.after) << c.what;
    EXPECT_EQ(n.RegL(s, Reg::FSR), c.started ? 63 : 20) << c.what;
    EXPECT_EQ(n.RegL(s, Reg::NFSR), c.started ? 0 : 30) << c.what;
    EXPECT_EQ(n.HeardFrame[s], c.started ? VbFalse : VbTrue) << c.what;
    // A stop leaves only the network flag in PrevScrHigh, 0 or 64, and not the phase that was
    // running.
    EXPECT_EQ(n.PrevScrHigh[s], c.stopped ? c.net : 0x03) << c.what;
    // The host's stop aborts the mail.
    EXPECT_EQ(n.MailState[s], c.stopped ? MailSt::Idle : MailSt::Sending) << c.what;
    // The abort drops bit 6 and sets bit 15, while destination 10H and size 4 stay: 5004H becomes
    // 9004H.
    EXPECT_EQ(r16(s, Reg::MSCR), c.stopped ? 0x9004 : 0x5004) << c.what;
    EXPECT_EQ(r16(s, Reg::MESR), c.stopped ? MESR::ABORTED : 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(HostRegister, ScrRules, ::testing::ValuesIn(kScrCases));

TEST_F(HostNet, HostStopDisarmsBothBuffersAndClearsRcv) {
    const int s = 2;
    n.RegH(s, Reg::SCR) = 3;
    // Buffer 0 is armed (40H) and buffer 1 holds a received mail (80H), each with 5 in the low
    // bits. After the stop both read 0005H: the two flags go and the number stays.
    set16(s, Reg::MR0CR, 0x0045);
    set16(s, Reg::MR1CR, 0x0085);
    // Buffer 1 is the one in use here. MailRxBuffer counts from 1, with 0 for none, so this is the
    // buffer of MR0CR.
    n.MailRxBuffer[s] = 1;
    n.MailState[s] = MailSt::Wait;
    set16(s, Reg::MSRR, 0x0012);
    wh(s, Reg::SCR, 0x00);
    EXPECT_EQ(r16(s, Reg::MR0CR), 0x0005);
    EXPECT_EQ(r16(s, Reg::MR1CR), 0x0005);
    EXPECT_EQ(n.MailRxBuffer[s], 0);
    EXPECT_EQ(n.MailState[s], MailSt::Idle);
    EXPECT_EQ(r16(s, Reg::MSRR), 0x0012);  // not touched
    EXPECT_EQ(r16(s, Reg::MESR), 0);       // no send was running
}

// ---- MSCR and the send request ------------------------------------------------------

struct MscrCase {
    // Names the row in the output of a failed check.
    const char* what;
    int scrHigh;
    int mscr;     // before
    int mesr;     // before
    int mslr;
    int v;        // MSCR high written
    int mscrAfter;
    int mesrAfter;
};

// A size of 1 to 32 and a non-zero MSLR make a request good; when both are wrong, both error bits
// are set. The station's state counts before the size: an idle station with size 0 stores the
// destination and reports nothing. A pending failure, bit 15, also blocks the request, yet the
// destination still changes, so 8004H becomes 9004H. Without bit 6 only the destination is
// replaced and the failure stays: 22H over 8504H gives A204H.
const MscrCase kMscrCases[] = {
    {"a good request sets SEND", 3, 0x0004, 0, 0x1FFF, 0x50, 0x5004, 0},
    {"32 packets", 3, 0x0020, 0, 0x1FFF, 0x50, 0x5020, 0},
    {"1 packet, MSLR 1", 3, 0x0001, 0, 0x0001, 0x50, 0x5001, 0},
    {"size 0", 3, 0x0000, 0, 0x1FFF, 0x50, 0x9000, MESR::BADSIZE},
    {"size 33", 3, 0x0021, 0, 0x1FFF, 0x50, 0x9021, MESR::BADSIZE},
    {"MSLR 0", 3, 0x0004, 0, 0x0000, 0x50, 0x9004, MESR::NOLIMIT},
    {"size 0 and MSLR 0", 3, 0x0000, 0, 0x0000, 0x50, 0x9000, MESR::BADSIZE | MESR::NOLIMIT},
    {"MSLR high byte alone counts", 3, 0x0004, 0, 0x0100, 0x50, 0x5004, 0},
    {"idle station: ignored without error", 0, 0x0000, 0, 0x1FFF, 0x50, 0x1000, 0},
    {"stopped station takes it", 0x10, 0x0004, 0, 0x1FFF, 0x50, 0x5004, 0},
    {"failure pending: ignored", 3, 0x8004, 0x08, 0x1FFF, 0x50, 0x9004, 0x08},
    {"no bit 6: destination only", 3, 0x0004, 0, 0x1FFF, 0x10, 0x1004, 0},
    {"during a send the destination is replaced", 3, 0x4504, 0, 0x1FFF, 0x50, 0x5004, 0},
    {"destination replaced keeps failure", 3, 0x8504, 0x01, 0x1FFF, 0x22, 0xA204, 0x01},
};

class MscrRules : public HostNet, public ::testing::WithParamInterface<MscrCase> {};

TEST_P(MscrRules, Request) {
    const MscrCase& c = GetParam();
    const int s = 2;
    n.RegH(s, Reg::SCR) = static_cast<Byte>(c.scrHigh);
    // The size is in place beforehand because only the high byte is written below; the request is
    // judged on this stored value.
    set16(s, Reg::MSCR, c.mscr);
    set16(s, Reg::MESR, c.mesr);
    // Limits such as 0100H, with a low byte of 0, check that the whole register is tested against
    // 0.
    set16(s, Reg::MSLR, c.mslr);
    wh(s, Reg::MSCR, c.v);
    EXPECT_EQ(r16(s, Reg::MSCR), c.mscrAfter) << c.what;
    EXPECT_EQ(r16(s, Reg::MESR), c.mesrAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(HostRegister, MscrRules, ::testing::ValuesIn(kMscrCases));

TEST_F(HostNet, MailRegistersAreFrozenWhileSending) {
    const int s = 2;
    // Bit 6 of the high byte marks a send in progress; that bit alone freezes the registers here,
    // as MailState is not set.
    set16(s, Reg::MSCR, 0x5004);
    set16(s, Reg::MESR, 0x0000);
    set16(s, Reg::MSLR, 0x1FFF);
    // Each write would be valid without a send: size 9 would replace 4, and the zeros would clear
    // both halves of MSLR.
    wl(s, Reg::MSCR, 9);
    wl(s, Reg::MSLR, 0);
    wh(s, Reg::MSLR, 0);
    wl(s, Reg::MESR, 0xFF);
    wh(s, Reg::MESR, 0xFF);
    EXPECT_EQ(r16(s, Reg::MSCR), 0x5004);
    EXPECT_EQ(r16(s, Reg::MSLR), 0x1FFF);
}

TEST_F(HostNet, MesrWriteClearsErrorsAndFailureWhateverIsWritten) {
    // Either byte alone is enough, and the written value is 0, so this is not a write-1-to-clear
    // register. In MSCR only bit 15 goes: 9004H becomes 1004H, with destination and size kept.
    for (bool high : {false, true}) {
        set16(2, Reg::MSCR, 0x9004);
        set16(2, Reg::MESR, 0x0021);
        high ? wh(2, Reg::MESR, 0x00) : wl(2, Reg::MESR, 0x00);
        EXPECT_EQ(r16(2, Reg::MESR), 0);
        EXPECT_EQ(r16(2, Reg::MSCR), 0x1004);
    }
}

// ---- Receive-buffer rule ------------------------------------------------------------

struct RxBufCase {
    const char* what;
    int before;     // MRxCR low
    int receiving;  // MailRxBuffer
    int v;
    int after;
};

// In the low byte 40H arms the buffer, 80H is RCV, and the six bits below are left as they were by
// every write. RCV survives only when 80H is written without 40H: on 85H, 80H keeps 85H, while C0H
// arms and gives 45H. Writing 80H cannot set RCV, so 43H becomes 03H. A buffer that is receiving
// cannot be disarmed.
const RxBufCase kRxBufCases[] = {
    {"40 while disarmed arms", 0x00, 0, 0x40, 0x40},
    {"40 arms and clears RCV", 0x85, 0, 0x40, 0x45},
    {"C0 arms and clears RCV", 0x85, 0, 0xC0, 0x45},
    {"80 keeps RCV", 0x85, 0, 0x80, 0x85},
    {"00 clears RCV", 0x85, 0, 0x00, 0x05},
    {"00 disarms an idle buffer", 0x40, 0, 0x00, 0x00},
    {"80 disarms an idle buffer", 0x43, 0, 0x80, 0x03},
    {"40 keeps it armed", 0x40, 0, 0x40, 0x40},
    {"00 while receiving: unchanged", 0x40, -1, 0x00, 0x40},
    {"00 while the other buffer receives disarms", 0x40, -2, 0x00, 0x00},
};

class RxBufRules : public HostNet, public ::testing::WithParamInterface<RxBufCase> {};

TEST_P(RxBufRules, LowByte) {
    const RxBufCase& c = GetParam();
    // Both buffers go through the same rows; 3 - buffer turns 1 into 2 and 2 into 1 to name the
    // other one.
    for (int buffer = 1; buffer <= 2; ++buffer) {
        const int k = buffer == 1 ? Reg::MR0CR : Reg::MR1CR;
        // -1: this buffer receives; -2: the other one.
        n.MailRxBuffer[2] = static_cast<Integer>(c.receiving == -1 ? buffer : c.receiving == -2 ? 3 - buffer : 0);
        // The 10H in the high byte must come through the low-byte write unchanged.
        set16(2, k, 0x1000 | c.before);
        wl(2, k, c.v);
        EXPECT_EQ(r16(2, k), 0x1000 | c.after) << c.what << " MR" << buffer - 1 << "CR";
    }
}

INSTANTIATE_TEST_SUITE_P(HostRegister, RxBufRules, ::testing::ValuesIn(kRxBufCases));

// ---- Interrupt status: write 1 to clear -------------------------------------------------

TEST_F(HostNet, ClearingInt0DataChangeLatchesDrfrAndReleasesTheLocks) {
    const int s = 2;
    // Bit 1 is the data change and is pending on INT0 only; bit 0 is cleared along with it, so the
    // line can drop.
    set16(s, Reg::INT0SR, 0x0003);
    n.IntLine[s] = IntLineBit::INT0;
    n.RfrLfrUnlocked[s] = VbFalse;
    n.DrfrUnlocked[s] = VbFalse;
    // The accumulators and the registers that the host reads are separate slots. The test fills
    // ChangeAcc, RecvAcc and LinkAcc and expects the clear to copy them to DRFR, RFR and LFR.
    setSlot(s, Slot::ChangeAcc, 0x0000000100000200ull);
    n.DataChanged[s] = 8;
    setSlot(s, Slot::RecvAcc, 0x000F000F000F000Full);
    setSlot(s, Slot::LinkAcc, 0x000F000F000F0000ull);
    n.LgrLinked[s] = 16;
    // FFH shares no bit with ChangeAcc, so the exact comparison below shows that the latch
    // replaces the old DRFR instead of adding to it.
    setSlot(s, Slot::DRFR, 0xFF);
    t.panel.clear();

    // One host write has to do it all: clear the status, drop and redraw the line, latch DRFR and
    // release the RFR and LFR lock.
    wl(s, Reg::INT0SR, 0xFF);

    EXPECT_EQ(r16(s, Reg::INT0SR), 0);
    EXPECT_EQ(slot(s, Slot::DRFR), 0x0000000100000200ull);
    EXPECT_EQ(n.RegH(s, Reg::SSR) & (SSR::DCHG | SSR::LGR_LINKED), SSR::DCHG | SSR::LGR_LINKED);
    EXPECT_EQ(n.IntLine[s], 0);
    EXPECT_EQ(t.panel.calls, std::vector<std::string>{"INT_SET(2)"});
    EXPECT_EQ(n.RfrLfrUnlocked[s], VbTrue);
    EXPECT_EQ(slot(s, Slot::RFR), 0x000F000F000F000Full);
    EXPECT_EQ(slot(s, Slot::LFR), 0x000F000F000F0000ull);
    // DrfrUnlocked follows at the next interrupt update.
    EXPECT_EQ(n.DrfrUnlocked[s], VbFalse);
}

TEST_F(HostNet, DrfrLatchOnlyForTheLineThatOwnsTheDataChange) {
    struct Case { int k; int int0Low; int int1Low; int v; bool latched; };
    // The latch needs bit 1 pending on the written line, absent from the other of INT0 and INT1,
    // and written as 1. Clearing it on one line while the other still holds it must leave DRFR
    // alone, and INT2 takes no part.
    const Case cases[] = {
        {Reg::INT0SR, 0x02, 0x00, 0x02, true},
        {Reg::INT0SR, 0x02, 0x02, 0x02, false},  // INT1 also holds it
        {Reg::INT0SR, 0x00, 0x00, 0x02, false},  // nothing pending
        {Reg::INT0SR, 0x02, 0x00, 0x01, false},  // bit 1 not written
        {Reg::INT1SR, 0x00, 0x02, 0x02, true},
        {Reg::INT1SR, 0x02, 0x02, 0x02, false},
        {Reg::INT2SR, 0x00, 0x00, 0x02, false},
    };
    for (const Case& c : cases) {
        set16(2, Reg::INT0SR, c.int0Low);
        set16(2, Reg::INT1SR, c.int1Low);
        // 55H and AAH have no bit in common, so DRFR shows plainly whether the copy was made.
        setSlot(2, Slot::ChangeAcc, 0x55);
        setSlot(2, Slot::DRFR, 0xAA);
        wl(2, c.k, c.v);
        EXPECT_EQ(slot(2, Slot::DRFR), c.latched ? 0x55u : 0xAAu) << Reg16Name[c.k] << " " << c.int0Low << c.int1Low;
    }
}

TEST_F(HostNet, StatusClearPerLineAndByte) {
    struct Case { int k; bool high; int before; int v; int after; int line; bool redraw; };
    // The line follows both bytes together. Writing 80H to the high byte of 8001H leaves 0001H
    // pending, so the line stays up and nothing is drawn; the redraw comes when the whole register
    // is 0. INT2SR loses bits 0 and 1 at any low-byte write: 000BH with 00H written becomes 0008H.
    const Case cases[] = {
        {Reg::INT0SR, false, 0x0001, 0x01, 0x0000, 0, true},
        {Reg::INT0SR, true, 0x8000, 0x80, 0x0000, 0, true},
        {Reg::INT0SR, true, 0x8001, 0x80, 0x0001, IntLineBit::INT0, false},  // low byte still pending
        {Reg::INT0SR, false, 0x0001, 0x00, 0x0001, IntLineBit::INT0, false},
        {Reg::INT1SR, false, 0x0102, 0x02, 0x0100, IntLineBit::INT1, false},
        {Reg::INT1SR, true, 0x0100, 0x01, 0x0000, 0, true},
        {Reg::INT2SR, false, 0x0007, 0x04, 0x0000, 0, true},    // bits 0 and 1 always go
        {Reg::INT2SR, false, 0x000B, 0x00, 0x0008, IntLineBit::INT2, false},
        {Reg::INT2SR, true, 0x0400, 0x04, 0x0000, 0, true},
        {Reg::INT0SR, false, 0x0000, 0x00, 0x0000, 0, true},    // already 0: redrawn again
    };
    for (const Case& c : cases) {
        const Byte bit = c.k == Reg::INT0SR ? IntLineBit::INT0 : c.k == Reg::INT1SR ? IntLineBit::INT1 : IntLineBit::INT2;
        set16(2, c.k, c.before);
        // The line starts raised only when the register has something pending, so the last row
        // begins with it down.
        n.IntLine[2] = c.before ? bit : 0;
        t.panel.clear();
        c.high ? wh(2, c.k, c.v) : wl(2, c.k, c.v);
        EXPECT_EQ(r16(2, c.k), c.after) << Reg16Name[c.k] << std::hex << " " << c.before;
        EXPECT_EQ(n.IntLine[2], c.line) << Reg16Name[c.k] << std::hex << " " << c.before;
        // Counts every panel call, not just INT_SET, so a redraw of any other kind would fail the
        // rows that expect none.
        EXPECT_EQ(t.panel.calls.size(), c.redraw ? 1u : 0u) << Reg16Name[c.k] << std::hex << " " << c.before;
    }
}

TEST_F(HostNet, ReleaseWaitsForEveryLockingStatus) {
    const int s = 2;
    // RecvAcc and RFR differ, so RFR shows whether the release has copied the accumulator: 000FH
    // while locked, F0F0H afterwards.
    setSlot(s, Slot::RecvAcc, 0xF0F0);
    setSlot(s, Slot::RFR, 0x000F);
    n.RfrLfrUnlocked[s] = VbFalse;
    // INT2SR high bit 2 (LGR linked) still pending: clearing INT0 frees nothing.
    set16(s, Reg::INT0SR, 0x0200);
    set16(s, Reg::INT2SR, 0x0400);
    // INT0SR is now 0, but 0400H in INT2SR still locks, so RFR must not move.
    wh(s, Reg::INT0SR, 0x02);
    EXPECT_EQ(n.RfrLfrUnlocked[s], VbFalse);
    EXPECT_EQ(slot(s, Slot::RFR), 0x000Fu);
    // INT1SR low bit 0 (timing point A) locks too; bits that do not lock do not.
    set16(s, Reg::INT1SR, 0x0001);
    // Takes away the INT2 reason while the INT1 one has just been added, so the lock passes from
    // one line to the other without opening.
    wh(s, Reg::INT2SR, 0x04);
    EXPECT_EQ(n.RfrLfrUnlocked[s], VbFalse);
    set16(s, Reg::INT2SR, 0x01F0);  // RUN started, break, FS notice, ...: no lock
    // The last locking bit goes, and the same write opens the lock and refreshes RFR although
    // INT2SR still has bits pending.
    wl(s, Reg::INT1SR, 0x01);
    EXPECT_EQ(n.RfrLfrUnlocked[s], VbTrue);
    EXPECT_EQ(slot(s, Slot::RFR), 0xF0F0u);
}

}  // namespace

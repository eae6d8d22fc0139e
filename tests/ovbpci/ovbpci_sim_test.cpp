// The simulated board-access library through its exported functions: the
// configuration, handles and offsets, and the chip behind each board.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "OvbPci.h"
#include "OvbSim.h"
#include "SimBoard.h"
#include "SimConfig.h"

namespace {

std::string CallLog() {
    const int n = OvbSimCallLog(nullptr, 0);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    OvbSimCallLog(s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct Board {
    int32_t h;
    uint8_t byte(int32_t off) const {
        uint8_t v = 0;
        OvbReadByte(h, off, &v);
        return v;
    }
    int32_t word(int32_t off) const {
        int32_t v = 0;
        OvbReadWord(h, off, &v);
        return v;
    }
    uint32_t dword(int32_t off) const {
        int32_t v = 0;
        OvbReadDWord(h, off, &v);
        return static_cast<uint32_t>(v);
    }
};

// One board, time moving only when a test says so.
Board OpenOne(const std::string& extra = "") {
    EXPECT_EQ(OvbSimConfigure(("clock=manual;busy=0;" + extra).c_str()), 0);
    const int32_t h = OvbOpenHandle(0);
    EXPECT_GT(h, 0);
    return Board{h};
}

// Runs the manual clock in 20 ms steps until pred holds (at most ms).
template <class Pred>
bool RunUntil(Board b, int ms, Pred pred) {
    for (int t = 0; t < ms; t += 20) {
        b.byte(0x44D);  // a call lets the board catch up
        if (pred()) return true;
        OvbSimAdvance(20);
    }
    b.byte(0x44D);
    return pred();
}

// ---- Configuration -------------------------------------------------------------

TEST(SimConfigTest, ItemsAndProblems) {
    std::vector<std::string> problems;
    const auto c = ovbpci::ParseSimConfig(
        "version=0x110;count=3;openfail=0;lasterror=2:5;board1=05,02,3;board2=10,01,2,gmm,call;busy=0;"
        "clock=manual",
        problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(c.version, 0x110);
    EXPECT_EQ(c.count, 3);
    EXPECT_EQ(c.openFail, (std::set<int>{0}));
    EXPECT_EQ(c.lastError.at(2), 5);
    EXPECT_EQ(c.board(1), (ovbpci::BoardSetup{0x05, 0x02, 3, false, ovbpci::Phase::Run}));
    EXPECT_EQ(c.board(2), (ovbpci::BoardSetup{0x10, 0x01, 2, true, ovbpci::Phase::Call}));
    EXPECT_EQ(c.board(0), ovbpci::BoardSetup{});
    EXPECT_FALSE(c.busy);
    EXPECT_TRUE(c.manualClock);
}

TEST(SimConfigTest, CountsAndVersionsVerbatim) {
    struct Case {
        const char* text;
        int32_t version, count;
    } cases[] = {
        {"count=0", 0x110, 0},        {"count=-1", 0x110, -1},       {"count=10", 0x110, 10},
        {"version=255", 255, 1},      {"version=0x2150", 0x2150, 1}, {"version=-5;count=12", -5, 12},
        {"version=0xFFFFFFFF", -1, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const auto cfg = ovbpci::ParseSimConfig(c.text, problems);
        EXPECT_TRUE(problems.empty()) << c.text;
        EXPECT_EQ(cfg.version, c.version) << c.text;
        EXPECT_EQ(cfg.count, c.count) << c.text;
    }
}

TEST(SimConfigTest, BadItemsAreReportedAndIgnored) {
    const char* bad[] = {"colour=red",   "count=three", "count",         "board0=40,01,3", "board0=01,40,3",
                         "board0=01,01,4", "board0=01,01", "board0=01,01,3,fast", "busy=2", "clock=slow",
                         "openfail=-1",  "lasterror=2", "boardx=01,01,3", "version=0x"};
    for (const char* text : bad) {
        std::vector<std::string> problems;
        const auto c = ovbpci::ParseSimConfig(std::string(text) + ";count=2", problems);
        EXPECT_EQ(problems.size(), 1u) << text;
        EXPECT_EQ(c.count, 2) << text;
        EXPECT_EQ(c.board(0), ovbpci::BoardSetup{}) << text;
        EXPECT_TRUE(c.busy) << text;
    }
}

// ---- Time and partners ---------------------------------------------------------------

TEST(SimClockTest, TicksForElapsedTime) {
    struct Case {
        std::vector<std::int64_t> elapsedUs;
        bool capped;
        std::int64_t ticks;
    } cases[] = {
        {{20000}, true, 79},
        {{10000, 10000}, true, 79},           // the fraction carries over
        {{1, 1, 1}, true, 0},
        {{50000}, true, 197},
        {{50000, 50000}, true, 395},
        {{0, -5}, true, 0},
        {{10000000}, true, 987},               // a long pause: 250 ms of it
        {{10000, 10000000}, true, 39 + 987},   // the cap drops the fraction
        {{10000000}, false, 39500},            // a manual clock runs it all
    };
    for (const auto& c : cases) {
        std::int64_t remainder = 0, ticks = 0;
        for (std::int64_t e : c.elapsedUs) ticks += ovbpci::TicksFor(e, remainder, c.capped);
        EXPECT_EQ(ticks, c.ticks) << c.elapsedUs.size() << " " << c.elapsedUs[0];
    }
}

TEST(SimBoardTest, PartnersLieOutsideTheBoardsArea) {
    struct Case {
        ovbpci::BoardSetup setup;
        int counterSa, counterOwn, mailerSa;  // -1: absent
    } cases[] = {
        {{0x01, 0x02, 3}, 0x03, 2, 0x05},
        {{0x3E, 0x02, 3}, 0x00, 2, 0x02},    // round past the end of GM
        {{0x3F, 0x00, 3}, 0x00, 2, 0x02},
        {{0x00, 0x3E, 3}, 0x3E, 2, -1},      // two blocks left: the counter's
        {{0x00, 0x3F, 3}, 0x3F, 1, -1},
        {{0x01, 0x3F, 3}, 0x00, 1, -1},
        {{0x10, 0x00, 0}, 0x11, 2, 0x13},    // an unclocked board: partners at 12 Mbps
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "SA " << int(c.setup.sa) << " OWN " << int(c.setup.own));
        ovbpci::BoardSetup setup = c.setup;
        setup.phase = ovbpci::Phase::Stop;
        ovbpci::SimBoard b(setup, false, 0);
        const ovr::Network& n = b.net();
        ASSERT_EQ(b.counterPartner() != 0, c.counterSa >= 0);
        ASSERT_EQ(b.mailPartner() != 0, c.mailerSa >= 0);
        if (c.counterSa >= 0) {
            EXPECT_EQ(n.StationSA[2], c.counterSa);
            EXPECT_EQ(n.OwnAreaEnd[2] - n.StationSA[2], c.counterOwn);
            EXPECT_EQ(n.BpsSwitch[2], 3);
        }
        if (c.mailerSa >= 0) {
            EXPECT_EQ(n.StationSA[3], c.mailerSa);
        }
        // No block is owned twice by stations that are there.
        for (int i = 0; i < 8; ++i) {
            const int partners = (b.counterPartner() ? n.OwnBitmap[2][i] : 0) | (b.mailPartner() ? n.OwnBitmap[3][i] : 0);
            EXPECT_EQ(n.OwnBitmap[1][i] & partners, 0) << i;
            if (b.counterPartner() && b.mailPartner()) {
                EXPECT_EQ(n.OwnBitmap[2][i] & n.OwnBitmap[3][i], 0) << i;
            }
        }
        if (!b.mailPartner()) {
            const std::uint8_t mail[] = {1, 2, 3};
            EXPECT_FALSE(b.sendMail(mail, 3));
        }
    }
}

// ---- Handles, offsets, errors ------------------------------------------------------

TEST(OvbPciTest, OpenFailuresAndLastError) {
    OvbSimConfigure("count=4;openfail=0,3;lasterror=2:5;clock=manual;busy=0");
    EXPECT_EQ(OvbGetVersion(), 0x110);
    EXPECT_EQ(OvbCountDevice(), 4);
    EXPECT_EQ(OvbOpenHandle(0), -1);
    EXPECT_NE(OvbGetLastError(), 0);
    const int32_t h1 = OvbOpenHandle(1);
    EXPECT_GT(h1, 0);
    EXPECT_EQ(OvbGetLastError(), 0);
    const int32_t h2 = OvbOpenHandle(2);
    EXPECT_GT(h2, h1);
    EXPECT_EQ(OvbGetLastError(), 5);
    EXPECT_EQ(OvbOpenHandle(3), -1);
    EXPECT_EQ(OvbOpenHandle(4), -1);
    EXPECT_EQ(OvbOpenHandle(-1), -1);
    EXPECT_EQ(OvbSimOpenHandles(), 2);
    EXPECT_EQ(OvbCloseHandle(h2), 0);
    EXPECT_EQ(OvbCloseHandle(h2), OVB_E_HANDLE);
    EXPECT_EQ(OvbSimOpenHandles(), 1);
    // A handle is never given out twice.
    const int32_t again = OvbOpenHandle(2);
    EXPECT_GT(again, h2);
}

TEST(OvbPciTest, BadHandleOffsetOrAlignmentStoresNothing) {
    const Board b = OpenOne();
    for (int i = 0; i < 8; ++i) OvbSimPoke(0, 0x010 + i, 0x50 + i);
    struct Case {
        int32_t handle, offset, width;
        int32_t error;
    } cases[] = {
        {b.h + 1, 0x010, 1, OVB_E_HANDLE}, {b.h, -1, 1, OVB_E_OFFSET},    {b.h, 0x804, 1, OVB_E_OFFSET},
        {b.h, 0x7FFF, 1, OVB_E_OFFSET},    {b.h, 0x011, 2, OVB_E_ALIGN},  {b.h, 0x012, 4, OVB_E_ALIGN},
        {b.h, 0x803, 2, OVB_E_ALIGN},      {b.h, 0x804, 4, OVB_E_OFFSET}, {0, 0x010, 4, OVB_E_HANDLE},
    };
    for (const auto& c : cases) {
        uint8_t byte = 0xEE;
        int32_t word = 0x7777;
        int32_t rc = 0;
        if (c.width == 1) rc = OvbReadByte(c.handle, c.offset, &byte);
        else if (c.width == 2) rc = OvbReadWord(c.handle, c.offset, &word);
        else rc = OvbReadDWord(c.handle, c.offset, &word);
        EXPECT_EQ(rc, c.error) << c.offset;
        EXPECT_EQ(OvbGetLastError(), c.error);
        EXPECT_EQ(byte, 0xEE);
        EXPECT_EQ(word, 0x7777);
        if (c.width == 1) rc = OvbWriteByte(c.handle, c.offset, 0x11);
        else if (c.width == 2) rc = OvbWriteWord(c.handle, c.offset, 0x1111);
        else rc = OvbWriteDWord(c.handle, c.offset, 0x11111111);
        EXPECT_EQ(rc, c.error) << c.offset;
    }
    for (int i = 0; i < 8; ++i) EXPECT_EQ(OvbSimPeek(0, 0x010 + i), 0x50 + i);
    // A good call clears the last error.
    EXPECT_EQ(b.byte(0x010), 0x50);
    EXPECT_EQ(OvbGetLastError(), 0);
}

TEST(OvbPciTest, AccessWidthsAreLittleEndianAndWordsZeroExtended) {
    const Board b = OpenOne("board0=01,02,3,stop");
    for (int i = 0; i < 4; ++i) OvbSimPoke(0, 0x100 + i, 0xF1 + i);  // F1 F2 F3 F4
    EXPECT_EQ(b.dword(0x100), 0xF4F3F2F1u);
    EXPECT_EQ(b.word(0x100), 0xF2F1);
    EXPECT_EQ(b.word(0x102), 0xF4F3);
    EXPECT_EQ(b.byte(0x103), 0xF4);
    // The secondary window reaches the same bytes.
    EXPECT_EQ(b.dword(0x300), 0xF4F3F2F1u);
    OvbWriteWord(b.h, 0x302, static_cast<int16_t>(0xABCD));
    EXPECT_EQ(OvbSimPeek(0, 0x102), 0xCD);
    EXPECT_EQ(OvbSimPeek(0, 0x103), 0xAB);
    OvbWriteDWord(b.h, 0x5FC, 0x44332211);
    EXPECT_EQ(OvbSimPeek(0, 0x5FC), 0x11);
    EXPECT_EQ(OvbSimPeek(0, 0x5FF), 0x44);
}

// ---- The chip behind the map -----------------------------------------------------------

TEST(OvbPciTest, RegistersFollowTheirWriteRules) {
    const Board b = OpenOne("board0=05,03,2,stop");
    // BCR: SA 05, 6 Mbps (80H), OWN 03, as the switches latched them.
    EXPECT_EQ(b.byte(0x498), 0x85);
    EXPECT_EQ(b.byte(0x499), 0x03);
    EXPECT_EQ(b.word(0x498), 0x0385);
    // The bytes above a 16-bit register read 0 and take no writes.
    EXPECT_EQ(b.word(0x49A), 0);
    OvbWriteDWord(b.h, 0x498, 0x7777'0A07);
    EXPECT_EQ(b.dword(0x498), 0x0A07u);
    // FSR is the chip's: a host write leaves it.
    const uint8_t fsr = b.byte(0x494);
    OvbWriteByte(b.h, 0x494, static_cast<uint8_t>(fsr ^ 0x0F));
    EXPECT_EQ(b.byte(0x494), fsr);
    // 64-bit: RFR is read-only, LGR takes writes.
    const uint32_t rfr = b.dword(0x410);
    OvbWriteDWord(b.h, 0x410, ~static_cast<int32_t>(rfr));
    EXPECT_EQ(b.dword(0x410), rfr);
    OvbWriteDWord(b.h, 0x43C, 0x12345678);
    EXPECT_EQ(b.dword(0x43C), 0x12345678u);
    EXPECT_EQ(OvbSimPeek(0, 0x43F), 0x12);
}

TEST(OvbPciTest, ReadLockCountsDown) {
    const Board b = OpenOne("board0=01,02,3,stop");
    OvbSimPoke(0, 0x010, 0xAA);
    OvbWriteByte(b.h, 0x400, 3);  // PWRCR: three locked reads
    EXPECT_EQ(b.byte(0x400), 3);
    EXPECT_EQ(b.dword(0x010) & 0xFF, 0xAAu);
    EXPECT_EQ(b.byte(0x400), 2);
    // The locked reads come from the block latched at the first one.
    OvbSimPoke(0, 0x010, 0xBB);
    EXPECT_EQ(b.byte(0x010), 0xAA);
    EXPECT_EQ(b.byte(0x400), 1);
    // The secondary window has its own lock.
    EXPECT_EQ(b.byte(0x210), 0xBB);
    EXPECT_EQ(b.byte(0x400), 1);
    b.word(0x010);
    EXPECT_EQ(b.byte(0x400), 0);
    EXPECT_EQ(b.byte(0x010), 0xBB);
}

TEST(OvbPciTest, ControlBitSevenResetsTheChipAndClears) {
    const Board b = OpenOne("board0=07,01,3,run");
    ASSERT_NE(b.byte(0x44D) & 0x01, 0);  // started
    OvbWriteByte(b.h, 0x498, 0x3F);      // SA 3F by the host
    OvbSimPoke(0, 0x800, 0x78);
    OvbSimPoke(0, 0x801, 0x56);
    OvbWriteDWord(b.h, 0x800, 0x123456F8);
    EXPECT_EQ(b.dword(0x800), 0x12345678u);
    EXPECT_EQ(b.byte(0x44D), 0);     // stopped
    EXPECT_EQ(b.byte(0x498), 0xC7);  // the switches latched again
    EXPECT_EQ(b.word(0x480), 0x1FFF);
    // Any width reaching bit 7 resets.
    OvbWriteByte(b.h, 0x498, 0x3F);
    OvbWriteByte(b.h, 0x800, 0x80);
    EXPECT_EQ(b.byte(0x498), 0xC7);
    EXPECT_EQ(b.byte(0x800), 0x00);
}

TEST(OvbPciTest, BoardReachesRunAndSeesItsPartnersAreas) {
    const Board b = OpenOne("board0=10,02,3,start");
    EXPECT_EQ(b.byte(0x44D) & 0x0F, 0x01);  // START, no time passed
    ASSERT_TRUE(RunUntil(b, 2000, [&] { return (b.byte(0x44D) & 0x02) != 0; }));
    // The partners sit right after the board's area: 12H (two blocks) and 14H.
    ASSERT_TRUE(RunUntil(b, 2000, [&] { return b.byte(8 * 0x14) == 'M'; }));
    std::string mailer, partner;
    for (int i = 0; i < 8; ++i) mailer += static_cast<char>(b.byte(8 * 0x14 + i));
    for (int i = 0; i < 8; ++i) partner += static_cast<char>(b.byte(8 * 0x13 + i));
    EXPECT_EQ(mailer, "MAILER-3");
    EXPECT_EQ(partner, "PARTNER2");
    // MFR flags the partners once they are members, not the board itself.
    ASSERT_TRUE(RunUntil(b, 2000, [&] { return (b.byte(0x428 + 2) & 0x1C) == 0x1C; }));
    EXPECT_EQ(b.byte(0x428 + 2) & ~0x1F, 0);
}

TEST(OvbPciTest, BusyPartnerCountsAndMails) {
    OvbSimConfigure("clock=manual;board0=01,02,3");
    const Board b{OvbOpenHandle(0)};
    ASSERT_NE(b.byte(0x44D) & 0x02, 0);  // a default board starts in RUN
    const uint32_t first = b.dword(8 * 3);
    OvbSimAdvance(200);
    const uint32_t later = b.dword(8 * 3);
    EXPECT_GT(later, first);
    EXPECT_LE(later - first, 10u);
    // A mail every 3 s, into the ready MRB0.
    ASSERT_TRUE(RunUntil(b, 4000, [&] { return (b.byte(0x48C) & 0x80) != 0; }));
    std::string text;
    for (int i = 0; i < 4; ++i) text += static_cast<char>(b.byte(0x600 + i));
    EXPECT_EQ(text, "Mail");
}

TEST(OvbPciTest, MailFromPartnerArrivesInMrb0WithRcv) {
    const Board b = OpenOne("board0=20,01,3,run");
    OvbWriteByte(b.h, 0x48C, 0x40);  // MRB0 ready
    EXPECT_EQ(b.byte(0x48C), 0x40);
    const uint8_t mail[] = "Hello board, twenty bytes";
    ASSERT_EQ(OvbSimSendMail(0, mail, 20), 0);
    EXPECT_EQ(OvbSimSendMail(0, mail, 20), -1);  // still sending
    ASSERT_TRUE(RunUntil(b, 1000, [&] { return (b.byte(0x48C) & 0x80) != 0; }));
    EXPECT_EQ(b.byte(0x48C), 0x80 | 3);  // RCV, three packets
    EXPECT_EQ(b.byte(0x48D), 0x23);      // from the mailer at 23H, after the counter's two blocks
    for (int i = 0; i < 20; ++i) EXPECT_EQ(b.byte(0x600 + i), mail[i]) << i;
}

TEST(OvbPciTest, ManualClockMovesOnlyWhenAdvanced) {
    const Board b = OpenOne();
    const int64_t t0 = OvbSimTicks(0);
    b.byte(0);
    b.byte(0);
    EXPECT_EQ(OvbSimTicks(0), t0);
    OvbSimAdvance(20);
    b.byte(0);
    EXPECT_EQ(OvbSimTicks(0), t0 + 79);
    OvbSimAdvance(10);
    b.byte(0);
    OvbSimAdvance(10);
    b.byte(0);
    EXPECT_EQ(OvbSimTicks(0), t0 + 2 * 79);
}

TEST(OvbPciTest, CallLogHasOneLinePerCall) {
    OvbSimConfigure("clock=manual;busy=0;board0=01,02,3,stop");
    const int32_t h = OvbOpenHandle(0);
    uint8_t v;
    OvbReadByte(h, 0x498, &v);
    OvbWriteWord(h, 0x004, 0x2211);
    OvbReadDWord(h, 0x806, nullptr);
    OvbCloseHandle(h);
    const auto lines = Lines(CallLog());
    const std::string hs = std::to_string(h);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "OvbOpenHandle 0 -> " + hs);
    EXPECT_EQ(lines[1], "OvbReadByte " + hs + " 0x498 -> 0 0xC1");
    EXPECT_EQ(lines[2], "OvbWriteWord " + hs + " 0x004 0x2211 -> 0");
    EXPECT_EQ(lines[3], "OvbReadDWord " + hs + " 0x806 -> 3");
    EXPECT_EQ(lines[4], "OvbCloseHandle " + hs + " -> 0");
}

}  // namespace

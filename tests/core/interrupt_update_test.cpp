// The interrupt update: events from rises and the tick's events, the three
// lines, the timing points, the read locks, the DRFR periods and the
// interrupt stop.
#include "HostFixture.h"

using namespace ovr;
using ovr::test::HostNet;

namespace {

class Interrupts : public HostNet {
protected:
    static constexpr int s = 2;
    // gtest runs this once before a test. The table tests call it again after LSI_Station_Reset,
    // so that every row starts from the running phase with no edge and no event left over from the
    // row before.
    void SetUp() override {
        n.CurStation = s;
        n.RegH(s, Reg::SCR) = SCR::PhaseRun;
        // The matrix test enables nearly all bits of a line, so a counter that met a timing point
        // would add its own bit to the expected status.
        n.RegL(s, Reg::SCR) = 40;  // no timing point
        sync();
    }
    // The last update saw the registers as they are now; no events pending.
    void sync() {
        // With the Prev copies equal to the registers, neither a rise nor a fall is found. A test
        // must therefore alter a byte after this call, or the change is absorbed here and raises
        // nothing.
        n.PrevScrHigh[s] = n.RegH(s, Reg::SCR);
        n.PrevSsrHigh[s] = n.RegH(s, Reg::SSR);
        n.PrevSsrLow[s] = n.RegL(s, Reg::SSR);
        n.PrevMscrHigh[s] = n.RegH(s, Reg::MSCR);
        n.IntEventHigh[s] = n.IntEventLow[s] = 0;
    }
    void update() {
        n.CurStation = s;
        n.LSI_Interrupt_Update();
    }
};

// ---- The matrix: every event, every line, mask set or clear -------------------------

struct EventCase {
    const char* what;
    bool high;   // which status byte
    Byte bit;
    void (*raise)(Network&, int);
};

void ssrHighRise(Network& n, int s, Byte b) { n.RegH(s, Reg::SSR) |= b; }

// Rows provoke an event in one of three ways: a changed register byte, a falsified Prev copy, or a
// bit put straight into IntEventHigh or IntEventLow. The MGR rows clear the bit in PrevSsrLow
// only, so they need it already set in SSR after the reset. Several causes may share a bit: three
// rows expect MEMBER and two expect MAILEND.
const EventCase kEvents[] = {
    {"RUN started", true, IntHigh::RUNSTART, [](Network& n, int s) { n.PrevScrHigh[s] = SCR::START; }},
    {"new member", true, IntHigh::MEMBER, [](Network& n, int s) { ssrHighRise(n, s, SSR::NEWMEMBER); }},
    {"member lost", true, IntHigh::MEMBER, [](Network& n, int s) { ssrHighRise(n, s, SSR::MEMBERLOST); }},
    {"member change from the bookkeeping", true, IntHigh::MEMBER,
     [](Network& n, int s) { n.IntEventHigh[s] |= IntHigh::MEMBER; }},
    {"LGR linked", true, IntHigh::LGRLINKED, [](Network& n, int s) { ssrHighRise(n, s, SSR::LGR_LINKED); }},
    {"LGR not linked", true, IntHigh::LGRNOTLINKED,
     [](Network& n, int s) { ssrHighRise(n, s, SSR::LGR_NOTLINKED); }},
    {"BREAK seen", true, IntHigh::BREAKSEEN, [](Network& n, int s) { ssrHighRise(n, s, SSR::BREAKSEEN); }},
    {"FS-change notice", true, IntHigh::FSNOTICE, [](Network& n, int s) { ssrHighRise(n, s, SSR::FSCHG); }},
    {"PING", true, IntHigh::PING, [](Network& n, int s) { n.IntEventHigh[s] |= IntHigh::PING; }},
    {"CALL seen", true, IntHigh::CALLSEEN, [](Network& n, int s) { ssrHighRise(n, s, SSR::CALLSEEN); }},
    {"mail received", false, IntLow::MAILRX, [](Network& n, int s) { n.IntEventLow[s] |= IntLow::MAILRX; }},
    {"send ended: SEND fell", false, IntLow::MAILEND,
     [](Network& n, int s) { n.PrevMscrHigh[s] = MSCR::SEND; }},
    {"send ended: failure rose", false, IntLow::MAILEND,
     [](Network& n, int s) {
         // SEND stays set in both the register and its Prev copy, so the falling edge of the row
         // above cannot occur and the failure bit alone must raise MAILEND.
         n.RegH(s, Reg::MSCR) = MSCR::SEND | MSCR::FAIL;
         n.PrevMscrHigh[s] = MSCR::SEND;
     }},
    {"MGR not matched", false, IntLow::MGRNOMATCH,
     [](Network& n, int s) { n.PrevSsrLow[s] &= static_cast<Byte>(~SSR::MGR_NOMATCH); }},
    {"MGR incomplete", false, IntLow::MGRINCOMPLETE,
     [](Network& n, int s) { n.PrevSsrLow[s] &= static_cast<Byte>(~SSR::MGR_INCOMPLETE); }},
    {"FS changed", false, IntLow::FSCHANGED, [](Network& n, int s) { n.IntEventLow[s] |= IntLow::FSCHANGED; }},
    {"RUN stopped", false, IntLow::RUNSTOP,
     [](Network& n, int s) {
         n.RegH(s, Reg::SCR) = SCR::TOSTOP;
         n.PrevScrHigh[s] = SCR::PhaseRun;
     }},
};

// Each event runs six times, three lines by two masks. The masked-off run keeps the neighbouring
// bits enabled, so it also catches an event that sets a wrong bit, which an empty mask would hide.
TEST_F(Interrupts, EventMaskLineMatrix) {
    const int sr[3] = {Reg::INT0SR, Reg::INT1SR, Reg::INT2SR};
    const int cr[3] = {Reg::INT0CR, Reg::INT1CR, Reg::INT2CR};
    for (const EventCase& e : kEvents) {
        for (int line = 0; line < 3; ++line) {
            // True means that the event's bit is enabled in the control register, false that it is
            // switched off.
            for (bool masked : {true, false}) {
                // Status bits collect from update to update, so without a reset the previous
                // combination would still show in the registers and lines.
                n.LSI_Station_Reset(s);
                SetUp();
                // Enable every other bit of the line, and this one when masked.
                const int mask = masked ? 0xFFFF : ~((e.high ? e.bit << 8 : e.bit)) & 0xFFFF;
                // Bits 0 and 1, timing and data change on INT0 and INT1, are left out for INT2.
                // With PING switched off the value is 0xBFFF for INT0 and INT1 and 0xBFFC for
                // INT2.
                set16(s, cr[line], mask & (line == 2 ? 0xFFFC : 0xFFFF));
                e.raise(n, s);
                update();
                const int want = masked ? (e.high ? e.bit << 8 : e.bit) : 0;
                SCOPED_TRACE(::testing::Message() << e.what << " INT" << line << (masked ? " enabled" : " masked off"));
                EXPECT_EQ(r16(s, sr[line]), want);
                // The lines are a bit set: 1 for INT0, 2 for INT1, 4 for INT2. Equality also
                // proves that no second line has come on.
                EXPECT_EQ(n.IntLine[s], masked ? (1 << line) : 0);
                for (int other = 0; other < 3; ++other)
                    if (other != line) {
                        EXPECT_EQ(r16(s, sr[other]), 0);
                    }
            }
        }
    }
}

TEST_F(Interrupts, EventsAreRaisedOncePerRise) {
    set16(s, Reg::INT2CR, IntHigh::CALLSEEN << 8);
    n.RegH(s, Reg::SSR) |= SSR::CALLSEEN;
    update();
    EXPECT_EQ(r16(s, Reg::INT2SR), IntHigh::CALLSEEN << 8);
    wh(s, Reg::INT2SR, 0xFF);
    n.IntEventHigh[s] = 0;
    update();  // the SSR bit is still set: no new rise
    EXPECT_EQ(r16(s, Reg::INT2SR), 0);
    n.RegH(s, Reg::SSR) &= static_cast<Byte>(~SSR::CALLSEEN);
    // This update has to see the bit clear. Without it PrevSsrHigh would still hold CALLSEEN, and
    // setting the bit again would not be a rise.
    update();
    n.RegH(s, Reg::SSR) |= SSR::CALLSEEN;
    update();
    EXPECT_EQ(r16(s, Reg::INT2SR), IntHigh::CALLSEEN << 8);
}

// PING arrives in the first update, MAILRX in the second and nothing in the third. The final value
// holds both bits, so an update adds to the status and does not rebuild it from the current
// events.
TEST_F(Interrupts, StatusBitsStayUntilClearedAndCollect) {
    set16(s, Reg::INT1CR, 0xFFFF & ~0x0002);
    n.IntEventHigh[s] = IntHigh::PING;
    update();
    n.IntEventHigh[s] = 0;
    n.IntEventLow[s] = IntLow::MAILRX;
    update();
    n.IntEventLow[s] = 0;
    update();
    EXPECT_EQ(r16(s, Reg::INT1SR), (IntHigh::PING << 8) | IntLow::MAILRX);
}

// ---- Timing points ------------------------------------------------------------------

TEST_F(Interrupts, TimingPointAOnItsCounterValue) {
    struct Case { int line; int counter; int it; bool enabled; bool set; };
    const Case cases[] = {
        {0, 5, 5, true, true}, {0, 4, 5, true, false}, {0, 5, 5, false, false},
        {1, 0, 0, true, true}, {1, 66, 66, true, true}, {1, 7, 6, true, false},
    };
    for (const Case& c : cases) {
        n.LSI_Station_Reset(s);
        SetUp();
        const int cr = c.line == 0 ? Reg::INT0CR : Reg::INT1CR;
        const int it = c.line == 0 ? Reg::IT0CR : Reg::IT1CR;
        const int sr = c.line == 0 ? Reg::INT0SR : Reg::INT1SR;
        set16(s, cr, c.enabled ? IntLow::TIMING_A : 0);
        // The point for timing A is in the low byte of IT0CR or IT1CR; the high byte belongs to
        // the data change, tested below.
        n.RegL(s, it) = static_cast<Byte>(c.it);
        n.RegL(s, Reg::SCR) = static_cast<Byte>(c.counter);
        update();
        EXPECT_EQ(r16(s, sr), c.set ? IntLow::TIMING_A : 0) << c.line << " " << c.counter;
        EXPECT_EQ(n.RfrLfrUnlocked[s], c.set ? VbFalse : VbTrue);
    }
}

TEST_F(Interrupts, DataChangeGoesToTheLineThatSelectsIt) {
    struct Case {
        const char* what;
        int int0cr, int1cr;  // low bytes
        int counter;
        int changed;
        int int0sr, int1sr;  // expected low bytes
    };
    // Bit 0x02 in INT1CR moves the data change to INT1 altogether. With both lines enabled,
    // counter 7 meets INT0's point yet sets nothing, and only counter 9 sets a bit, in INT1SR.
    const Case cases[] = {
        {"INT0 at IT0CR high", 0x02, 0x00, 7, 8, 0x02, 0x00},
        {"INT0 off the point", 0x02, 0x00, 8, 8, 0x00, 0x00},
        {"INT0 no change", 0x02, 0x00, 7, 0, 0x00, 0x00},
        {"INT0 not enabled", 0x00, 0x00, 7, 8, 0x00, 0x00},
        {"INT1 at IT1CR high", 0x00, 0x02, 9, 8, 0x00, 0x02},
        {"INT1 takes it, INT0 bit ignored", 0x02, 0x02, 7, 8, 0x00, 0x00},
        {"INT1 takes it at its own point", 0x02, 0x02, 9, 8, 0x00, 0x02},
    };
    for (const Case& c : cases) {
        n.LSI_Station_Reset(s);
        SetUp();
        set16(s, Reg::INT0CR, c.int0cr);
        set16(s, Reg::INT1CR, c.int1cr);
        // The high bytes put the data-change points at counter 7 for INT0 and 9 for INT1.
        set16(s, Reg::IT0CR, 0x0700);
        set16(s, Reg::IT1CR, 0x0900);
        n.RegL(s, Reg::SCR) = static_cast<Byte>(c.counter);
        n.DataChanged[s] = static_cast<Byte>(c.changed);
        update();
        EXPECT_EQ(r16(s, Reg::INT0SR), c.int0sr) << c.what;
        EXPECT_EQ(r16(s, Reg::INT1SR), c.int1sr) << c.what;
        EXPECT_EQ(n.DrfrUnlocked[s], (c.int0sr | c.int1sr) ? VbFalse : VbTrue) << c.what;
    }
}

// ---- Lines, panel, read locks -------------------------------------------------------------

TEST_F(Interrupts, LineChangeRedrawsTheIndicatorOnce) {
    set16(s, Reg::INT0CR, IntHigh::PING << 8);
    t.panel.clear();
    n.IntEventHigh[s] = IntHigh::PING;
    update();
    update();
    EXPECT_EQ(n.IntLine[s], IntLineBit::INT0);
    EXPECT_EQ(t.panel.calls, std::vector<std::string>{"INT_SET(2)"});
}

TEST_F(Interrupts, ReadLockFlagsFollowThePendingStatuses) {
    struct Case { int k; int value; bool rfr; bool drfr; };
    // RFR and LFR are locked by high bits 0x02, 0x04 and 0x08 and by low bit 0x01, DRFR by low bit
    // 0x02. The values 0xF100 and 0x00FC are the remaining bits of their bytes, and they must lock
    // nothing.
    const Case cases[] = {
        {Reg::INT0SR, 0x0200, false, true}, {Reg::INT1SR, 0x0400, false, true},
        {Reg::INT2SR, 0x0800, false, true}, {Reg::INT2SR, 0xF100, true, true},
        {Reg::INT0SR, 0x0001, false, true}, {Reg::INT1SR, 0x0001, false, true},
        {Reg::INT0SR, 0x0002, true, false}, {Reg::INT1SR, 0x0002, true, false},
        {Reg::INT2SR, 0x00FC, true, true},  {Reg::INT0SR, 0x00FC, true, true},
    };
    for (const Case& c : cases) {
        n.LSI_Station_Reset(s);
        SetUp();
        set16(s, c.k, c.value);
        update();
        EXPECT_EQ(n.RfrLfrUnlocked[s], c.rfr ? VbTrue : VbFalse) << Reg16Name[c.k] << std::hex << " " << c.value;
        EXPECT_EQ(n.DrfrUnlocked[s], c.drfr ? VbTrue : VbFalse) << Reg16Name[c.k] << std::hex << " " << c.value;
    }
}

TEST_F(Interrupts, PreviousValuesAreTakenAtTheEnd) {
    n.RegH(s, Reg::SCR) = 0x43;
    n.RegH(s, Reg::SSR) = 0x81;
    n.RegL(s, Reg::SSR) = 0x35;
    n.RegH(s, Reg::MSCR) = 0x50;
    update();
    EXPECT_EQ(n.PrevScrHigh[s], 0x43);
    EXPECT_EQ(n.PrevSsrHigh[s], 0x81);
    EXPECT_EQ(n.PrevSsrLow[s], 0x35);
    EXPECT_EQ(n.PrevMscrHigh[s], 0x50);
}

// ---- DRFR periods -----------------------------------------------------------------------

TEST_F(Interrupts, DrfrTimingAtPointB) {
    struct Case {
        const char* what;
        int int1crLow;
        int counter;
        int pending;  // INT0SR low
        // The first flag covers DRFR and the DCHG bit, the second the accumulator behind them,
        // ChangeAcc and DataChanged. They part in one row: with a change pending at the point DRFR
        // is kept, while collecting starts afresh.
        bool cleared, accCleared;
    };
    const Case cases[] = {
        {"IT0CR high, nothing pending", 0x00, 7, 0x00, true, true},
        {"IT0CR high, change pending", 0x00, 7, 0x02, false, true},
        {"other counter", 0x00, 8, 0x00, false, false},
        {"INT1 selects: IT1CR high", 0x02, 9, 0x00, true, true},
        {"INT1 selects: IT0CR high is no point", 0x02, 7, 0x00, false, false},
        {"timing A pending does not hold DRFR", 0x00, 7, 0x01, true, true},
    };
    for (const Case& c : cases) {
        n.LSI_Station_Reset(s);
        SetUp();
        set16(s, Reg::INT1CR, c.int1crLow);
        set16(s, Reg::IT0CR, 0x0700);
        set16(s, Reg::IT1CR, 0x0900);
        set16(s, Reg::INT0SR, c.pending);
        n.RegL(s, Reg::SCR) = static_cast<Byte>(c.counter);
        setSlot(s, Slot::DRFR, 0x1234);
        setSlot(s, Slot::ChangeAcc, 0x5678);
        n.DataChanged[s] = 8;
        n.RegH(s, Reg::SSR) = SSR::DCHG | SSR::LGR_LINKED;
        n.LSI_DRFR_Timing();
        EXPECT_EQ(slot(s, Slot::DRFR), c.cleared ? 0u : 0x1234u) << c.what;
        EXPECT_EQ(n.RegH(s, Reg::SSR), c.cleared ? SSR::LGR_LINKED : SSR::DCHG | SSR::LGR_LINKED) << c.what;
        EXPECT_EQ(slot(s, Slot::ChangeAcc), c.accCleared ? 0u : 0x5678u) << c.what;
        EXPECT_EQ(n.DataChanged[s], c.accCleared ? 0 : 8) << c.what;
    }
}

TEST_F(Interrupts, DrfrLatchShowsTheChangesSinceThePoint) {
    setSlot(s, Slot::ChangeAcc, 0x8001);
    // An old value that must be replaced, not merged: an OR with 0x8001 would give 0xFF01.
    setSlot(s, Slot::DRFR, 0xFF00);
    for (int changed : {8, 0}) {
        n.DataChanged[s] = static_cast<Byte>(changed);
        // DCHG starts opposite to what is expected, so the latch has to set it when changed is 8
        // and clear it when changed is 0.
        n.RegH(s, Reg::SSR) = static_cast<Byte>(SSR::NEWMEMBER | (changed ? 0 : SSR::DCHG));
        int st = s;
        n.LSI_DRFR_Latch(st);
        EXPECT_EQ(slot(s, Slot::DRFR), 0x8001u);
        EXPECT_EQ(n.RegH(s, Reg::SSR), SSR::NEWMEMBER | changed);
    }
}

// ---- Interrupt stop ---------------------------------------------------------------------

TEST_F(Interrupts, InterruptStopOnlyFromNoLineToALine) {
    struct Case {
        const char* what;
        bool intStop;
        int lineBefore;       // IntLine before (statuses set to match)
        int cr0, cr2;         // INT0CR high, INT2CR high enabling PING
        bool hintOpen;
        bool stops;
        int tab;              // -1 none
    };
    // When INT0 comes on, tab 4 is chosen, also together with INT2; tab 5 is for INT2 alone. A
    // closed summary suppresses only the tab, while the click and the beep still come.
    const Case cases[] = {
        {"INT0 with the summary open", true, 0, 0x40, 0, true, true, 4},
        {"INT2 alone: the INT2CR page", true, 0, 0, 0x40, true, true, 5},
        {"INT0 and INT2", true, 0, 0x40, 0x40, true, true, 4},
        {"summary closed", true, 0, 0x40, 0, false, true, -1},
        {"a line already active", true, IntLineBit::INT1, 0x40, 0, true, false, -1},
        {"stop not set", false, 0, 0x40, 0, true, false, -1},
    };
    for (const Case& c : cases) {
        n.LSI_Station_Reset(s);
        SetUp();
        t.settings.IntStop[s] = c.intStop ? VbTrue : VbFalse;
        t.frame = {};
        t.frame.hintOpen = c.hintOpen;
        if (c.lineBefore) {
            // IntLine alone would not do: the line is worked out from the pending statuses, so
            // INT1SR needs a bit for INT1 to count as active before and after PING.
            set16(s, Reg::INT1SR, IntHigh::RUNSTART << 8);
            n.IntLine[s] = static_cast<Byte>(c.lineBefore);
        }
        n.RegH(s, Reg::INT0CR) = static_cast<Byte>(c.cr0);
        n.RegH(s, Reg::INT2CR) = static_cast<Byte>(c.cr2);
        n.IntEventHigh[s] = IntHigh::PING;
        update();
        EXPECT_EQ(t.frame.clicks, c.stops ? std::vector<int>{1} : std::vector<int>{}) << c.what;
        EXPECT_EQ(t.frame.beeps, c.stops ? 1 : 0) << c.what;
        EXPECT_EQ(t.frame.tabs, c.tab >= 0 ? std::vector<int>{c.tab} : std::vector<int>{}) << c.what;
    }
}

TEST_F(Interrupts, InterruptStopOnlyForItsStation) {
    // The stations on either side of station 2 are used, so an index that is off by one would show
    // as a click.
    t.settings.IntStop[1] = VbTrue;
    t.settings.IntStop[3] = VbTrue;
    set16(s, Reg::INT0CR, IntHigh::PING << 8);
    n.IntEventHigh[s] = IntHigh::PING;
    update();
    EXPECT_TRUE(t.frame.clicks.empty());
}

TEST_F(Interrupts, HeadlessInterruptStopIsSkipped) {
    // With no frame to click or beep, the update must skip the stop yet still finish, which the
    // active INT0 line shows.
    n.setFrame(nullptr);
    t.settings.IntStop[s] = VbTrue;
    set16(s, Reg::INT0CR, IntHigh::PING << 8);
    n.IntEventHigh[s] = IntHigh::PING;
    update();
    EXPECT_EQ(n.IntLine[s], IntLineBit::INT0);
}

}  // namespace

// The full redraw: every part's picture, label and list selection from the
// shared state, values out of range, and that nothing is repainted when
// nothing changed.
#include <QCheckBox>

#include "PanelFixture.h"

using namespace ovr;
using namespace ovr::test;

namespace {

using Redraw = PanelFixture;

// Writes the switch tables by plain assignment, which draws nothing, then calls Hard_Boad_Paint
// and reads the parts back. Most tests here work in this way.
TEST_F(Redraw, RotarySwitchesShowBothDigitsAndSelectTheirListEntry) {
    struct Case {
        int value, high, low;
    };
    // The value splits into a high and a low hex digit: 1AH gives 1 and 10. Going from 3FH to 00H
    // makes the digits change in both directions, so a picture left over from the previous case is
    // noticed.
    for (const Case c : {Case{0x3F, 3, 15}, Case{0x00, 0, 0}, Case{0x1A, 1, 10}, Case{0x20, 2, 0}}) {
        SCOPED_TRACE(c.value);
        for (int n = 1; n <= 4; ++n) net().SaSwitch[n] = static_cast<Byte>(c.value);
        // OWN exists on boards 1 to 3 only, while SA reaches board 4; the loops below keep the
        // same limits.
        for (int n = 1; n <= 3; ++n) net().OwnSwitch[n] = static_cast<Byte>(c.value);
        net().DoSaSwitch = static_cast<Byte>(c.value);
        panel->Hard_Boad_Paint();
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(panel->B_SAH[n]->picture(), Pic(PicSet::BA_RDIPH, c.high));
            EXPECT_EQ(panel->B_SAL[n]->picture(), Pic(PicSet::BA_RDIPL, c.low));
            // The lists hold 64 entries in the order of their values, so the value is the index:
            // 1AH selects entry 26.
            EXPECT_EQ(panel->SelSA[n]->currentIndex(), c.value);
            EXPECT_EQ(panel->B_SA[n]->printed(), "SA.");
        }
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(panel->B_OWNH[n]->picture(), Pic(PicSet::BA_RDIPH, c.high));
            EXPECT_EQ(panel->B_OWNL[n]->picture(), Pic(PicSet::BA_RDIPL, c.low));
            EXPECT_EQ(panel->SelOWN[n]->currentIndex(), c.value);
        }
        EXPECT_EQ(panel->B4_DOSAH->picture(), Pic(PicSet::BA_RDIPH, c.high));
        EXPECT_EQ(panel->B4_DOSAL->picture(), Pic(PicSet::BA_RDIPL, c.low));
        EXPECT_EQ(panel->SelDOSA->currentIndex(), c.value);
        EXPECT_EQ(panel->B4_DOSA->printed(), "DOSA");
    }
}

// The speed code is picture number and list index at once. The CPU list instead needs a mapping
// from two fields, which the second half checks.
TEST_F(Redraw, SpeedAndCpuListsFollowTheStations) {
    for (int code = 0; code <= 3; ++code) {
        for (int n = 1; n <= 4; ++n) net().BpsSwitch[n] = static_cast<Byte>(code);
        panel->Hard_Boad_Paint();
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(panel->B_BPS[n]->picture(), Pic(PicSet::BA_BPS, code));
            EXPECT_EQ(panel->B_BPS[n]->printed(), "BPS");
            EXPECT_EQ(panel->SelBPS[n]->currentIndex(), code);
        }
    }
    // Width code and byte order to the CPU list's item; 3 is the reset's 32 bits.
    struct Case {
        Byte width;
        Flag big;
        int item;
    };
    // Little-endian items are 0 to 2 and big-endian ones 3 to 5, so the byte order adds 3. Widths
    // run the other way, from 32 bits down to 8: code 1 with big set gives 1 + 3 = 4, and code 0
    // gives 2 + 3 = 5. Codes 2 and 3 share an item.
    for (const Case c : {Case{3, 0, 0}, Case{2, 0, 0}, Case{1, 0, 1}, Case{0, 0, 2}, Case{3, -1, 3}, Case{2, -1, 3},
                         Case{1, -1, 4}, Case{0, -1, 5}}) {
        net().CpuBusWidth[2] = c.width;
        net().CpuBigEndian[2] = c.big;
        // The mapping is checked by itself before the redraw, so a failure shows whether
        // Hard_CPU_ListIndex or the drawing is at fault.
        EXPECT_EQ(Hard::Hard_CPU_ListIndex(2), c.item);
        panel->Hard_Boad_Paint();
        EXPECT_EQ(panel->SelCPU[2]->currentIndex(), c.item);
    }
}

// Sets the flags directly, without the lamp operations, and lights each kind on a different board.
// The dark neighbours checked below would show lit if boards were mixed up.
TEST_F(Redraw, LampsComeStraightFromTheirFlags) {
    Network& n = net();
    n.LedMON[1] = -1;
    n.LedLCARE[2] = -1;
    n.LedMCARE[3] = -1;
    n.LedPING[4] = -1;
    n.LedDONA = -1;
    panel->Hard_Boad_Paint();
    EXPECT_EQ(panel->B_MON[1]->picture(), Pic(PicSet::BA_MON, 1));
    EXPECT_EQ(panel->B_MON[2]->picture(), Pic(PicSet::BA_MON, 0));
    // LCARE and MCARE share one picture set: 0 is dark for both, 2 is LCARE lit and 1 is MCARE
    // lit.
    EXPECT_EQ(panel->B_LCARE[2]->picture(), Pic(PicSet::BA_CHK, 2));
    EXPECT_EQ(panel->B_LCARE[3]->picture(), Pic(PicSet::BA_CHK, 0));
    EXPECT_EQ(panel->B_MCARE[3]->picture(), Pic(PicSet::BA_CHK, 1));
    EXPECT_EQ(panel->B_PING[4]->picture(), Pic(PicSet::BA_PING, 1));
    EXPECT_EQ(panel->B_PING[1]->picture(), Pic(PicSet::BA_PING, 0));
    EXPECT_EQ(panel->B4_DONA->picture(), Pic(PicSet::BA_MON, 1));
    EXPECT_EQ(panel->B_MON[1]->printed(), "MON");
    EXPECT_EQ(panel->B_LCARE[2]->printed(), "LCARE");
    EXPECT_EQ(panel->B_MCARE[3]->printed(), "MCARE");
    EXPECT_EQ(panel->B_PING[4]->printed(), "PING");
    EXPECT_EQ(panel->B4_DONA->printed(), "DONA");
    // The redraw starts no lamp timer.
    EXPECT_EQ(panel->lampTimers().due(4), 2000);
}

TEST_F(Redraw, InterruptLinesAndOutputLampsOfEachStation) {
    struct IntCase {
        Byte line;
        const char* printed;
    };
    // The line value is a set of bits and also the picture number. 5 is 101 in binary, so INT2 and
    // INT0 are printed, the highest first; printed() puts a bar between separate texts.
    for (const IntCase c : {IntCase{0, ""}, IntCase{5, "INT2|INT0"}, IntCase{2, "INT1"}, IntCase{7, "INT2|INT1|INT0"}}) {
        net().IntLine[1] = c.line;
        panel->Hard_Boad_Paint();
        EXPECT_EQ(panel->B_INT[1]->picture(), Pic(PicSet::BA_INT, c.line));
        EXPECT_EQ(panel->B_INT[1]->printed(), c.printed);
        EXPECT_EQ(panel->B_INT[1]->textColour(), QColor(Qt::black));
    }
    // Only SSR.PO shows: F5H lights PO0 and PO2.
    net().RegL(3, Reg::SSR) = 0xF5;
    panel->Hard_Boad_Paint();
    // The upper half of F5H is all ones, so PO1 and PO3 would light if a lamp took its bit from
    // there. The lower half is 0101.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(panel->B_POLamp[3][k]->picture(), Pic(PicSet::BA_LEDG, k == 0 || k == 2 ? 1 : 0)) << k;
    EXPECT_EQ(panel->B_PO[3]->printed(), "Po3 Po2 Po1 Po0");
}

// Starts with all six connectors in, where only the ends of the chain, boards 1 and 4, show a
// terminator, and then pulls one to see the end move.
TEST_F(Redraw, PlugsAndTerminatorsFollowTheCable) {
    for (Flag& j : net().JackPlugged) j = -1;
    panel->Hard_Boad_Paint();
    for (int j = 0; j < 6; ++j) EXPECT_EQ(panel->Plug[j]->picture(), Pic(PicSet::BA_P, 1)) << j;
    // A board inside the chain has neither the terminator picture nor its label, so both are
    // checked.
    EXPECT_EQ(panel->B_Rt[2]->picture(), Pic(PicSet::BA_RT, 0));
    EXPECT_EQ(panel->B_Rt[2]->printed(), "");
    EXPECT_EQ(panel->B_Rt[3]->picture(), Pic(PicSet::BA_RT, 0));
    for (int b : {1, 4}) {
        EXPECT_EQ(panel->B_Rt[b]->picture(), Pic(PicSet::BA_RT, 1));
        EXPECT_EQ(panel->B_Rt[b]->printed(), "Rt");
    }
    // Connector 0 out: board 2 ends the chain; board 3 depends on 2-5 alone.
    net().JackPlugged[0] = 0;
    panel->Hard_Boad_Paint();
    EXPECT_EQ(panel->Plug[0]->picture(), Pic(PicSet::BA_P, 0));
    EXPECT_EQ(panel->B_Rt[2]->picture(), Pic(PicSet::BA_RT, 1));
    EXPECT_EQ(panel->B_Rt[2]->printed(), "Rt");
    // Board 3 still has its own connectors in, so pulling connector 0 must leave its terminator
    // out.
    EXPECT_EQ(panel->B_Rt[3]->picture(), Pic(PicSet::BA_RT, 0));
}

// Loads the send block by hand and checks that one redraw derives the pin directions, the input
// bytes and the pictures from it.
TEST_F(Redraw, IoBoardSwitchesAndPinsFromTheSendBlock) {
    Network& n = net();
    n.IoInput[4] = 0x89;  // LFS latched, IOSWAP, IOS 1
    n.IoInput[5] = 0x01;  // DOHL
    n.IoInput[6] = 0x81;  // INV 0 and 7
    n.ClrlSwitch = -1;
    n.PiSwitch[3] = 0xFF;
    n.PiSwitch[0] = 0x01;
    n.InvMask[0] = 0x0F;
    // Deliberately differs from the IOS 1 set above; otherwise a redraw that moved the list would
    // go unnoticed.
    panel->SelIOS->setCurrentIndex(6);
    panel->Hard_Boad_Paint();
    EXPECT_EQ(panel->B4_LFS->picture(), Pic(PicSet::BA_LFS, 1));
    EXPECT_EQ(panel->B4_IOSWAP->picture(), Pic(PicSet::BA_IOSWAP, 1));
    EXPECT_EQ(panel->B4_IOS->picture(), Pic(PicSet::BA_IOS, 1));
    EXPECT_EQ(panel->B4_DOHL->picture(), Pic(PicSet::BA_ESEL, 1));
    EXPECT_EQ(panel->B4_CLRL->picture(), Pic(PicSet::BA_CLR, 1));
    EXPECT_EQ(panel->B4_CLRH->picture(), Pic(PicSet::BA_CLR, 0));
    for (int j = 0; j < 8; ++j) EXPECT_EQ(panel->INV[j]->picture(), Pic(PicSet::BA_PI, j == 0 || j == 7)) << j;
    EXPECT_EQ(panel->SelIOS->currentIndex(), 6);  // the redraw leaves it
    // IOS 1 with IOSWAP: pins 28-31 inputs, the rest outputs.
    const Byte mask[4] = {0xFF, 0xFF, 0xFF, 0x0F};
    // IOS 1 alone makes pins 28-31 outputs, which is F0H in byte 3. IOSWAP inverts all four bytes,
    // giving 0FH there and FFH in the others.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(n.PioOutMask[k], mask[k]) << k;
    // The switches give FFH and the output bits 0FH are taken out, leaving F0H. INV 7 is set in
    // IoInput[6], but InvMask[3] was not, and the result shows that the redraw uses InvMask as it
    // stands.
    EXPECT_EQ(n.IoInput[3], 0xF0);
    // Switch 0 is on and the low nibble is inverted, yet the byte is 0, because every pin in it is
    // an output.
    EXPECT_EQ(n.IoInput[0], 0x00);
    EXPECT_EQ(panel->PIO[31]->picture(), Pic(PicSet::BA_PI, 1));
    // Pin 27 has its switch on as well, but as an output it shows the received bit, which is 0.
    EXPECT_EQ(panel->PIO[27]->picture(), Pic(PicSet::BA_PO, 0));
    // Output lamps show the received bit through the inversion.
    EXPECT_EQ(panel->PIO[0]->picture(), Pic(PicSet::BA_PO, 1));
    // The received byte is 0. Pin 0 lies under InvMask 0FH and lights, 0 xor 1; pin 4 lies outside
    // it and stays dark.
    EXPECT_EQ(panel->PIO[4]->picture(), Pic(PicSet::BA_PO, 0));
    // Labels printed over the switch pictures.
    EXPECT_EQ(panel->B4_IOS->printed(), "IOS");
    EXPECT_EQ(panel->B4_IOSWAP->printed(), "IOSWAP");
    EXPECT_EQ(panel->B4_LFS->printed(), "LFS");
    EXPECT_EQ(panel->B4_DOHL->printed(), "DOHL");
    EXPECT_EQ(panel->B4_CLRL->printed(), "CLRL");
}

TEST_F(Redraw, FieldCaptionsAndPinNumbers) {
    panel->Hard_Boad_Paint();
    const auto& texts = panel->PioBase->texts();
    // One caption and 32 pin numbers. The numbers are indexed from 31 down to 0, so a wrong count
    // must stop the test before the list is read.
    ASSERT_EQ(texts.size(), 33);
    EXPECT_EQ(texts[0].text, "PIO-Pin Signal");
    // Pin 31 at (4, 50), pin 16 at (268, 50), pin 10 at (76 + 72 ... ), pin 9
    // three pixels right of the grid, pin 0 at (271, 97); each with a blank.
    auto numberOf = [&](int pin) { return texts[1 + (31 - pin)]; };
    // A number begins 4 px left of its pin: pin 31 at 8 - 4 = 4, pin 10 at 96 - 4 = 92. One-digit
    // numbers move 3 px to the right: pin 9 at 112 - 4 + 3 = 111, pin 0 at 272 - 4 + 3 = 271.
    EXPECT_EQ(numberOf(31), (PartBox::Text{4, 50, " 31", 1}));
    EXPECT_EQ(numberOf(16), (PartBox::Text{268, 50, " 16", 1}));
    EXPECT_EQ(numberOf(15), (PartBox::Text{4, 97, " 15", 1}));
    EXPECT_EQ(numberOf(10), (PartBox::Text{92, 97, " 10", 1}));
    EXPECT_EQ(numberOf(9), (PartBox::Text{111, 97, " 9", 1}));
    EXPECT_EQ(numberOf(0), (PartBox::Text{271, 97, " 0", 1}));
    const auto& inv = panel->InvBase->texts();
    // The caption and eight digits, from 7 down to 0, each 5 px right of its switch's x: 8 + 5 =
    // 13 for INV 7, 120 + 5 = 125 for INV 0.
    ASSERT_EQ(inv.size(), 9);
    EXPECT_EQ(inv[0].text, "Pin Signal INVert");
    EXPECT_EQ(inv[1], (PartBox::Text{13, 50, "7", 1}));
    EXPECT_EQ(inv[8], (PartBox::Text{125, 50, "0", 1}));
    EXPECT_EQ(panel->NoizeLabel->printed(), "Noise|Simulate");
}

// The option counts as on only when it is exactly -1. The values 1 and -2 are there because a
// simple test for nonzero would tick the box for them.
TEST_F(Redraw, OptionIsTickedOnlyForMinusOne) {
    for (const auto& [value, ticked] : {std::pair<std::int16_t, bool>{-1, true}, {0, false}, {1, false}, {-2, false}}) {
        Sim().DefSetBuf.JunctionH = value;
        panel->Hard_Boad_Paint();
        EXPECT_EQ(panel->JunctionH->isChecked(), ticked) << value;
    }
}

// Feeds bad values in two ways: through the settings, where the reset brings them into range, and
// straight into the tables, where the drawing has to cope by itself.
TEST_F(Redraw, ValuesOutOfRangeAreDrawnMaskedAndLeaveTheirListsUnselected) {
    // A hand-edited settings record: the reset keeps the switches in range.
    DefSetBufT& d = Sim().DefSetBuf;
    for (auto& sa : d.SaSel) sa = 0xFF;
    for (auto& own : d.OwnSel) own = 0xC7;
    d.DoSaSel = 0x99;
    d.BpsSel = 0xFE;
    net().LSI_System_Reset();
    ShowPanel();
    // The reset cuts FFH down to 3FH, which is entry 63. The speed is not cut in this way: the low
    // two bits of FEH would give 2, but 0 is expected.
    EXPECT_EQ(panel->SelSA[1]->currentIndex(), 63);
    EXPECT_EQ(panel->SelBPS[1]->currentIndex(), 0);
    // Values written straight into the tables.
    for (int n = 1; n <= 4; ++n) {
        // 47H has high digit 4, of which the low two bits are 0, and low digit 7. The list gets
        // the whole value, 71, which is beyond entry 63, so nothing is selected.
        net().SaSwitch[n] = 0x47;
        // The picture takes the low two bits, 5 & 3 = 1, while the list of four entries has no
        // entry 5.
        net().BpsSwitch[n] = 5;
    }
    // 200 is C8H: the high digit 12 masked with 3 gives 0, and the low digit is 8.
    net().OwnSwitch[2] = 200;
    net().DoSaSwitch = 0xFF;
    // An unknown width code is not masked: 9 & 3 would be 1, the 16-bit item, but item 0 is
    // expected.
    net().CpuBusWidth[1] = 9;
    // Only the low three bits choose the picture: FDH & 7 = 5.
    net().IntLine[2] = 0xFD;
    net().IoInput[4] = 0x7F;
    panel->Hard_Boad_Paint();
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(panel->B_SAH[n]->picture(), Pic(PicSet::BA_RDIPH, 0));
        EXPECT_EQ(panel->B_SAL[n]->picture(), Pic(PicSet::BA_RDIPL, 7));
        EXPECT_EQ(panel->SelSA[n]->currentIndex(), -1);
        EXPECT_EQ(panel->B_BPS[n]->picture(), Pic(PicSet::BA_BPS, 1));
        EXPECT_EQ(panel->SelBPS[n]->currentIndex(), -1);
    }
    EXPECT_EQ(panel->B_OWNH[2]->picture(), Pic(PicSet::BA_RDIPH, 0));
    EXPECT_EQ(panel->B_OWNL[2]->picture(), Pic(PicSet::BA_RDIPL, 8));
    EXPECT_EQ(panel->SelOWN[2]->currentIndex(), -1);
    EXPECT_EQ(panel->B4_DOSAH->picture(), Pic(PicSet::BA_RDIPH, 3));
    EXPECT_EQ(panel->SelDOSA->currentIndex(), -1);
    EXPECT_EQ(panel->SelCPU[1]->currentIndex(), 0);
    EXPECT_EQ(panel->B_INT[2]->picture(), Pic(PicSet::BA_INT, 5));
    EXPECT_EQ(panel->B4_IOS->picture(), Pic(PicSet::BA_IOS, 7));
    // Lets the pending repaints run while the odd values are still in the tables, so that painting
    // is exercised with them too.
    QCoreApplication::processEvents();
}

// The state changes while the panel is hidden, by plain assignment, so only the redraw done on
// showing can bring the new values in: 2BH has the low digit 11.
TEST_F(Redraw, ShowingRedrawsFromTheCurrentState) {
    ShowPanel();
    panel->hideForm();
    net().SaSwitch[2] = 0x2B;
    net().LedMON[3] = -1;
    ShowPanel();
    EXPECT_EQ(panel->B_SAL[2]->picture(), Pic(PicSet::BA_RDIPL, 11));
    EXPECT_EQ(panel->B_MON[3]->picture(), Pic(PicSet::BA_MON, 1));
}

// Counts paint events over all parts. The calls in the middle set what is already shown, so a part
// that asks for a repaint without comparing first makes this test fail.
TEST_F(Redraw, NothingIsRepaintedWhenNothingChanged) {
    ShowPanel();
    // The paints caused by showing must be delivered before the count is taken, or they would be
    // counted as repaints later.
    QCoreApplication::processEvents();
    // The search is recursive, so digits and lamps inside other parts are counted as well.
    QList<PartBox*> parts = panel->findChildren<PartBox*>();
    auto paints = [&] {
        long total = 0;
        for (PartBox* p : parts) total += p->paintCount();
        return total;
    };
    const long before = paints();
    panel->Hard_Boad_Paint();
    panel->Hard_B_MON_OFF(1);
    panel->Hard_B_PO_LED(2);
    panel->Hard_B_INT_SET(3);
    panel->Hard_B4_PIO_CHANGE();
    Advance(2000);  // a lamp timer tick with every timed lamp dark
    // Qt delivers requested repaints through the event loop, so without this call the count could
    // not have risen yet and the check would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(paints(), before);
    // A lamp that changes repaints itself alone.
    const int mon = panel->B_MON[1]->paintCount();
    net().Hard_B_MON_ON(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->B_MON[1]->paintCount(), mon + 1);
    // The lamp's own count and the total both rise by exactly one, which leaves no room for a
    // repaint of any other part.
    EXPECT_EQ(paints(), before + 1);
}

}  // namespace

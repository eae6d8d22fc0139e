// The IO board on the panel: pin directions from IOS and IOSWAP, the input
// switches and the inversion, DOSA, DOHL, LFS, CLRH and CLRL.
#include "IoKairo.h"
#include "IoPinTable.h"
#include "PanelFixture.h"

using namespace ovr;
using namespace ovr::test;

namespace {

class IoBoard : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        ShowPanel();
    }
    void TearDown() override {
        IoKairoForm().DisShow();
        PanelFixture::TearDown();
    }
};

// Output pins by IOS with IOSWAP off, as the board's manual lists them.
struct Directions {
    int ios;
    Byte mask[4];  // bytes 0..3
    int firstOutput;  // outputs are pins firstOutput..31
};
constexpr Directions Table[] = {
    {0, {0x00, 0x00, 0x00, 0x00}, 32}, {1, {0x00, 0x00, 0x00, 0xF0}, 28}, {2, {0x00, 0x00, 0x00, 0xFF}, 24},
    {3, {0x00, 0x00, 0xF0, 0xFF}, 20}, {4, {0x00, 0x00, 0xFF, 0xFF}, 16}, {5, {0x00, 0xF0, 0xFF, 0xFF}, 12},
    {6, {0x00, 0xFF, 0xFF, 0xFF}, 8},  {7, {0xFF, 0xFF, 0xFF, 0xFF}, 0},
};

TEST_F(IoBoard, IosAndIoswapSplitThePinsByTheTable) {
    Network& n = net();
    n.IoInput[4] = 0x80;  // LFS as latched: never touched here
    for (Byte& b : n.PiSwitch) b = 0xFF;
    for (const bool swap : {false, true}) {
        for (const Directions& d : Table) {
            SCOPED_TRACE(testing::Message() << "IOS " << d.ios << (swap ? " swapped" : ""));
            DoubleClick(panel->B4_IOS);
            Choose(panel->SelIOS, d.ios);
            if (((n.IoInput[4] & 0x08) != 0) != swap) DoubleClick(panel->B4_IOSWAP);
            EXPECT_EQ(n.IoInput[4], 0x80 | (swap ? 0x08 : 0) | d.ios);
            EXPECT_EQ(panel->B4_IOS->picture(), Pic(PicSet::BA_IOS, d.ios));
            EXPECT_EQ(panel->B4_IOSWAP->picture(), Pic(PicSet::BA_IOSWAP, swap ? 1 : 0));
            for (int k = 0; k < 4; ++k) {
                const Byte want = swap ? static_cast<Byte>(~d.mask[k]) : d.mask[k];
                EXPECT_EQ(n.PioOutMask[k], want) << k;
                // Inputs send their switches, outputs read 0.
                EXPECT_EQ(n.IoInput[k], static_cast<Byte>(~want)) << k;
            }
            for (int p = 0; p < 32; ++p) {
                const bool output = (p >= d.firstOutput) != swap;
                const PicSet set = output ? PicSet::BA_PO : PicSet::BA_PI;
                EXPECT_EQ(panel->PIO[p]->picture(), Pic(set, output ? 0 : 1)) << p;
                EXPECT_EQ(panel->PIO[p]->toolTip(),
                          QString::fromUtf8(output ? " ＩＯ端子接続　出力ＬＥＤ（緑） " : " ＩＯ端子接続　入力ディップ・スイッチ "))
                    << p;
                EXPECT_EQ(PointerOf(panel->PIO[p]), output ? "arrow" : "click") << p;
            }
            // The one table the diagrams read says the same.
            const PinBytes mask = PioOutMaskFor(d.ios, swap);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(mask[static_cast<std::size_t>(k)], n.PioOutMask[k]);
        }
    }
}

TEST_F(IoBoard, InputBytesFollowTheSwitchesThroughTheInversion) {
    Network& n = net();
    DoubleClick(panel->B4_IOS);
    Choose(panel->SelIOS, 2);  // pins 24-31 outputs
    Click(panel->PIO[0]);
    Click(panel->PIO[9]);
    EXPECT_EQ(n.PiSwitch[0], 0x01);
    EXPECT_EQ(n.IoInput[0], 0x01);
    EXPECT_EQ(n.IoInput[1], 0x02);
    EXPECT_EQ(panel->PIO[0]->picture(), Pic(PicSet::BA_PI, 1));
    // INV 0 inverts pins 0-3: an off switch sends 1.
    Click(panel->INV[0]);
    EXPECT_EQ(n.IoInput[6], 0x01);
    EXPECT_EQ(n.InvMask[0], 0x0F);
    EXPECT_EQ(n.IoInput[0], 0x0E);
    EXPECT_EQ(panel->INV[0]->picture(), Pic(PicSet::BA_PI, 1));
    // INV 3 covers pins 12-15: the high nibble of byte 1.
    Click(panel->INV[3]);
    EXPECT_EQ(n.InvMask[1], 0xF0);
    EXPECT_EQ(n.IoInput[1], 0xF2);
    // INV 7 inverts output lamps 28-31 only; PioOut stays 0.
    Click(panel->INV[7]);
    EXPECT_EQ(n.InvMask[3], 0xF0);
    EXPECT_EQ(n.IoInput[3], 0x00);
    EXPECT_EQ(panel->PIO[31]->picture(), Pic(PicSet::BA_PO, 1));
    EXPECT_EQ(panel->PIO[27]->picture(), Pic(PicSet::BA_PO, 0));
    EXPECT_EQ(n.PioOut[3], 0);
    // A click on an output pin changes nothing.
    Click(panel->PIO[30]);
    EXPECT_EQ(n.PiSwitch[3], 0);
    EXPECT_EQ(panel->PIO[30]->picture(), Pic(PicSet::BA_PO, 1));
    // Clicked again, INV 0 is off and its nibble clear.
    Click(panel->INV[0]);
    EXPECT_EQ(n.InvMask[0], 0x00);
    EXPECT_EQ(n.IoInput[0], 0x01);
    // A pin that becomes an input again sends its old switch.
    n.PiSwitch[3] = 0x80;
    DoubleClick(panel->B4_IOS);
    Choose(panel->SelIOS, 0);
    EXPECT_EQ(n.IoInput[3], 0x80 ^ 0xF0);
}

TEST_F(IoBoard, ClickOperatedPartsToggleOnceEvenOnADoubleClick) {
    Network& n = net();
    DoubleClick(panel->B4_DOHL);
    EXPECT_EQ(n.IoInput[5] & 1, 1);
    EXPECT_EQ(panel->B4_DOHL->picture(), Pic(PicSet::BA_ESEL, 1));
    EXPECT_EQ(panel->B4_DOHL->printed(), "DOHL");
    Click(panel->B4_DOHL);
    EXPECT_EQ(n.IoInput[5] & 1, 0);
    DoubleClick(panel->PIO[5]);
    EXPECT_EQ(n.PiSwitch[0], 0x20);
    DoubleClick(panel->INV[2]);
    EXPECT_EQ(n.InvMask[1], 0x0F);
    // Right-button clicks act on nothing.
    Click(panel->PIO[5], Qt::RightButton);
    EXPECT_EQ(n.PiSwitch[0], 0x20);
    // A press released off the part is no click.
    Press(panel->PIO[6]);
    const QPointF away(40, 40);
    QMouseEvent release(QEvent::MouseButtonRelease, away, panel->PIO[6]->mapToGlobal(away), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->PIO[6], &release);
    EXPECT_EQ(n.PiSwitch[0], 0x20);
}

TEST_F(IoBoard, DosaChoiceKeepsDohlAndTakesEffectAtOnce) {
    Network& n = net();
    Click(panel->B4_DOHL);
    DoubleClick(panel->B4_DOSA);
    EXPECT_EQ(panel->SelDOSA->currentIndex(), n.DoSaSwitch);
    EXPECT_EQ(PointerOf(panel->B4_DOSA), "click");
    Choose(panel->SelDOSA, 0x2D);
    EXPECT_EQ(n.DoSaSwitch, 0x2D);
    EXPECT_EQ(n.IoInput[5], 0x2D * 2 + 1);
    EXPECT_EQ(panel->B4_DOSAH->picture(), Pic(PicSet::BA_RDIPH, 2));
    EXPECT_EQ(panel->B4_DOSAL->picture(), Pic(PicSet::BA_RDIPL, 13));
    EXPECT_EQ(panel->B4_DOSA->printed(), "DOSA");
    EXPECT_TRUE(panel->SelDOSA->isHidden());
    EXPECT_EQ(PointerOf(panel->B4_DOSA), "double");
    // The IOS list opens on the current IOS; a click closes it.
    n.IoInput[4] = 0x85;
    DoubleClick(panel->B4_IOS);
    EXPECT_EQ(panel->SelIOS->currentIndex(), 5);
    Click(panel->B4_IOS);
    EXPECT_TRUE(panel->SelIOS->isHidden());
}

TEST_F(IoBoard, LfsIsLatchedAtTheIoStationsNextReset) {
    Network& n = net();
    DoubleClick(panel->B4_LFS);
    EXPECT_EQ(n.LfsSwitch, -1);
    EXPECT_EQ(panel->B4_LFS->picture(), Pic(PicSet::BA_LFS, 1));
    EXPECT_EQ(n.IoInput[4] & 0x80, 0);
    // Until then a redraw shows the latched bit.
    panel->Hard_Boad_Paint();
    EXPECT_EQ(panel->B4_LFS->picture(), Pic(PicSet::BA_LFS, 0));
    Sim().RunMode = 0;
    DoubleClick(panel->B_RESET[4]);
    EXPECT_EQ(n.IoInput[4] & 0x80, 0x80);
    panel->Hard_Boad_Paint();
    EXPECT_EQ(panel->B4_LFS->picture(), Pic(PicSet::BA_LFS, 1));
    // IOSWAP keeps the latched bit.
    DoubleClick(panel->B4_IOSWAP);
    EXPECT_EQ(n.IoInput[4], 0x88);
}

TEST_F(IoBoard, ClearSwitchesClearAtOnceOnlyWhileNoOutputFrameArrives) {
    Network& n = net();
    n.IoInput[4] = 7;
    panel->Hard_B4_PIO_MASK();
    auto fill = [&] {
        for (Byte& b : n.PioOut) b = 0x5A;
    };
    // DONA dark: CLRH clears outputs 16-31 at once, CLRL 0-15.
    n.Hard_B4_DONA_OFF();
    fill();
    Click(panel->B4_CLRH);
    EXPECT_EQ(n.ClrhSwitch, -1);
    EXPECT_EQ(panel->B4_CLRH->picture(), Pic(PicSet::BA_CLR, 1));
    EXPECT_EQ(panel->B4_CLRH->printed(), "CLRH");
    EXPECT_EQ(n.PioOut[3], 0);
    EXPECT_EQ(n.PioOut[2], 0);
    EXPECT_EQ(n.PioOut[1], 0x5A);
    EXPECT_EQ(panel->PIO[20]->picture(), Pic(PicSet::BA_PO, 0));
    EXPECT_EQ(panel->PIO[9]->picture(), Pic(PicSet::BA_PO, 1));
    Click(panel->B4_CLRH);  // off: nothing cleared
    fill();
    Click(panel->B4_CLRH);
    Click(panel->B4_CLRH);
    EXPECT_EQ(n.PioOut[3], 0);
    // DONA lit: nothing now, the outputs go when the lamp goes dark.
    fill();
    n.Hard_B4_DONA_ON();
    Click(panel->B4_CLRL);
    EXPECT_EQ(n.ClrlSwitch, -1);
    EXPECT_EQ(n.PioOut[0], 0x5A);
    n.Hard_B4_DONA_OFF();
    EXPECT_EQ(n.PioOut[0], 0);
    EXPECT_EQ(n.PioOut[1], 0);
    EXPECT_EQ(n.PioOut[3], 0x5A);
    EXPECT_EQ(panel->PIO[0]->picture(), Pic(PicSet::BA_PO, 0));
}

TEST_F(IoBoard, IosAndIoswapOpenTheIoDiagramOnAChangeWithTheOptionOrWhenOpen) {
    SimState& s = Sim();
    s.DefSetBuf.JunctionH = 0;
    DoubleClick(panel->B4_IOSWAP);
    EXPECT_EQ(s.IoKairoOpen, 0);
    s.DefSetBuf.JunctionH = -1;
    Choose(panel->SelIOS, net().IoInput[4] & 7);  // unchanged: nothing
    EXPECT_EQ(s.IoKairoOpen, 0);
    DoubleClick(panel->B4_IOSWAP);
    EXPECT_EQ(s.IoKairoOpen, -1);
    // Open, an unchanged choice refreshes it without the option.
    s.DefSetBuf.JunctionH = 0;
    Choose(panel->SelIOS, net().IoInput[4] & 7);
    EXPECT_EQ(s.IoKairoOpen, -1);
}

TEST(PanelBitMask, PowersOfTwoAnd128ForEverythingElse) {
    const std::pair<int, Byte> cases[] = {{0, 1},   {1, 2},    {5, 32},    {6, 64},    {7, 128},
                                          {8, 128}, {-1, 128}, {255, 128}, {-32768, 128}, {32767, 128}};
    for (const auto& [n, mask] : cases) EXPECT_EQ(Hard::Hard_Bit_Mask(n), mask) << n;
}

}  // namespace

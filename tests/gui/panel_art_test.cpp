// The pictures read as what they show: pixel probes on lamps, levers, the
// rotary arrow, the button, the plug, the terminator and the noise bolt, and
// the sizes of every picture set.
#include <QImage>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "HardPictures.h"
#include "PartArt.h"

using namespace ovr;

namespace {

QColor At(const QImage& img, int x, int y) { return img.pixelColor(x, y); }
int Lum(const QColor& c) { return (c.red() * 299 + c.green() * 587 + c.blue() * 114) / 1000; }

TEST(PanelArt, EverySetHasItsCountAndSize) {
    struct Row {
        PicSet set;
        int count, w, h;
    };
    const Row rows[] = {
        {PicSet::BA_P, 2, 42, 30},      {PicSet::BA_RT, 2, 24, 40},     {PicSet::BA_RDIPH, 16, 32, 40},
        {PicSet::BA_RDIPL, 16, 32, 40}, {PicSet::BA_BPS, 4, 48, 32},    {PicSet::BA_MON, 2, 48, 16},
        {PicSet::BA_CHK, 3, 56, 16},    {PicSet::BA_PING, 2, 48, 32},   {PicSet::BA_LEDG, 2, 17, 18},
        {PicSet::BA_INT, 8, 36, 67},    {PicSet::BA_RESET, 2, 48, 40},  {PicSet::NOIZEBASE, 2, 32, 32},
        {PicSet::BA_ESEL, 2, 48, 32},   {PicSet::BA_LFS, 2, 40, 32},    {PicSet::BA_CLR, 2, 24, 44},
        {PicSet::BA_IOS, 8, 52, 32},    {PicSet::BA_IOSWAP, 2, 60, 32}, {PicSet::BA_PO, 2, 16, 32},
        {PicSet::BA_PI, 2, 16, 32},
    };
    int total = 0;
    for (const Row& r : rows) {
        const PicSetInfo& info = PictureSetInfo(r.set);
        EXPECT_EQ(info.count, r.count) << info.name;
        for (int k = 0; k < r.count; ++k) {
            const QImage img = DrawPicture(r.set, k);
            EXPECT_EQ(img.size(), QSize(r.w, r.h)) << info.name << k;
        }
        total += info.count;
    }
    EXPECT_EQ(total, 81);
    // Pictures that differ in state differ in pixels.
    for (const Row& r : rows)
        for (int k = 1; k < r.count; ++k)
            EXPECT_NE(DrawPicture(r.set, k), DrawPicture(r.set, k - 1)) << PictureSetInfo(r.set).name << k;
}

TEST(PanelArt, LitLampsGlowInTheirColourAndDarkOnesAreClearlyOff) {
    struct Probe {
        PicSet set;
        int lit;
        QPoint centre;
        int hueMin, hueMax;  // of the lit lamp
    };
    const Probe probes[] = {
        {PicSet::BA_MON, 1, {40, 8}, 100, 140},   {PicSet::BA_CHK, 1, {48, 8}, 0, 10},
        {PicSet::BA_CHK, 2, {48, 8}, 25, 45},     {PicSet::BA_PING, 1, {24, 9}, 0, 10},
        {PicSet::BA_LEDG, 1, {8, 9}, 100, 140},   {PicSet::BA_PO, 1, {8, 14}, 100, 140},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(PictureSetInfo(p.set).name);
        const QImage lit = DrawPicture(p.set, p.lit);
        const QImage dark = DrawPicture(p.set, 0);
        // Sample a ring around the centre, away from the highlight.
        int litSum = 0, darkSum = 0;
        for (const QPoint d : {QPoint(2, 2), QPoint(-2, 2), QPoint(2, -1), QPoint(0, 3)}) {
            const QColor l = At(lit, p.centre.x() + d.x(), p.centre.y() + d.y());
            litSum += l.value();
            darkSum += At(dark, p.centre.x() + d.x(), p.centre.y() + d.y()).value();
            EXPECT_GE(l.hsvSaturation(), 150);
            const int hue = l.hsvHue();
            EXPECT_TRUE(hue >= p.hueMin && hue <= p.hueMax) << hue;
        }
        EXPECT_GT(litSum / 4, 200);
        EXPECT_LT(darkSum / 4, 90);
    }
}

// The lever of a one-lever switch or of lever i of a DIP: white at the top
// of its slot when up, at the bottom when down.
bool LeverUp(const QImage& img, int x, int slotTop, int slotBottom) {
    int top = 0, bottom = 0;
    const int mid = (slotTop + slotBottom) / 2;
    for (int y = slotTop; y <= slotBottom; ++y) (y < mid ? top : bottom) += Lum(At(img, x, y)) > 200;
    EXPECT_NE(top > 0, bottom > 0) << "one lever, at one end";
    return top > bottom;
}

TEST(PanelArt, LeversUpAreSetAndTheLeftLeverCarriesTheHighBit) {
    for (int code = 0; code < 4; ++code) {
        const QImage img = DrawPicture(PicSet::BA_BPS, code);
        EXPECT_EQ(LeverUp(img, 31, 8, 25), (code & 2) != 0) << code;  // left lever
        EXPECT_EQ(LeverUp(img, 40, 8, 25), (code & 1) != 0) << code;
    }
    for (int code = 0; code < 8; ++code) {
        const QImage img = DrawPicture(PicSet::BA_IOS, code);
        EXPECT_EQ(LeverUp(img, 30, 8, 25), (code & 4) != 0) << code;
        EXPECT_EQ(LeverUp(img, 38, 8, 25), (code & 2) != 0) << code;
        EXPECT_EQ(LeverUp(img, 46, 8, 25), (code & 1) != 0) << code;
    }
    struct One {
        PicSet set;
        int x, top, bottom;
    };
    for (const One o : {One{PicSet::BA_ESEL, 40, 8, 25}, One{PicSet::BA_LFS, 32, 8, 25},
                        One{PicSet::BA_CLR, 12, 18, 39}, One{PicSet::BA_IOSWAP, 52, 8, 25},
                        One{PicSet::BA_PI, 8, 6, 27}}) {
        SCOPED_TRACE(PictureSetInfo(o.set).name);
        EXPECT_FALSE(LeverUp(DrawPicture(o.set, 0), o.x, o.top, o.bottom));
        EXPECT_TRUE(LeverUp(DrawPicture(o.set, 1), o.x, o.top, o.bottom));
    }
}

TEST(PanelArt, RotaryArrowPointsAtItsDigitInAllSixteenPositions) {
    // The arrow's dark pixels inside the dial lean towards the digit: 0 down,
    // then 22.5 degrees clockwise per digit.
    for (PicSet set : {PicSet::BA_RDIPH, PicSet::BA_RDIPL}) {
        for (int k = 0; k < 16; ++k) {
            const QImage img = DrawPicture(set, k);
            const double cx = 15.0, cy = 15.0;
            double sx = 0, sy = 0;
            int n = 0;
            for (int y = 4; y < 27; ++y)
                for (int x = 4; x < 27; ++x) {
                    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                    if (dx * dx + dy * dy > 8.5 * 8.5) continue;  // inside the dial only
                    if (Lum(At(img, x, y)) < 60) {
                        sx += dx;
                        sy += dy;
                        ++n;
                    }
                }
            ASSERT_GT(n, 10) << k;
            // Screen angle measured clockwise from straight down.
            double angle = std::atan2(-sx, sy) * 180.0 / std::numbers::pi;
            if (angle < 0) angle += 360.0;
            double diff = std::fabs(angle - 22.5 * k);
            if (diff > 180) diff = 360 - diff;
            EXPECT_LT(diff, 6.0) << PictureSetInfo(set).name << " digit " << k << " at " << angle;
        }
    }
}

TEST(PanelArt, ButtonPlugTerminatorAndBoltShowTheirState) {
    // RESET: the raised cap is bright red at its upper left, the pressed one dark.
    const QColor up = At(DrawPicture(PicSet::BA_RESET, 0), 22, 25);
    const QColor down = At(DrawPicture(PicSet::BA_RESET, 1), 22, 25);
    EXPECT_GT(up.red(), 180);
    EXPECT_LT(down.red(), 140);
    // Plug: inserted, its nose reaches the right edge; pulled out, the last
    // columns are empty.
    const QImage in = DrawPicture(PicSet::BA_P, 1), out = DrawPicture(PicSet::BA_P, 0);
    EXPECT_GT(qAlpha(in.pixel(41, 15)), 0);
    for (int x = 32; x < 42; ++x) EXPECT_EQ(qAlpha(out.pixel(x, 15)), 0) << x;
    // Terminator: the resistor body between the pads, or the bare board.
    const QColor fitted = At(DrawPicture(PicSet::BA_RT, 1), 12, 12);
    const QColor bare = At(DrawPicture(PicSet::BA_RT, 0), 12, 12);
    EXPECT_NE(fitted, QColor::fromRgba(art::BoardGreen));
    EXPECT_EQ(bare, QColor::fromRgba(art::BoardGreen));
    // The noise bolt: grey at rest, yellow while pressed.
    const QColor idle = At(DrawPicture(PicSet::NOIZEBASE, 0), 15, 17);
    const QColor active = At(DrawPicture(PicSet::NOIZEBASE, 1), 16, 18);
    EXPECT_LT(idle.hsvSaturation(), 30);
    EXPECT_GT(active.red(), 200);
    EXPECT_GT(active.green(), 180);
    EXPECT_LT(active.blue(), 80);
}

TEST(PanelArt, InterruptArrowsOnlyForActiveLinesAndClearElsewhere) {
    const QRect r(0, 0, 36, 67);
    for (int v = 0; v < 8; ++v) {
        const QImage img = DrawPicture(PicSet::BA_INT, v);
        for (int line = 0; line < 3; ++line) {
            const int y = art::IntLineY(r, line) - 4;  // above the trace
            const QColor c = img.pixelColor(20, y);
            if (v & (1 << line)) EXPECT_GT(c.red(), 200) << v << line;
            else EXPECT_EQ(c.alpha(), 0) << v << line;
        }
    }
}

}  // namespace

// The board panel's pictures, drawn once with the board style (PartArt) and
// kept for the program's life: the state-picture sets from which the parts
// take picture k to show a state, and the fixed pictures of the components
// that never change.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

namespace ovr {

enum class PicSet {
    BA_P,       // 0 plug pulled out, 1 inserted
    BA_RT,      // 0 bare board, 1 terminating resistor fitted
    BA_RDIPH,   // rotary switch at digit k (high digit)
    BA_RDIPL,   // rotary switch at digit k (low digit)
    BA_BPS,     // two-lever DIP at code k (left lever bit 1)
    BA_MON,     // 0 dark, 1 green
    BA_CHK,     // 0 dark, 1 red, 2 orange
    BA_PING,    // 0 dark, 1 red
    BA_LEDG,    // 0 dark, 1 green
    BA_INT,     // interrupt lines, bit 0 INT0 .. bit 2 INT2
    BA_RESET,   // 0 up, 1 pressed
    NOIZEBASE,  // 0 grey bolt, 1 yellow bolt
    BA_ESEL,    // one lever, 0 down, 1 up
    BA_LFS,     // one lever
    BA_CLR,     // one lever
    BA_IOS,     // three-lever DIP at code k (left lever bit 2)
    BA_IOSWAP,  // one lever
    BA_PO,      // pin lamp, 0 dark, 1 green
    BA_PI,      // pin switch, 0 down, 1 up
};
constexpr int PicSetCount = 19;

struct PicSetInfo {
    const char* name;
    int count;
    QSize size;
};
const PicSetInfo& PictureSetInfo(PicSet set);

// Picture k of a set; k outside the set gives picture 0.
const QPixmap& Picture(PicSet set, int k);

enum class FixedPic {
    RWT,     // pulse transformer, 48 x 40
    TRX,     // driver / receiver chip, 40 x 40
    FCHK,    // clock test point, 80 x 16
    STB,     // cycle-start test point, 56 x 16
    ZRT57,   // the network chip, 66 x 66
    CPU,     // the host CPU, 54 x 66
    OSC,     // 48 MHz oscillator, 29 x 23
    Socket,  // cable jack, 44 x 33
    STB4,    // the IO board's test points, 24 x 32
    WIRE,    // the three coiled cable pieces, 112 x 576
};
constexpr int FixedPicCount = 10;
const char* FixedPictureName(FixedPic pic);
const QPixmap& Fixed(FixedPic pic);

// The drawings themselves (uncached), for the review tool.
QImage DrawPicture(PicSet set, int k);
QImage DrawFixed(FixedPic pic);

}  // namespace ovr

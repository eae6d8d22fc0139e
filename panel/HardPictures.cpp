/*
 * Paints the small images that stand for switches, lamps, plugs and components on the board panel
 * and keeps them as pixmaps. Two constant tables, indexed by the enum values, give names and
 * sizes, and for the state sets the number of pictures. Picture and Fixed are the cached way in:
 * on a miss they call DrawPicture or DrawFixed, which paint a fresh QImage at the table's size
 * with the PartArt routines, and convert the result. Since QPixmap needs a running GUI
 * application, the first cached request must come after that object exists.
 */
#include "HardPictures.h"

#include <QPainter>

#include <array>
#include <vector>

#include "PartArt.h"

namespace ovr {

using namespace art;

namespace {

// Row order must follow PicSet, because the enum value is the index. The array size catches a
// surplus row but not a lacking one: that row would be zero-filled, and its count of 0 would leave
// Picture with an empty list to index.
constexpr std::array<PicSetInfo, PicSetCount> Infos = {{
    {"BA_P", 2, {42, 30}},
    {"BA_RT", 2, {24, 40}},
    {"BA_RDIPH", 16, {32, 40}},
    {"BA_RDIPL", 16, {32, 40}},
    {"BA_BPS", 4, {48, 32}},
    {"BA_MON", 2, {48, 16}},
    {"BA_CHK", 3, {56, 16}},
    {"BA_PING", 2, {48, 32}},
    {"BA_LEDG", 2, {17, 18}},
    {"BA_INT", 8, {36, 67}},
    {"BA_RESET", 2, {48, 40}},
    {"NOIZEBASE", 2, {32, 32}},
    {"BA_ESEL", 2, {48, 32}},
    {"BA_LFS", 2, {40, 32}},
    {"BA_CLR", 2, {24, 44}},
    {"BA_IOS", 8, {52, 32}},
    {"BA_IOSWAP", 2, {60, 32}},
    {"BA_PO", 2, {16, 32}},
    {"BA_PI", 2, {16, 32}},
}};

struct FixedInfo {
    const char* name;
    QSize size;
};
// Rows follow the order of FixedPic, not its spelling: Socket is named "Moduler" and STB4
// "B4_STB".
constexpr std::array<FixedInfo, FixedPicCount> FixedInfos = {{
    {"B_RWT", {48, 40}},
    {"B_TRX", {40, 40}},
    {"B_FCHK", {80, 16}},
    {"B_STB", {56, 16}},
    {"B_ZRT57", {66, 66}},
    {"B_CPU", {54, 66}},
    {"B_OSC", {29, 23}},
    {"Moduler", {44, 33}},
    {"B4_STB", {24, 32}},
    {"WIRE", {112, 576}},
}};

// The rotary picture: the switch body on top, its digit printed below.
void RotaryPicture(QPainter& p, int k) {
    // The body covers x 1 to 28, so starting the digit half its width left of x 15 centres it
    // beneath. Base 16 keeps it to one character: k 10 prints "A", k 15 prints "F".
    Rotary(p, QRect(1, 1, 28, 28), k);
    const QString digit = QString::number(k, 16).toUpper();
    PixelText(p, QPoint(15 - PixelTextWidth(digit) / 2, 31), digit, Silk);
}

}  // namespace

const PicSetInfo& PictureSetInfo(PicSet set) { return Infos[static_cast<std::size_t>(set)]; }

// k is not checked here; Picture passes only 0 to count - 1, and a direct caller must do the same.
QImage DrawPicture(PicSet set, int k) {
    const PicSetInfo& info = PictureSetInfo(set);
    const bool on = k != 0;
    // The parts on the board show it around their drawing; the plugs, the
    // interrupt lines and the noise button lie over other things.
    QRgb back = BoardGreen;
    // 0 is a colour with zero alpha, unlike the opaque board green.
    if (set == PicSet::BA_P || set == PicSet::BA_INT) back = 0;
    if (set == PicSet::NOIZEBASE) back = PanelGrey;
    QImage img = Canvas(info.size.width(), info.size.height(), back);
    QPainter p(&img);
    switch (set) {
    case PicSet::BA_P: Plug(p, QRect(0, 0, 42, 30), on); break;
    case PicSet::BA_RT: Terminator(p, QRect(0, 0, 24, 25), on); break;
    case PicSet::BA_RDIPH:
    case PicSet::BA_RDIPL: RotaryPicture(p, k); break;
    // k is the lever pattern itself: 2 sets only the left lever, 3 sets both.
    case PicSet::BA_BPS: Dip(p, QRect(26, 4, 20, 24), 2, static_cast<unsigned>(k)); break;
    case PicSet::BA_MON: Lamp(p, QRect(32, 0, 16, 16), LampColour::Green, on); break;
    case PicSet::BA_CHK:
        // For k 0 the colour falls to red, but the lamp is drawn unlit.
        Lamp(p, QRect(40, 0, 16, 16), k == 2 ? LampColour::Orange : LampColour::Red, on);
        break;
    case PicSet::BA_PING: Lamp(p, QRect(15, 0, 18, 18), LampColour::Red, on); break;
    case PicSet::BA_LEDG: Lamp(p, QRect(0, 0, 17, 18), LampColour::Green, on); break;
    case PicSet::BA_INT: IntConnector(p, QRect(0, 0, 36, 67), k); break;
    case PicSet::BA_RESET: PushButton(p, QRect(10, 15, 28, 25), on); break;
    case PicSet::NOIZEBASE: Bolt(p, QRect(0, 0, 32, 32), on); break;
    case PicSet::BA_ESEL: Dip(p, QRect(34, 4, 12, 24), 1, on); break;
    case PicSet::BA_LFS: Dip(p, QRect(26, 4, 12, 24), 1, on); break;
    case PicSet::BA_CLR: Dip(p, QRect(6, 14, 12, 29), 1, on); break;
    case PicSet::BA_IOS: Dip(p, QRect(25, 4, 26, 24), 3, static_cast<unsigned>(k)); break;
    case PicSet::BA_IOSWAP: Dip(p, QRect(46, 4, 12, 24), 1, on); break;
    case PicSet::BA_PO:
        Fill(p, QRect(5, 25, 6, 4), Pad);
        Lamp(p, QRect(0, 6, 16, 16), LampColour::Green, on);
        break;
    case PicSet::BA_PI: Dip(p, QRect(2, 2, 12, 28), 1, on); break;
    }
    return img;
}

// The first request for a set draws all its pictures. The list is not changed afterwards, so
// returned references stay valid.
const QPixmap& Picture(PicSet set, int k) {
    static std::array<std::vector<QPixmap>, PicSetCount> cache;
    std::vector<QPixmap>& pics = cache[static_cast<std::size_t>(set)];
    const int count = PictureSetInfo(set).count;
    if (pics.empty()) {
        pics.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) pics.push_back(QPixmap::fromImage(DrawPicture(set, i)));
    }
    // Done after the fill, so the fallback picture exists: for BA_CHK, with 3 pictures, k 3 or -1
    // gives the dark lamp.
    if (k < 0 || k >= count) k = 0;
    return pics[static_cast<std::size_t>(k)];
}

const char* FixedPictureName(FixedPic pic) { return FixedInfos[static_cast<std::size_t>(pic)].name; }

QImage DrawFixed(FixedPic pic) {
    const QSize size = FixedInfos[static_cast<std::size_t>(pic)].size;
    const QRgb back = (pic == FixedPic::WIRE || pic == FixedPic::Socket) ? 0 : BoardGreen;
    QImage img = Canvas(size.width(), size.height(), back);
    QPainter p(&img);
    switch (pic) {
    case FixedPic::RWT: Transformer(p, QRect(9, 17, 30, 21)); break;
    case FixedPic::TRX: Package(p, QRect(9, 20, 22, 14), Pins{4, 0, 4, 0}, 3, 5); break;
    case FixedPic::FCHK:
    case FixedPic::STB: TestPoint(p, QPoint(9, 8)); break;
    case FixedPic::ZRT57: Package(p, QRect(9, 9, 48, 48), Pins{10, 10, 10, 10}, 7, 4); break;
    case FixedPic::CPU: Package(p, QRect(8, 3, 38, 60), Pins{0, 11, 0, 11}, 6, 5); break;
    case FixedPic::OSC: Oscillator(p, QRect(1, 2, 27, 19), QStringLiteral("48M")); break;
    case FixedPic::Socket: Socket(p, QRect(0, 1, 43, 31)); break;
    case FixedPic::STB4: TestPoint(p, QPoint(11, 9)); break;
    case FixedPic::WIRE:
        // Plug rows at 15, 175, 207, 367, 399 and 559; the plugs stand at x 72.
        CoiledCable(p, QPoint(78, 15), QPoint(78, 175), 40);
        // Each piece is 160 rows long and starts 192 below the last, leaving 32 rows without
        // cable, 175 to 207 and 367 to 399.
        CoiledCable(p, QPoint(78, 207), QPoint(78, 367), 40);
        CoiledCable(p, QPoint(78, 399), QPoint(78, 559), 40);
        break;
    }
    return img;
}

const QPixmap& Fixed(FixedPic pic) {
    static std::array<QPixmap, FixedPicCount> cache;
    QPixmap& px = cache[static_cast<std::size_t>(pic)];
    // A null pixmap marks a picture not yet drawn, so each is painted singly, on its own first
    // request.
    if (px.isNull()) px = QPixmap::fromImage(DrawFixed(pic));
    return px;
}

}  // namespace ovr

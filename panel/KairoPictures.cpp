#include "KairoPictures.h"

#include <QPainter>
#include <QPolygonF>

#include <array>

#include "IoPinTable.h"
#include "PartArt.h"

namespace ovr {

using namespace sch;
using art::LampColour;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr QRgb OutGreen = 0xFF17761F;  // "output" wording
constexpr QRgb InBlue = 0xFF1646A8;    // "input" wording

// ---- Pieces both diagrams share ---------------------------------------------------

// The cable side in `zone`: the two jacks of the daisy chain, the
// terminating resistor, the pulse transformer and the line driver and
// receiver, wired to the chip's TXD, TXE and RXD pins, whose stubs end at x
// pinX on rows y[0..2]; at the zone's foot the note on the terminator.
void NetworkSide(Sheet& s, const QRect& zone, int pinX, const std::array<int, 3>& y) {
    s.zone(zone, S("ネットワーク側"), NetworkTint);
    static const char* const names[] = {"TXD", "TXE", "RXD"};
    // Driver and receiver.
    const QRect dr(pinX - 22 - 62, y[0] - 22, 62, y[2] - y[0] + 44);
    s.chip(dr, S("ドライバ"), S("／レシーバ"), 12, dr.top() + 6);
    for (int i = 0; i < 3; ++i) s.link(QString::fromLatin1(names[i]), {QPoint(pinX, y[i]), QPoint(dr.right() + 1, y[i])});
    s.text(QPoint(dr.center().x() + 1, dr.bottom() + 4), S("（差動）"), 11, Qt::AlignHCenter | Qt::AlignTop, Muted);
    // Pulse transformer: the cable's pair comes in on its left, the
    // driver's on its right.
    const int cy = y[1] + 14;
    const int lineA = cy - 14, lineB = cy + 14;  // the pair's two wires
    const QRect tr(dr.left() - 14 - 30, cy - 18, 30, 36);
    art::Transformer(s.painter(), tr);
    s.record(Kind::Part, S("パルストランス"), tr);
    s.bus({QPoint(tr.right() + 1, cy), QPoint(dr.left() - 1, cy)}, 2);
    s.text(QPoint(tr.center().x() + 1, tr.bottom() + 5), S("パルス"), 11, Qt::AlignHCenter | Qt::AlignTop);
    s.text(QPoint(tr.center().x() + 1, tr.bottom() + 18), S("トランス"), 11, Qt::AlignHCenter | Qt::AlignTop);
    // The two jacks: the cable comes from the previous station and goes on
    // to the next one.
    const int jx = zone.left() + 8;
    const QRect jackIn(jx, cy - 46, 40, 28), jackOut(jx, cy + 18, 40, 28);
    art::Socket(s.painter(), jackIn);
    art::Socket(s.painter(), jackOut);
    s.record(Kind::Part, S("ジャック"), jackIn);
    s.record(Kind::Part, S("ジャック"), jackOut);
    s.text(QPoint(jackIn.left(), jackIn.top() - 3), S("前の局から"), 11, Qt::AlignLeft | Qt::AlignBottom, Muted);
    s.text(QPoint(jackOut.left(), jackOut.bottom() + 3), S("次の局へ"), 11, Qt::AlignLeft | Qt::AlignTop, Muted);
    const int jn = jackIn.right() + 8;
    s.bus({QPoint(jackIn.right() + 1, jackIn.center().y()), QPoint(jn, jackIn.center().y()), QPoint(jn, cy)});
    s.bus({QPoint(jackOut.right() + 1, jackOut.center().y()), QPoint(jn, jackOut.center().y()), QPoint(jn, cy)});
    s.dot(QPoint(jn, cy));
    // The cable line (its pair of wires, marked 2) fans out into the two
    // wires, and the terminating resistor sits across them just before the
    // transformer.
    const int rx = tr.left() - 12;
    const int fan = rx - 10;     // where the two wires run level
    const int split = fan - 12;  // where the cable line ends
    s.bus({QPoint(jn, cy), QPoint(split, cy)}, 2);
    {
        QPainter& p = s.painter();
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor::fromRgba(Ink), 1.0));
        p.drawLine(QPointF(split + 0.5, cy + 0.5), QPointF(fan + 0.5, lineA + 0.5));
        p.drawLine(QPointF(split + 0.5, cy + 0.5), QPointF(fan + 0.5, lineB + 0.5));
        p.restore();
    }
    s.wire({QPoint(fan, lineA), QPoint(tr.left() - 1, lineA)});
    s.wire({QPoint(fan, lineB), QPoint(tr.left() - 1, lineB)});
    // The part's pads sit on the two wires.
    const QRect rt(rx - 12, lineA - 2, 24, lineB - lineA + 5);
    art::Terminator(s.painter(), rt, true);
    s.record(Kind::Part, S("終端抵抗"), rt);
    s.text(QPoint(rx + 1, lineA - 5), QStringLiteral("Rt"), 12, Qt::AlignHCenter | Qt::AlignBottom, Ink, Face::Prop, true);
    // The note on the terminator, at the zone's foot.
    const QString title = S("終端抵抗 Rt");
    const QStringList text = {S("ケーブルの|両端の局|（ジャックの|片方が|空いている局）だけ| Rt を付けます。"),
                              S("途中の局には|付けません。")};
    const int w = zone.width() - 16;
    const int h = s.noteHeight(w, title, text);
    s.note(QRect(zone.left() + 8, zone.bottom() - 7 - h, w, h), title, text);
}

// The 48 MHz oscillator into X1, its output wired to the pin end.
void Oscillator(Sheet& s, QPoint pinEnd, int left) {
    const QRect can(pinEnd.x() - 34 - 44, pinEnd.y() - 13, 44, 26);
    art::Oscillator(s.painter(), can, QStringLiteral("48M"));
    s.record(Kind::Part, S("発振器"), can);
    s.link(QStringLiteral("X1"), {QPoint(can.right() + 1, pinEnd.y()), pinEnd});
    s.text(QPoint(left, pinEnd.y()), S("発振器 48MHz"), 12, Qt::AlignLeft | Qt::AlignVCenter);
}

// The reset circuit into /RESET: pulled up, pulled down by the button.
void ResetSwitch(Sheet& s, QPoint pinEnd, int left) {
    const int node = pinEnd.x() - 30;
    s.wire({QPoint(node, pinEnd.y()), pinEnd});
    s.dot(QPoint(node, pinEnd.y()));
    s.resistor(QPoint(node, pinEnd.y() - 34), QPoint(node, pinEnd.y()));
    s.vcc(QPoint(node, pinEnd.y() - 34));
    const QRect button(node - 30 - 28, pinEnd.y() - 14, 28, 28);
    s.wire({QPoint(button.right() + 1, pinEnd.y()), QPoint(node, pinEnd.y())});
    art::PushButton(s.painter(), button, false);
    s.record(Kind::Part, S("リセット スイッチ"), button);
    const int gx = button.left() - 8;
    s.wire({QPoint(button.left(), pinEnd.y()), QPoint(gx, pinEnd.y()), QPoint(gx, pinEnd.y() + 8)});
    s.ground(QPoint(gx, pinEnd.y() + 8));
    s.text(QPoint(left, pinEnd.y() - 7), S("リセット"), 12, Qt::AlignLeft | Qt::AlignVCenter);
    s.text(QPoint(left, pinEnd.y() + 8), S("スイッチ"), 12, Qt::AlignLeft | Qt::AlignVCenter);
}

// The BPS DIP switch into BPS1-BPS0, with the table of its settings under
// it. The levers stand at 12 Mbps (both ON, code 3 as the board keeps it),
// the default setting and the one to copy: with both OFF the chip waits for
// an external clock and no station runs. The diagram does not follow the
// board's BPS setting, so no row of the table is marked.
constexpr unsigned BpsDrawn = 3;

void BpsSwitch(Sheet& s, QPoint pinEnd, int left) {
    const QRect dip(pinEnd.x() - 40 - 26, pinEnd.y() - 14, 26, 28);
    art::Dip(s.painter(), dip, 2, BpsDrawn);
    s.record(Kind::Part, S("BPS スイッチ"), dip, static_cast<int>(BpsDrawn));
    s.link(QStringLiteral("BPS1-BPS0"), {QPoint(dip.right() + 1, pinEnd.y()), pinEnd}, true, 2);
    s.text(QPoint(dip.center().x() + 1, dip.top() - 2), QStringLiteral("1 0"), 10, Qt::AlignHCenter | Qt::AlignBottom,
           Muted, Face::Fixed);
    s.text(QPoint(left, pinEnd.y() - 7), QStringLiteral("BPS"), 12, Qt::AlignLeft | Qt::AlignVCenter, Ink, Face::Prop,
           true);
    s.text(QPoint(left, pinEnd.y() + 8), S("転送レート（上が ON）"), 12, Qt::AlignLeft | Qt::AlignVCenter);
    s.table(QPoint(left, pinEnd.y() + 22), {44, 44, 108},
            {{QStringLiteral("BPS1"), QStringLiteral("BPS0"), S("転送レート")},
             {QStringLiteral("OFF"), QStringLiteral("OFF"), S("外部クロック")},
             {QStringLiteral("OFF"), QStringLiteral("ON"), QStringLiteral("3 Mbps")},
             {QStringLiteral("ON"), QStringLiteral("OFF"), QStringLiteral("6 Mbps")},
             {QStringLiteral("ON"), QStringLiteral("ON"), QStringLiteral("12 Mbps")}},
            17, 12);
}

// Two hexadecimal rotary switches (upper and lower digit) into a six-line
// bus, with a caption at `left`.
void RotaryPair(Sheet& s, QPoint pinEnd, const QString& bus, const QString& name, const QString& caption, int left) {
    const QRect block(pinEnd.x() - 24 - 76, pinEnd.y() - 18, 76, 46);
    s.painter().fillRect(block, QColor::fromRgba(art::BoardGreen));
    art::Rotary(s.painter(), QRect(block.left() + 6, block.top() + 4, 28, 28), 0);
    art::Rotary(s.painter(), QRect(block.left() + 42, block.top() + 4, 28, 28), 0);
    s.text(QPoint(block.left() + 20, block.bottom() - 1), S("上位"), 11, Qt::AlignHCenter | Qt::AlignBottom, art::Silk);
    s.text(QPoint(block.left() + 56, block.bottom() - 1), S("下位"), 11, Qt::AlignHCenter | Qt::AlignBottom, art::Silk);
    s.record(Kind::Part, name + S(" スイッチ"), block);
    s.link(bus, {QPoint(block.right() + 1, pinEnd.y()), pinEnd}, true, 6);
    s.text(QPoint(left, pinEnd.y() - 7), name, 12, Qt::AlignLeft | Qt::AlignVCenter, Ink, Face::Prop, true);
    s.text(QPoint(left, pinEnd.y() + 8), caption, 12, Qt::AlignLeft | Qt::AlignVCenter);
}

// A one-lever switch into a pin, with a caption.
void LeverSwitch(Sheet& s, QPoint pinEnd, bool chipOnRight, const QString& name, const QString& caption, int textAt) {
    const int dx = chipOnRight ? -1 : 1;
    const QPoint sw = pinEnd + QPoint(dx * 40, 0);
    const QRect dip(sw.x() - 6, sw.y() - 12, 12, 24);
    art::Dip(s.painter(), dip, 1, 0u);
    s.record(Kind::Part, name + S(" スイッチ"), dip);
    s.link(name, {QPoint(chipOnRight ? dip.right() + 1 : dip.left() - 1, pinEnd.y()), pinEnd});
    const Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter;
    const QRect n = s.text(QPoint(textAt, pinEnd.y()), name, 12, a, Ink, Face::Prop, true);
    if (!caption.isEmpty()) s.text(QPoint(n.right() + 8, pinEnd.y()), caption, 12, a);
}

struct Lamp {
    const char* pin;
    LampColour colour;
};

// Lamp rows: each output pin sinks the current of an LED fed through a
// resistor from a common VCC rail at x rail; the chip is on the right of
// the rows when chipOnRight. Each lamp's name stands over its wire between
// the LED and the chip.
void LampRows(Sheet& s, int pinX, int rail, int y0, int step, const std::vector<Lamp>& lamps, bool chipOnRight) {
    const int n = static_cast<int>(lamps.size());
    const int dir = chipOnRight ? 1 : -1;  // from the rail towards the chip
    for (int i = 0; i < n; ++i) {
        const int y = y0 + i * step;
        const QString name = QString::fromLatin1(lamps[static_cast<std::size_t>(i)].pin);
        const QPoint r0(rail, y), r1(rail + dir * 34, y);
        s.resistor(r0, r1);
        const QPoint l0(r1.x() + dir * 8, y), l1(l0.x() + dir * 22, y);
        s.wire({r1, l0});
        s.led(l0, l1, lamps[static_cast<std::size_t>(i)].colour);
        s.link(name, {l1, QPoint(pinX, y)});
        s.dot(r0);
        s.text(QPoint(l1.x() + dir * 6, y - 2), name, 12, (chipOnRight ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignBottom,
               Ink, Face::Fixed);
    }
    const int top = y0 - 16;
    s.wire({QPoint(rail, top), QPoint(rail, y0 + (n - 1) * step)});
    s.vcc(QPoint(rail, top));
}

// ---- The memory-mode picture -------------------------------------------------------

// Rows of the host side.
constexpr int RowCS = 96;
constexpr int RowA0 = 128, RowA1 = 150, RowA2 = 172;
constexpr int RowD0 = 206;  // lanes 22 apart
constexpr int RowRD = 306;
constexpr int RowWR0 = 336;  // strobes 22 apart
constexpr int RowBW1 = 446, RowBW0 = 468, RowEndian = 512;
constexpr int RowInt0 = 574;  // 22 apart

// ---- The IO-mode picture ------------------------------------------------------------

// Rows of the IO pins side, shared by the background's chip and the
// overlays (whose origin is at IoOverlayAt, y 0 in both).
constexpr int RowIos = 56, RowIoswap = 86;
constexpr int RowNibble0 = 122, NibbleStep = 33;  // P31-P28 first

int NibbleRow(int i) { return RowNibble0 + NibbleStep * i; }

// The IO pins side in the overlay's own coordinates: the IOS and IOSWAP
// switches and the 32 pins in groups of four, each pin an output lamp or an
// input switch as the direction table gives for the switch code (bits 0-2
// IOS, bit 3 IOSWAP). The lines come in from the chip at x 0. IoSideBase
// draws what no switch changes, IoSideState the rest.
//
// A row's name and its pin numbers stand above its line, the numbers one
// pixel over their own lamps and switches (which reach PinHalf above and
// below the line), so that five clear rows part them from the row above
// and nothing under a row can be read as its numbers.
constexpr int PinX0 = 104, PinPitch = 28;
constexpr int PinHalf = 9;
constexpr int PinNumberPx = 9;
static_assert(NibbleStep - 2 * PinHalf - 1 - PinNumberPx >= 5, "pin numbers crowd the row above");

void IoSideBase(Sheet& s) {
    const QRect zone(6, 8, IoOverlaySize.width() - 12, IoOverlaySize.height() - 16);
    s.zone(zone, S("汎用入出力 P31～P0"), 0xFFEFF4EA);
    s.link(QStringLiteral("IOS2-IOS0"), {QPoint(0, RowIos), QPoint(43, RowIos)}, true, 3);
    s.link(QStringLiteral("IOSWAP"), {QPoint(0, RowIoswap), QPoint(52, RowIoswap)});
    for (int i = 0; i < 8; ++i) {
        const int y = NibbleRow(i);
        const int hi = 31 - 4 * i;
        s.text(QPoint(10, y - 3), QStringLiteral("P%1～P%2").arg(hi).arg(hi - 3), 12, Qt::AlignLeft | Qt::AlignBottom,
               Ink, Face::Fixed);
        s.bus({QPoint(0, y), QPoint(PinX0 - 10, y)});
        s.wire({QPoint(PinX0 - 10, y), QPoint(PinX0 + 3 * PinPitch + 8, y)});
        for (int j = 0; j < 4; ++j)
            s.text(QPoint(PinX0 + PinPitch * j + 1, y - PinHalf - 1), QString::number(hi - j), PinNumberPx,
                   Qt::AlignHCenter | Qt::AlignBottom, Muted, Face::Fixed);
    }
}

// The two faces of a pin, drawn once: a lit output lamp and an input switch.
const QImage& PinLampSprite() {
    static const QImage img = [] {
        QImage i = art::Canvas(2 * PinHalf, 2 * PinHalf, 0);
        QPainter p(&i);
        art::Lamp(p, i.rect(), LampColour::Green, true);
        return i;
    }();
    return img;
}

const QImage& PinSwitchSprite() {
    static const QImage img = [] {
        QImage i = art::Canvas(12, 2 * PinHalf, 0);
        QPainter p(&i);
        art::Dip(p, i.rect(), 1, 0u);
        return i;
    }();
    return img;
}

void IoSideState(Sheet& s, int code) {
    const int ios = code & 7;
    const bool swap = (code & 8) != 0;
    const PinBytes mask = PioOutMaskFor(static_cast<std::uint8_t>(code & 15));
    const int outs = OutputPinCount(mask);
    s.text(QPoint(IoOverlaySize.width() - 14, 13), S("入力 %1 本・出力 %2 本").arg(32 - outs).arg(outs), 12,
           Qt::AlignRight | Qt::AlignTop, Ink, Face::Prop, true);

    // IOS: a three-lever DIP, the leftmost lever bit 2.
    const QRect iosDip(44, RowIos - 13, 30, 26);
    art::Dip(s.painter(), iosDip, 3, static_cast<unsigned>(ios));
    s.record(Kind::Part, QStringLiteral("IOS"), iosDip, ios);
    const QString bitsText = QStringLiteral("%1%2%3").arg((ios >> 2) & 1).arg((ios >> 1) & 1).arg(ios & 1);
    QRect t = s.text(QPoint(86, RowIos), S("IOS ＝ %1").arg(ios), 13, Qt::AlignLeft | Qt::AlignVCenter, Ink,
                     Face::Prop, true);
    // The pins IOS counts, from P31 down: outputs, or inputs with IOSWAP.
    const int counted = ios == 7 ? 32 : 4 * ios;
    const QString rule = counted == 0 ? (swap ? S("入力なし") : S("出力なし"))
                                      : S("P31 から %1 本を%2").arg(counted).arg(swap ? S("入力") : S("出力"));
    s.text(QPoint(t.right() + 4, RowIos), S("（%1）　%2").arg(bitsText, rule), 11, Qt::AlignLeft | Qt::AlignVCenter,
           Muted);
    // IOSWAP: one lever.
    const QRect swapDip(53, RowIoswap - 12, 12, 24);
    art::Dip(s.painter(), swapDip, 1, swap ? 1u : 0u);
    s.record(Kind::Part, QStringLiteral("IOSWAP"), swapDip, swap ? 1 : 0);
    t = s.text(QPoint(86, RowIoswap), swap ? S("IOSWAP ＝ ON") : S("IOSWAP ＝ OFF"), 13,
               Qt::AlignLeft | Qt::AlignVCenter, Ink, Face::Prop, true);
    s.text(QPoint(t.right() + 6, RowIoswap), swap ? S("入力と出力を入れ替える") : S("入れ替えない"), 11,
           Qt::AlignLeft | Qt::AlignVCenter, Muted);

    // The pins, four to a row, highest on the left as on the board.
    QPainter& p = s.painter();
    for (int i = 0; i < 8; ++i) {
        const int y = NibbleRow(i);
        const int hi = 31 - 4 * i;
        int nOut = 0;
        for (int j = 0; j < 4; ++j) nOut += PinIsOutput(mask, hi - j) ? 1 : 0;
        // The direction of the group: out of the chip or into it.
        if (nOut == 4 || nOut == 0) {
            const bool out = nOut == 4;
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(out ? OutGreen : InBlue));
            const double ax = 70.5, ay = y + 0.5;
            if (out) p.drawPolygon(QPolygonF({{ax + 6, ay}, {ax - 4, ay - 6}, {ax - 4, ay + 6}}));
            else p.drawPolygon(QPolygonF({{ax - 6, ay}, {ax + 4, ay - 6}, {ax + 4, ay + 6}}));
            p.restore();
        }
        for (int j = 0; j < 4; ++j) {
            const int pin = hi - j;
            const bool out = PinIsOutput(mask, pin);
            const int cx = PinX0 + PinPitch * j;
            const QRect r = out ? QRect(cx - PinHalf, y - PinHalf, 2 * PinHalf, 2 * PinHalf)
                                : QRect(cx - 6, y - PinHalf, 12, 2 * PinHalf);
            p.drawImage(r.topLeft(), out ? PinLampSprite() : PinSwitchSprite());
            s.record(Kind::Device, QStringLiteral("P%1").arg(pin), r, out ? 1 : 0);
        }
        const int tx = PinX0 + 3 * PinPitch + 22;
        const Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter;
        if (nOut == 4) s.text(QPoint(tx, y), S("出力（LED）"), 12, a, OutGreen, Face::Prop, true);
        else if (nOut == 0) s.text(QPoint(tx, y), S("入力（スイッチ）"), 12, a, InBlue, Face::Prop, true);
        else s.text(QPoint(tx, y), S("入出力混在"), 12, a, Ink, Face::Prop, true);
    }
}

// The picture's single-line border, dark like every line of the sheet.
void Border(Sheet& s, QSize size) {
    QPainter& p = s.painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor::fromRgba(Ink));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    p.restore();
}

// The whole IO pins side for a switch code, in the overlay's coordinates:
// on paper, with the stretch of the picture's border it covers (its top and
// right edges, the picture's top and right edges).
void IoSide(Sheet& s, int code) {
    QPainter& p = s.painter();
    const int w = IoOverlaySize.width(), h = IoOverlaySize.height();
    p.fillRect(QRect(0, 0, w, h), QColor::fromRgba(Paper));
    IoSideBase(s);
    IoSideState(s, code & 15);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor::fromRgba(Ink));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.restore();
}

}  // namespace

const char* MemKairoPicName(MemKairoPic pic) {
    switch (pic) {
    case MemKairoPic::MK8LP: return "MK8LP";
    case MemKairoPic::MK16LP: return "MK16LP";
    case MemKairoPic::MK8BP: return "MK8BP";
    case MemKairoPic::MK16BP: return "MK16BP";
    case MemKairoPic::MK32: return "MK32";
    }
    return "MK32";
}

MemKairoPic MemKairoPicFor(int kairoSel) {
    switch (kairoSel) {
    case 0: return MemKairoPic::MK8LP;
    case 1: return MemKairoPic::MK16LP;
    case 4: return MemKairoPic::MK8BP;
    case 5: return MemKairoPic::MK16BP;
    default: return MemKairoPic::MK32;
    }
}

KairoDrawing DrawMemKairo(MemKairoPic pic) {
    switch (pic) {
    case MemKairoPic::MK8LP: return DrawMemKairo(0, false);
    case MemKairoPic::MK16LP: return DrawMemKairo(1, false);
    case MemKairoPic::MK8BP: return DrawMemKairo(0, true);
    case MemKairoPic::MK16BP: return DrawMemKairo(1, true);
    case MemKairoPic::MK32: break;
    }
    return DrawMemKairo(2, false);
}

namespace {

constexpr QRect MemChip(298, 58, 128, 798);

// What every memory-mode picture shows whatever the bus: the chip with its
// left-hand pins, the network side, the board's switches, clock, reset and
// lamps, and the host side's zone.
void DrawMemCommon(Sheet& s) {
    s.text(QPoint(740, 16), S("ZRT57 を MEM モードで使う接続"), 12, Qt::AlignRight | Qt::AlignTop, Muted);

    const QRect chip = MemChip;
    const QString owner = QStringLiteral("ZRT57");
    s.chip(chip, owner, S("MEM モード"));
    auto left = [&](int y, const char* name, bool bus = false) {
        return s.pin(chip, Side::Left, y, S(name), owner, 14, bus);
    };

    // ---- Network side and the board's own parts (left) ----
    const std::array<int, 3> netRows = {92, 114, 136};
    QPoint netEnd;
    for (int i = 0; i < 3; ++i) netEnd = left(netRows[static_cast<std::size_t>(i)], i == 0 ? "TXD" : i == 1 ? "TXE" : "RXD");
    NetworkSide(s, QRect(6, 44, 272, 256), netEnd.x(), netRows);

    s.zone(QRect(6, 306, 272, 550), S("スイッチ・発振器・リセット・表示灯"), BoardTint);
    const int tx = 16;
    Oscillator(s, left(336, "X1"), tx);
    ResetSwitch(s, left(402, "/RESET"), tx);
    BpsSwitch(s, left(440, "BPS1～BPS0", true), tx);
    RotaryPair(s, left(592, "SA5～SA0", true), QStringLiteral("SA5-SA0"), QStringLiteral("SA"), S("局アドレス"), tx);
    RotaryPair(s, left(648, "OWN5～OWN0", true), QStringLiteral("OWN5-OWN0"), QStringLiteral("OWN"), S("占有幅"), tx);
    // The lamps, written as the panel writes them; their heading stands
    // level with the first row, well clear of the OWN switch's caption.
    const std::vector<Lamp> lamps = {{"MON", LampColour::Green},  {"LCARE", LampColour::Orange},
                                     {"MCARE", LampColour::Red},  {"PING", LampColour::Red},
                                     {"Po0", LampColour::Green},  {"Po1", LampColour::Green},
                                     {"Po2", LampColour::Green},  {"Po3", LampColour::Green}};
    const int lampY0 = 704, lampStep = 20;
    for (std::size_t i = 0; i < lamps.size(); ++i) left(lampY0 + static_cast<int>(i) * lampStep, lamps[i].pin);
    s.text(QPoint(tx, lampY0 - 1), S("表示灯（LED）"), 12, Qt::AlignLeft | Qt::AlignVCenter, Ink, Face::Prop, true);
    LampRows(s, chip.left() - 14, 156, lampY0, lampStep, lamps, true);
    s.text(QPoint(tx, lampY0 + 100), S("Po0～Po3 は"), 11, Qt::AlignLeft | Qt::AlignVCenter, Muted);
    s.text(QPoint(tx, lampY0 + 114), S("SSR の PO ビット"), 11, Qt::AlignLeft | Qt::AlignVCenter, Muted);

    s.zone(QRect(446, 44, 302, 812), S("ホスト CPU 側"), HostTint);
}

}  // namespace

KairoDrawing DrawMemKairo(int busWidth, bool bigEndian) {
    const int code = busWidth == 0 ? 0 : busWidth == 1 ? 1 : 2;
    const int bits = 8 << code;
    const int lanes = bits / 8;
    const bool hasOrder = code != 2;
    const bool big = hasOrder && bigEndian;

    KairoDrawing d;
    d.image = QImage(MemKairoSize, QImage::Format_RGB32);
    Sheet s(d.image);
    DrawMemCommon(s);

    // Heading: the byte order (not for 32 bits) and the bus width.
    const QString widthText = QString::number(bits) + S(" ビットバス");
    const QString orderText = big ? S("ビッグエンディアン") : S("リトルエンディアン");
    s.text(QPoint(16, 12), hasOrder ? orderText + S("・") + widthText : widthText + S("（リトル／ビッグ共通）"), 19,
           Qt::AlignLeft | Qt::AlignTop, Ink, Face::Prop, true);

    const QRect chip = MemChip;
    const QString owner = QStringLiteral("ZRT57");
    auto right = [&](int y, const QString& name, bool bus = false) {
        return s.pin(chip, Side::Right, y, name, owner, 14, bus);
    };

    // ---- Host side (right) ----
    const QRect cpu(652, 56, 88, 580);
    const QString cpuName = S("ホスト CPU");
    s.chip(cpu, cpuName, widthText.section(QLatin1Char(' '), 0, 0) + S(" ビット"), 13);
    auto cpuPin = [&](int y, const QString& name, bool bus = false) {
        return s.pin(cpu, Side::Left, y, name, cpuName, 14, bus);
    };
    // Chip select from the address decoder.
    {
        const QPoint c = right(RowCS, QStringLiteral("/CS"));
        const QRect dec(548, RowCS - 13, 54, 26);
        s.chip(dec, S("デコーダ"), {}, 11, dec.top() + 7);
        s.link(QStringLiteral("/CS"), {c, QPoint(dec.left() - 1, RowCS)});
        const QPoint u = cpuPin(RowCS, S("A11～"), true);
        s.bus({QPoint(dec.right() + 1, RowCS), u});
        s.text(QPoint(c.x() + 8, RowCS - 3), S("アドレスで選択"), 10, Qt::AlignLeft | Qt::AlignBottom, Muted);
    }
    // Address lines: A0 and A1 as the width needs them, low otherwise.
    {
        const QPoint a0 = right(RowA0, QStringLiteral("A0"));
        if (code == 0) s.link(QStringLiteral("A0"), {a0, cpuPin(RowA0, QStringLiteral("A0"))});
        else s.strap(a0, Side::Right, false, QStringLiteral("A0"));
        const QPoint a1 = right(RowA1, QStringLiteral("A1"));
        if (code <= 1) s.link(QStringLiteral("A1"), {a1, cpuPin(RowA1, QStringLiteral("A1"))});
        else s.strap(a1, Side::Right, false, QStringLiteral("A1"));
        const QPoint a2 = right(RowA2, S("A2～A10"), true);
        s.link(QStringLiteral("A2-A10"), {a2, cpuPin(RowA2, S("A2～A10"), true)}, true, 9);
    }
    // Data lines, one byte lane per row; the lanes the bus does not use are
    // pulled up, each line through its own resistor.
    {
        int firstUnused = -1, lastRow = 0, rail = 0;
        for (int k = 0; k < 4; ++k) {
            const int y = RowD0 + 22 * k;
            const QString name = QStringLiteral("D%1～D%2").arg(8 * k).arg(8 * k + 7);
            const QString net = QStringLiteral("D%1-D%2").arg(8 * k).arg(8 * k + 7);
            const QPoint e = right(y, name, true);
            if (k < lanes) {
                s.link(net, {e, cpuPin(y, name, true)}, true, 8);
                continue;
            }
            if (firstUnused < 0) firstUnused = k;
            rail = e.x() + 70;
            s.bus({e, QPoint(e.x() + 16, y)});
            s.resistor(QPoint(e.x() + 16, y), QPoint(e.x() + 48, y), k == firstUnused ? S("8 本") : QString());
            s.wire({QPoint(e.x() + 48, y), QPoint(rail, y)});
            if (k != 3) s.dot(QPoint(rail, y));
            s.record(Kind::Strap, net, QRect(e, QPoint(rail, y + 1)), 1);
            lastRow = y;
        }
        if (firstUnused >= 0) {
            const int yTop = RowD0 + 22 * firstUnused;
            const int yEnd = lastRow + 14;
            s.wire({QPoint(rail, yTop), QPoint(rail, yEnd)});
            s.vcc(QPoint(rail, yEnd), Side::Right);
            s.text(QPoint(rail + 8, yTop + 1), S("プルアップ"), 11, Qt::AlignLeft | Qt::AlignVCenter, Muted);
        }
    }
    // Read strobe, and one write strobe per byte lane; strobes the bus does
    // not use are held high.
    s.link(QStringLiteral("/RD"), {right(RowRD, QStringLiteral("/RD")), cpuPin(RowRD, QStringLiteral("/RD"))});
    for (int k = 0; k < 4; ++k) {
        const int y = RowWR0 + 22 * k;
        const QString name = QStringLiteral("/WR%1").arg(k);
        const QPoint e = right(y, name);
        if (k < lanes) s.link(name, {e, cpuPin(y, name)});
        else s.strap(e, Side::Right, true, name);
    }
    // The straps that set the bus width and, for 8 and 16 bits, the byte
    // order; the tables beside them mark this picture's choice.
    const int accentBottom = hasOrder ? RowEndian - 8 + 3 * 15 + 4 : RowBW1 - 12 + 4 * 15 + 4;
    s.painter().fillRect(QRect(448, RowBW1 - 18, 196, accentBottom - (RowBW1 - 18)), QColor::fromRgba(AccentTint));
    s.strap(right(RowBW1, QStringLiteral("BW1")), Side::Right, code == 2, QStringLiteral("BW1"));
    s.strap(right(RowBW0, QStringLiteral("BW0")), Side::Right, code == 1, QStringLiteral("BW0"));
    s.table(QPoint(514, RowBW1 - 12), {30, 30, 64},
            {{QStringLiteral("BW1"), QStringLiteral("BW0"), S("バス幅")},
             {QStringLiteral("L"), QStringLiteral("L"), S("8 ビット")},
             {QStringLiteral("L"), QStringLiteral("H"), S("16 ビット")},
             {QStringLiteral("H"), QStringLiteral("L"), S("32 ビット")}},
            15, 11, code + 1);
    if (hasOrder) {
        s.strap(right(RowEndian, QStringLiteral("ENDIAN")), Side::Right, big, QStringLiteral("ENDIAN"));
        s.table(QPoint(514, RowEndian - 8), {50, 74},
                {{QStringLiteral("ENDIAN"), S("バイト順")},
                 {QStringLiteral("L"), S("リトル")},
                 {QStringLiteral("H"), S("ビッグ")}},
                15, 11, big ? 2 : 1);
    } else {
        s.text(QPoint(448, RowEndian), S("ENDIAN（バイト順）の設定なし"), 11, Qt::AlignLeft | Qt::AlignVCenter, Muted);
    }
    // Interrupt outputs to the CPU's interrupt inputs.
    for (int k = 0; k < 3; ++k) {
        const int y = RowInt0 + 22 * k;
        const QString name = QStringLiteral("/INT%1").arg(k);
        s.link(name, {right(y, name), cpuPin(y, QStringLiteral("/IRQ%1").arg(k))});
    }
    s.text(QPoint(chip.right() + 22, RowInt0 - 4), S("割込み出力"), 10, Qt::AlignLeft | Qt::AlignBottom, Muted);

    // Notes on the host side.
    const int nx = 452, nw = 290;
    if (code == 2) {
        s.note(QRect(nx, 640, nw, 44), S("データ線 D0～D31"), {S("32 本すべてを CPU のデータ線につなぎます。")}, 12, 15);
    } else {
        const QString unused = code == 0 ? S("D8～D31") : S("D16～D31");
        s.note(QRect(nx, 640, nw, 58), S("データ線 D0～D%1").arg(bits - 1),
               {S("使わない %1 は開放にせず、").arg(unused), S("1 本ずつ抵抗でプルアップします。")}, 12, 15);
    }
    {
        QStringList ls = {S("/WR0：D0～D7　　/WR1：D8～D15"), S("/WR2：D16～D23　/WR3：D24～D31")};
        if (code == 0) ls << S("使わない /WR1～/WR3 は H に固定します。");
        else if (code == 1) ls << S("使わない /WR2・/WR3 は H に固定します。");
        else ls << S("4 本とも CPU のバイト書込み信号へ。");
        s.note(QRect(nx, 706, nw, 70), S("書込みストローブ（バイトごとに 1 本）"), ls, 12, 15);
    }
    if (!hasOrder) {
        s.note(QRect(nx, 784, nw, 62), S("バイト順（エンディアン）"),
               {S("32 ビットバスにはバイト順の設定がありません。"), S("リトル／ビッグどちらの CPU もこの図の接続です。")},
               12, 15);
    } else if (big) {
        s.note(QRect(nx, 784, nw, 62), S("ビッグエンディアン（ENDIAN＝H）"),
               {S("32 ビットごとにバイトの並びが逆になります："), S("CPU の 4n＋p 番地 ⇔ チップの 4n＋(3−p) 番地")}, 12,
               15);
    } else {
        s.note(QRect(nx, 784, nw, 62), S("リトルエンディアン（ENDIAN＝L）"),
               {S("CPU の番地どおりに、チップの中の"), S("バイトが並びます。")}, 12, 15);
    }

    Border(s, MemKairoSize);
    d.items = s.finish();
    return d;
}

KairoDrawing DrawIoKairoOverlay(int code) {
    KairoDrawing d;
    d.image = QImage(IoOverlaySize, QImage::Format_RGB32);
    Sheet s(d.image);
    IoSide(s, code);
    d.items = s.finish();
    return d;
}

KairoDrawing DrawIoKairoBackground() { return DrawIoKairo(0); }

KairoDrawing DrawIoKairo(int code) {
    KairoDrawing d;
    d.image = QImage(IoKairoSize, QImage::Format_RGB32);
    Sheet s(d.image);

    s.text(QPoint(16, 12), S("IO モード（汎用入出力 32 本）"), 19, Qt::AlignLeft | Qt::AlignTop, Ink, Face::Prop, true);

    const QRect chip(250, 40, 122, 808);
    const QString owner = QStringLiteral("ZRT57");
    s.chip(chip, owner, S("IO モード"), 16, NibbleRow(7) + 14);  // under the last IO pin
    auto left = [&](int y, const char* name, bool bus = false) {
        return s.pin(chip, Side::Left, y, S(name), owner, 14, bus);
    };
    auto right = [&](int y, const QString& name, bool bus = false) {
        return s.pin(chip, Side::Right, y, name, owner, 14, bus);
    };

    // ---- Network side and the board's switches (left) ----
    const std::array<int, 3> netRows = {96, 118, 140};
    QPoint netEnd;
    for (int i = 0; i < 3; ++i) netEnd = left(netRows[static_cast<std::size_t>(i)], i == 0 ? "TXD" : i == 1 ? "TXE" : "RXD");
    NetworkSide(s, QRect(6, 44, 222, 252), netEnd.x(), netRows);

    s.zone(QRect(6, 302, 222, 554), S("スイッチ・発振器・リセット"), BoardTint);
    const int tx = 16;
    Oscillator(s, left(334, "X1"), tx);
    ResetSwitch(s, left(410, "/RESET"), tx);
    BpsSwitch(s, left(462, "BPS1～BPS0", true), tx);
    RotaryPair(s, left(612, "SA5～SA0", true), QStringLiteral("SA5-SA0"), QStringLiteral("SA"), S("局アドレス"), tx);
    LeverSwitch(s, left(664, "LFS"), true, QStringLiteral("LFS"), S("リセットで取り込み"), tx);
    RotaryPair(s, left(716, "DOSA5～DOSA0", true), QStringLiteral("DOSA5-DOSA0"), QStringLiteral("DOSA"),
               S("出力元ブロック"), tx);
    LeverSwitch(s, left(780, "DOHL"), true, QStringLiteral("DOHL"), S("出力に使う 4 バイト"), tx);

    // ---- The IO pins (right, upper): the overlay's drawing for the code ----
    right(RowIos, S("IOS2～IOS0"), true);
    right(RowIoswap, QStringLiteral("IOSWAP"));
    for (int i = 0; i < 8; ++i)
        right(NibbleRow(i), QStringLiteral("P%1～P%2").arg(31 - 4 * i).arg(28 - 4 * i), true);
    const int pinEnd = chip.right() + 14;
    s.bus({QPoint(pinEnd, RowIos), QPoint(IoOverlayAt.x(), RowIos)});
    s.wire({QPoint(pinEnd, RowIoswap), QPoint(IoOverlayAt.x(), RowIoswap)});
    for (int i = 0; i < 8; ++i) s.bus({QPoint(pinEnd, NibbleRow(i)), QPoint(IoOverlayAt.x(), NibbleRow(i))});
    // The border first: the IO side draws its own stretch of it.
    Border(s, IoKairoSize);
    {
        QPainter& p = s.painter();
        const std::size_t first = s.items().size();
        p.save();
        p.translate(IoOverlayAt);
        p.setClipRect(QRect(QPoint(0, 0), IoOverlaySize));
        IoSide(s, code);
        p.restore();
        s.moveItems(first, IoOverlayAt);
    }

    // ---- Inversion, clearing, lamps and test points (right, lower) ----
    s.zone(QRect(396, 384, 352, 472), S("反転・出力クリア・表示灯・検査端子"), BoardTint);
    {
        const QPoint e = right(432, S("INV7～INV0"), true);
        const QRect dip(440, 418, 84, 28);
        art::Dip(s.painter(), dip, 8, 0u);
        s.record(Kind::Part, QStringLiteral("INV"), dip);
        s.link(QStringLiteral("INV7-INV0"), {e, QPoint(dip.left() - 1, 432)}, true, 8);
        s.text(QPoint(dip.center().x() + 1, dip.top() - 2), QStringLiteral("7 6 5 4 3 2 1 0"), 10,
               Qt::AlignHCenter | Qt::AlignBottom, Muted, Face::Fixed);
        s.text(QPoint(536, 425), QStringLiteral("INV"), 12, Qt::AlignLeft | Qt::AlignVCenter, Ink, Face::Prop, true);
        s.text(QPoint(566, 425), S("ON で反転（入力も出力も）"), 12, Qt::AlignLeft | Qt::AlignVCenter);
        s.text(QPoint(536, 442), S("INVn → P(4n＋3)～P(4n)"), 11, Qt::AlignLeft | Qt::AlignVCenter, Muted);
    }
    LeverSwitch(s, right(474, QStringLiteral("CLRH")), false, QStringLiteral("CLRH"),
                S("ON：DONA 消灯で P31～P16 をクリア"), 440);
    LeverSwitch(s, right(504, QStringLiteral("CLRL")), false, QStringLiteral("CLRL"),
                S("ON：DONA 消灯で P15～P0 をクリア"), 440);
    {
        const std::vector<Lamp> lamps = {{"MON", LampColour::Green}, {"DONA", LampColour::Green}, {"PING", LampColour::Red}};
        for (std::size_t i = 0; i < lamps.size(); ++i) right(560 + 22 * static_cast<int>(i), QString::fromLatin1(lamps[i].pin));
        LampRows(s, pinEnd, 498, 560, 22, lamps, false);
        s.text(QPoint(516, 582), S("表示灯（LED）"), 12, Qt::AlignLeft | Qt::AlignVCenter, Ink, Face::Prop, true);
    }
    {
        static const char* const tps[] = {"DOA", "STB1", "STB2"};
        for (int i = 0; i < 3; ++i) {
            const int y = 642 + 24 * i;
            const QPoint e = right(y, QString::fromLatin1(tps[i]));
            s.link(QString::fromLatin1(tps[i]), {e, QPoint(434, y)});
            s.testPoint(QPoint(440, y), QString::fromLatin1(tps[i]));
        }
        s.text(QPoint(500, 666), S("検査端子"), 12, Qt::AlignLeft | Qt::AlignVCenter, Ink, Face::Prop, true);
    }
    s.note(QRect(404, 722, 336, 126), S("出力データの受け取り"),
           {S("DOSA と同じブロック番号のフレームを受けると、"), S("そのデータで出力ピンを駆動します。"),
            S("DOHL＝OFF：データの 0～3 バイト目、"), S("DOHL＝ON：4～7 バイト目を使います。"),
            S("入出力の向きは右上の IOS・IOSWAP で決まります。")},
           12, 16);

    d.items = s.finish();
    return d;
}

}  // namespace ovr

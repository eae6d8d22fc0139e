// What the connection diagrams' pictures show, read from the record the
// schematic kit keeps of every element: the host wiring of each bus width
// and byte order, the parts every memory-mode picture carries, the IO pins'
// split for every switch code (against the panel's own direction table and
// a few fixed cases), that each IO pin's number reads as its own row's,
// that the IO background and overlays fit together, and for all 21
// pictures that every note's lines stay on its card, that only the table
// rows that follow the picture's choice are marked, that the BPS levers
// stand at a setting that runs, and that the border runs all round.
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <string>

#include "IoPinTable.h"
#include "KairoPictures.h"

using namespace ovr;
using namespace ovr::sch;

namespace {

int Count(const KairoDrawing& d, Kind kind, const QString& name) {
    return static_cast<int>(
        std::count_if(d.items.begin(), d.items.end(), [&](const Item& i) { return i.kind == kind && i.name == name; }));
}

const Item* Find(const KairoDrawing& d, Kind kind, const QString& name) {
    for (const Item& i : d.items)
        if (i.kind == kind && i.name == name) return &i;
    return nullptr;
}

bool AnyText(const KairoDrawing& d, const QString& part) {
    return std::any_of(d.items.begin(), d.items.end(), [&](const Item& i) {
        return (i.kind == Kind::Text || i.kind == Kind::Note) && i.name.contains(part);
    });
}

QString U(const char* s) { return QString::fromUtf8(s); }

// Every text, note and label lies inside the picture, clear of its border
// with a margin; every pin name lies inside its box.
void ExpectTextInside(const KairoDrawing& d) {
    const QRect inside = d.image.rect().adjusted(1, 1, -5, -5);
    for (const Item& i : d.items) {
        if (i.kind != Kind::Pin) continue;
        const auto box = std::find_if(d.items.begin(), d.items.end(),
                                      [&](const Item& b) { return b.kind == Kind::Chip && b.name == i.owner; });
        ASSERT_NE(box, d.items.end()) << i.owner.toStdString();
        EXPECT_TRUE(box->rect.contains(i.rect)) << i.name.toStdString() << " outside " << i.owner.toStdString();
    }
    for (const Item& i : d.items)
        if (i.kind == Kind::Text || i.kind == Kind::Note || i.kind == Kind::Label) {
            EXPECT_TRUE(inside.contains(i.rect)) << i.name.toStdString() << " at " << i.rect.x() << "," << i.rect.y()
                                                 << " " << i.rect.width() << "x" << i.rect.height();
        }
}

// The single-line border: every pixel of the four edges is the ink.
void ExpectBorder(const QImage& img) {
    int off = 0;
    for (int x = 0; x < img.width(); ++x)
        off += (img.pixel(x, 0) != Ink) + (img.pixel(x, img.height() - 1) != Ink);
    for (int y = 0; y < img.height(); ++y)
        off += (img.pixel(0, y) != Ink) + (img.pixel(img.width() - 1, y) != Ink);
    EXPECT_EQ(off, 0) << "border pixels not in ink";
}

std::vector<const Item*> Marks(const KairoDrawing& d) {
    std::vector<const Item*> m;
    for (const Item& i : d.items)
        if (i.kind == Kind::Mark) m.push_back(&i);
    return m;
}

struct MemCase {
    MemKairoPic pic;
    int bits;
    bool big;
    const char* heading;
};

void PrintTo(const MemCase& c, std::ostream* os) { *os << MemKairoPicName(c.pic); }

class MemPicture : public ::testing::TestWithParam<MemCase> {};

TEST_P(MemPicture, HostWiringFollowsTheBusWidthAndByteOrder) {
    const MemCase c = GetParam();
    const KairoDrawing d = DrawMemKairo(c.pic);
    EXPECT_EQ(d.image.size(), MemKairoSize);
    ExpectBorder(d.image);
    EXPECT_TRUE(AnyText(d, U(c.heading)));
    ExpectTextInside(d);

    // Address lines: A0 for 8 bits, A1 for 8 and 16; the chip's unused low
    // address inputs are tied low; A2-A10 always.
    EXPECT_EQ(Count(d, Kind::Link, QStringLiteral("A0")), c.bits == 8 ? 1 : 0);
    EXPECT_EQ(Count(d, Kind::Link, QStringLiteral("A1")), c.bits <= 16 ? 1 : 0);
    for (const char* a : {"A0", "A1"}) {
        if (const Item* strap = Find(d, Kind::Strap, QString::fromLatin1(a))) {
            EXPECT_EQ(strap->value, 0) << a;
        }
    }
    EXPECT_EQ(Count(d, Kind::Strap, QStringLiteral("A0")), c.bits == 8 ? 0 : 1);
    EXPECT_EQ(Count(d, Kind::Strap, QStringLiteral("A1")), c.bits == 32 ? 1 : 0);
    EXPECT_EQ(Count(d, Kind::Link, QStringLiteral("A2-A10")), 1);

    // Data lanes and write strobes of the bus width; the rest held high.
    for (int k = 0; k < 4; ++k) {
        const QString lane = QStringLiteral("D%1-D%2").arg(8 * k).arg(8 * k + 7);
        const QString wr = QStringLiteral("/WR%1").arg(k);
        const bool used = 8 * (k + 1) <= c.bits;
        EXPECT_EQ(Count(d, Kind::Link, lane), used ? 1 : 0) << k;
        EXPECT_EQ(Count(d, Kind::Link, wr), used ? 1 : 0) << k;
        const Item* laneStrap = Find(d, Kind::Strap, lane);
        const Item* wrStrap = Find(d, Kind::Strap, wr);
        EXPECT_EQ(laneStrap != nullptr, !used) << k;
        EXPECT_EQ(wrStrap != nullptr, !used) << k;
        if (laneStrap) {
            EXPECT_EQ(laneStrap->value, 1) << k;
        }
        if (wrStrap) {
            EXPECT_EQ(wrStrap->value, 1) << k;
        }
    }
    if (c.bits < 32) {
        // The note names exactly the lines that are not used.
        const QString unused = c.bits == 8 ? U("D8～D31") : U("D16～D31");
        EXPECT_TRUE(AnyText(d, U("使わない ") + unused + U(" は開放にせず")));
    }

    // Width straps: BW1 BW0 = L L, L H, H L.
    const Item* bw1 = Find(d, Kind::Strap, QStringLiteral("BW1"));
    const Item* bw0 = Find(d, Kind::Strap, QStringLiteral("BW0"));
    ASSERT_TRUE(bw1 && bw0);
    EXPECT_EQ(bw1->value, c.bits == 32 ? 1 : 0);
    EXPECT_EQ(bw0->value, c.bits == 16 ? 1 : 0);

    // The byte-order strap only below 32 bits; the 32-bit picture says why.
    const Item* endian = Find(d, Kind::Strap, QStringLiteral("ENDIAN"));
    if (c.bits == 32) {
        EXPECT_EQ(endian, nullptr);
        EXPECT_EQ(Find(d, Kind::Pin, QStringLiteral("ENDIAN")), nullptr);
        EXPECT_TRUE(AnyText(d, U("32 ビットバスにはバイト順の設定がありません")));
    } else {
        ASSERT_NE(endian, nullptr);
        EXPECT_EQ(endian->value, c.big ? 1 : 0);
        EXPECT_FALSE(AnyText(d, U("設定がありません")));
    }

    for (const char* sig : {"/CS", "/RD", "/INT0", "/INT1", "/INT2"})
        EXPECT_EQ(Count(d, Kind::Link, QString::fromLatin1(sig)), 1) << sig;

    // Marked are the width's row and, below 32 bits, the byte order's; no
    // other table (the BPS levers show the setting to copy, not the board's).
    const auto marks = Marks(d);
    ASSERT_EQ(marks.size(), c.bits == 32 ? 1u : 2u);
    EXPECT_EQ(marks[0]->owner, QStringLiteral("BW1"));
    EXPECT_EQ(marks[0]->name, c.bits == 8 ? U("L L 8 ビット") : c.bits == 16 ? U("L H 16 ビット") : U("H L 32 ビット"));
    if (c.bits != 32) {
        EXPECT_EQ(marks[1]->owner, QStringLiteral("ENDIAN"));
        EXPECT_EQ(marks[1]->name, c.big ? U("H ビッグ") : U("L リトル"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, MemPicture,
    ::testing::Values(MemCase{MemKairoPic::MK8LP, 8, false, "リトルエンディアン・8 ビットバス"},
                      MemCase{MemKairoPic::MK16LP, 16, false, "リトルエンディアン・16 ビットバス"},
                      MemCase{MemKairoPic::MK8BP, 8, true, "ビッグエンディアン・8 ビットバス"},
                      MemCase{MemKairoPic::MK16BP, 16, true, "ビッグエンディアン・16 ビットバス"},
                      MemCase{MemKairoPic::MK32, 32, false, "32 ビットバス（リトル／ビッグ共通）"}),
    [](const auto& info) { return std::string(MemKairoPicName(info.param.pic)); });

TEST(MemPictureBoard, EveryPictureCarriesTheNetworkSideSwitchesLampsClockAndReset) {
    for (int p = 0; p < MemKairoPicCount; ++p) {
        const auto pic = static_cast<MemKairoPic>(p);
        SCOPED_TRACE(MemKairoPicName(pic));
        const KairoDrawing d = DrawMemKairo(pic);
        for (const char* sig : {"TXD", "TXE", "RXD", "X1", "BPS1-BPS0", "SA5-SA0", "OWN5-OWN0", "MON", "LCARE",
                                "MCARE", "PING", "Po0", "Po1", "Po2", "Po3"})
            EXPECT_EQ(Count(d, Kind::Link, QString::fromLatin1(sig)), 1) << sig;
        EXPECT_EQ(Count(d, Kind::Part, U("ジャック")), 2);
        for (const char* part : {"パルストランス", "終端抵抗", "発振器", "リセット スイッチ", "BPS スイッチ", "SA スイッチ",
                                 "OWN スイッチ"})
            EXPECT_EQ(Count(d, Kind::Part, U(part)), 1) << part;
        EXPECT_EQ(Count(d, Kind::Chip, U("ドライバ")), 1);
        EXPECT_TRUE(AnyText(d, U("ケーブルの両端の局")));
        // The BPS table lists the four codes.
        for (const char* rate : {"外部クロック", "3 Mbps", "6 Mbps", "12 Mbps"}) EXPECT_TRUE(AnyText(d, U(rate))) << rate;
    }
}

// ---- IO ---------------------------------------------------------------------------

// The direction each pin's device shows, -1 where a pin has none or more
// than one.
std::array<int, 32> PinDevices(const KairoDrawing& d) {
    std::array<int, 32> dir;
    dir.fill(-1);
    std::array<int, 32> seen{};
    static const QRegularExpression re(QStringLiteral("^P(\\d+)$"));
    for (const Item& i : d.items) {
        if (i.kind != Kind::Device) continue;
        const auto m = re.match(i.name);
        if (!m.hasMatch()) continue;
        const int p = m.captured(1).toInt();
        if (p < 0 || p > 31) continue;
        dir[static_cast<std::size_t>(p)] = i.value;
        ++seen[static_cast<std::size_t>(p)];
    }
    for (int p = 0; p < 32; ++p)
        if (seen[static_cast<std::size_t>(p)] != 1) dir[static_cast<std::size_t>(p)] = -1;
    return dir;
}

TEST(IoOverlay, EveryCodeSplitsThePinsAsThePanelDoes) {
    for (int code = 0; code < 16; ++code) {
        SCOPED_TRACE(code);
        const KairoDrawing d = DrawIoKairoOverlay(code);
        EXPECT_EQ(d.image.size(), IoOverlaySize);
        ExpectTextInside(d);
        const PinBytes mask = PioOutMaskFor(static_cast<std::uint8_t>(code));
        const auto dir = PinDevices(d);
        for (int p = 0; p < 32; ++p) EXPECT_EQ(dir[static_cast<std::size_t>(p)], PinIsOutput(mask, p) ? 1 : 0) << p;
        const Item* ios = Find(d, Kind::Part, QStringLiteral("IOS"));
        const Item* swap = Find(d, Kind::Part, QStringLiteral("IOSWAP"));
        ASSERT_TRUE(ios && swap);
        EXPECT_EQ(ios->value, code & 7);
        EXPECT_EQ(swap->value, code >> 3);
        const int outs = OutputPinCount(mask);
        EXPECT_TRUE(AnyText(d, U("入力 %1 本・出力 %2 本").arg(32 - outs).arg(outs)));
    }
}

TEST(IoOverlay, FixedCases) {
    struct Case {
        int code;
        int firstOutput, lastOutput;  // -1, -1 for none
    };
    const Case cases[] = {
        {0, -1, -1},  // background: 32 inputs
        {1, 28, 31},  // IOS 1
        {7, 0, 31},   // IOS 7: all 32, not 28
        {8, 0, 31},   // IOS 0, IOSWAP: all outputs
        {9, 0, 27},   // IOS 1, IOSWAP
        {15, -1, -1}, // IOS 7, IOSWAP: every pin an input
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto dir = PinDevices(DrawIoKairoOverlay(c.code));
        for (int p = 0; p < 32; ++p)
            EXPECT_EQ(dir[static_cast<std::size_t>(p)], (c.firstOutput >= 0 && p >= c.firstOutput && p <= c.lastOutput) ? 1 : 0)
                << p;
    }
}

TEST(IoBackground, HoldsTheBoardPartsAndCode0OnItsRightSide) {
    const KairoDrawing back = DrawIoKairoBackground();
    EXPECT_EQ(back.image.size(), IoKairoSize);
    ExpectTextInside(back);
    // The right-hand part is overlay 0 to the pixel, so an overlay replaces
    // exactly what it covers.
    const QImage code0 = DrawIoKairoOverlay(0).image.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(back.image.copy(QRect(IoOverlayAt, IoOverlaySize)).convertToFormat(QImage::Format_RGB32), code0);
    const auto dir = PinDevices(back);
    for (int p = 0; p < 32; ++p) EXPECT_EQ(dir[static_cast<std::size_t>(p)], 0) << p;

    for (const char* sig : {"TXD", "TXE", "RXD", "X1", "BPS1-BPS0", "SA5-SA0", "LFS", "DOSA5-DOSA0", "DOHL",
                            "INV7-INV0", "CLRH", "CLRL", "MON", "DONA", "PING", "DOA", "STB1", "STB2"})
        EXPECT_EQ(Count(back, Kind::Link, QString::fromLatin1(sig)), 1) << sig;
    // The memory-mode parts are not on the IO board.
    for (const char* sig : {"OWN5-OWN0", "/CS", "LCARE", "MCARE", "Po0"})
        EXPECT_EQ(Count(back, Kind::Link, QString::fromLatin1(sig)), 0) << sig;
    // The chip's IO pins run to where the overlays start.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Count(back, Kind::Pin, QStringLiteral("P%1～P%2").arg(31 - 4 * i).arg(28 - 4 * i)), 1) << i;
}

// The empty pixels between two rectangles, the larger of the gaps across
// and down (0 where they touch or overlap).
int Gap(const QRect& a, const QRect& b) {
    const int dx = std::max({0, a.left() - b.right() - 1, b.left() - a.right() - 1});
    const int dy = std::max({0, a.top() - b.bottom() - 1, b.top() - a.bottom() - 1});
    return std::max(dx, dy);
}

// A pin's number stands over its own lamp or switch, nearer to it than to
// any other pin's, and at least ClearRows empty pixels from every pin of
// another row, so it cannot be read as the number of the row above or
// below. Checked on the background and on every overlay.
TEST(IoPinNumbers, EachNumberReadsAsItsOwnRowsPin) {
    constexpr int ClearRows = 4;
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    std::vector<std::pair<std::string, KairoDrawing>> pictures;
    pictures.emplace_back("IoKairo", DrawIoKairoBackground());
    for (int k = 1; k < 16; ++k) pictures.emplace_back("IOP(" + std::to_string(k) + ")", DrawIoKairoOverlay(k));
    for (const auto& [name, d] : pictures) {
        SCOPED_TRACE(name);
        std::array<const Item*, 32> numbers{}, devices{};
        int numberTexts = 0;
        for (const Item& i : d.items) {
            if (i.kind == Kind::Text && number.match(i.name).hasMatch()) {
                ++numberTexts;
                const int p = i.name.toInt();
                ASSERT_TRUE(p >= 0 && p < 32) << i.name.toStdString();
                EXPECT_EQ(numbers[static_cast<std::size_t>(p)], nullptr) << "pin " << p << " numbered twice";
                numbers[static_cast<std::size_t>(p)] = &i;
            }
            if (i.kind == Kind::Device) {
                const int p = i.name.mid(1).toInt();
                ASSERT_TRUE(p >= 0 && p < 32) << i.name.toStdString();
                devices[static_cast<std::size_t>(p)] = &i;
            }
        }
        EXPECT_EQ(numberTexts, 32);
        for (int p = 0; p < 32; ++p) {
            SCOPED_TRACE(p);
            const Item* num = numbers[static_cast<std::size_t>(p)];
            const Item* own = devices[static_cast<std::size_t>(p)];
            ASSERT_TRUE(num && own);
            const int cx = num->rect.center().x();
            EXPECT_TRUE(cx >= own->rect.left() && cx <= own->rect.right()) << "not over its pin";
            // The nearest other pin, and the nearest of another row.
            int nearest = INT_MAX, nearestRow = INT_MAX, nearestPin = -1, nearestRowPin = -1;
            for (int q = 0; q < 32; ++q) {
                if (q == p) continue;
                const QRect other = devices[static_cast<std::size_t>(q)]->rect;
                const int gap = Gap(num->rect, other);
                if (gap < nearest) {
                    nearest = gap;
                    nearestPin = q;
                }
                const bool otherRow = other.bottom() < own->rect.top() || other.top() > own->rect.bottom();
                if (otherRow && gap < nearestRow) {
                    nearestRow = gap;
                    nearestRowPin = q;
                }
            }
            EXPECT_LT(Gap(num->rect, own->rect), nearest) << "as near to P" << nearestPin << " as to its own pin";
            EXPECT_GE(nearestRow, ClearRows) << "crowds P" << nearestRowPin << " of another row";
        }
    }
}

// ---- All 21 pictures ----------------------------------------------------------------

struct Picture {
    std::string name;
    std::function<KairoDrawing()> draw;
};

std::vector<Picture> AllPictures() {
    std::vector<Picture> all;
    for (int i = 0; i < MemKairoPicCount; ++i) {
        const auto pic = static_cast<MemKairoPic>(i);
        all.push_back({MemKairoPicName(pic), [pic] { return DrawMemKairo(pic); }});
    }
    all.push_back({"IoKairo", [] { return DrawIoKairoBackground(); }});
    for (int k = 1; k < 16; ++k) all.push_back({"IOP(" + std::to_string(k) + ")", [k] { return DrawIoKairoOverlay(k); }});
    return all;
}

TEST(AllPictures, EveryNoteKeepsItsLinesOnItsCardAndNothingElseOnIt) {
    int notes = 0;
    for (const Picture& pic : AllPictures()) {
        SCOPED_TRACE(pic.name);
        const KairoDrawing d = pic.draw();
        for (const Item& note : d.items) {
            if (note.kind != Kind::Note) continue;
            ++notes;
            SCOPED_TRACE(note.name.section(QLatin1Char('\n'), 0, 0).toStdString());
            const QRect inside = note.rect.adjusted(3, 3, -3, -3);
            int lines = 0;
            for (const Item& t : d.items) {
                if (t.kind != Kind::Text) continue;
                if (t.owner == note.owner) {
                    ++lines;
                    EXPECT_TRUE(inside.contains(t.rect))
                        << t.name.toStdString() << " at " << t.rect.x() << "," << t.rect.y() << " " << t.rect.width()
                        << "x" << t.rect.height() << ", card " << note.rect.x() << "," << note.rect.y() << " "
                        << note.rect.width() << "x" << note.rect.height();
                } else {
                    EXPECT_FALSE(note.rect.intersects(t.rect)) << t.name.toStdString() << " lies on the note";
                }
            }
            EXPECT_GE(lines, 2);
        }
    }
    // Each MEM picture: the terminator's and the host side's three; the IO
    // background: the terminator's and its own; the overlays none.
    EXPECT_EQ(notes, 4 * MemKairoPicCount + 2);
}

TEST(AllPictures, OnlyTheMemPicturesMarkTableRows) {
    for (const Picture& pic : AllPictures()) {
        SCOPED_TRACE(pic.name);
        const KairoDrawing d = pic.draw();
        if (pic.name.rfind("MK", 0) == 0) continue;  // their marks: HostWiringFollowsTheBusWidthAndByteOrder
        EXPECT_TRUE(Marks(d).empty());
    }
}

// The BPS levers stand at 12 Mbps (code 3, both ON) wherever they are
// drawn: with both OFF the chip waits for an external clock and no station
// runs, so a learner copying the picture would have a dead network.
TEST(AllPictures, TheBpsSwitchIsDrawnAt12Mbps) {
    int drawn = 0;
    for (const Picture& pic : AllPictures()) {
        SCOPED_TRACE(pic.name);
        const KairoDrawing d = pic.draw();
        const Item* bps = Find(d, Kind::Part, U("BPS スイッチ"));
        if (!bps) continue;
        ++drawn;
        EXPECT_EQ(bps->value, 3);
    }
    EXPECT_EQ(drawn, MemKairoPicCount + 1);  // the MEM pictures and the IO background
}

TEST(AllPictures, TheIoDiagramHasTheBorderForEveryCode) {
    const QImage back = DrawIoKairoBackground().image;
    ExpectBorder(back);
    for (int code = 1; code < 16; ++code) {
        SCOPED_TRACE(code);
        QImage whole = back.copy();
        {
            QPainter p(&whole);
            p.drawImage(IoOverlayAt, DrawIoKairoOverlay(code).image);
        }
        ExpectBorder(whole);
        // Drawn in one pass, as the window shows it, to the pixel.
        EXPECT_EQ(DrawIoKairo(code).image.convertToFormat(QImage::Format_RGB32), whole.convertToFormat(QImage::Format_RGB32));
    }
}

}  // namespace

// The GM view procedures both programs share: layout selection, big-endian
// index, character mapping, the six column tables and the pointing labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GmLayout.h"
#include "GmPointing.h"

namespace ovr {
namespace {

// ---- Layout selection -------------------------------------------------------

class RecordingLayout : public GmLayoutWindow {
public:
    // The low two bits are the width code (0 byte, 1 word, 2 or 3 double word) and the bit worth 4
    // selects big-endian, so 5 means a big-endian word view.
    std::uint8_t flags = 0;
    // Layout calls are recorded in the order they arrive, so a test can check the sequence as well
    // as which procedures ran.
    std::vector<std::string> calls;
    std::uint8_t gmViewFlags() const override { return flags; }
    void Size_Byte() override { calls.push_back("Size_Byte"); }
    void Size_Word() override { calls.push_back("Size_Word"); }
    void Size_DWord() override { calls.push_back("Size_DWord"); }
    void HexLayout_ByteLE() override { calls.push_back("Hex_ByteLE"); }
    void HexLayout_WordLE() override { calls.push_back("Hex_WordLE"); }
    void HexLayout_DWordLE() override { calls.push_back("Hex_DWordLE"); }
    void HexLayout_ByteBE() override { calls.push_back("Hex_ByteBE"); }
    void HexLayout_WordBE() override { calls.push_back("Hex_WordBE"); }
    void HexLayout_DWordBE() override { calls.push_back("Hex_DWordBE"); }
    void AscLayout_LE() override { calls.push_back("Asc_LE"); }
    void AscLayout_BE() override { calls.push_back("Asc_BE"); }
};

// The index into the expected table is the flags value itself. Value 6 is 4 + 2 and must give the
// big-endian double-word trio; 7 must give the same trio, because width codes 2 and 3 share one
// layout.
TEST(GmLayoutSelect, CallsSizeThenHexThenAsciiLayoutOfTheView) {
    const std::vector<std::vector<std::string>> expected = {
        {"Size_Byte", "Hex_ByteLE", "Asc_LE"},   {"Size_Word", "Hex_WordLE", "Asc_LE"},
        {"Size_DWord", "Hex_DWordLE", "Asc_LE"}, {"Size_DWord", "Hex_DWordLE", "Asc_LE"},
        {"Size_Byte", "Hex_ByteBE", "Asc_BE"},   {"Size_Word", "Hex_WordBE", "Asc_BE"},
        {"Size_DWord", "Hex_DWordBE", "Asc_BE"}, {"Size_DWord", "Hex_DWordBE", "Asc_BE"},
    };
    for (std::uint8_t f = 0; f < 8; ++f) {
        RecordingLayout w;
        w.flags = f;
        GmWin_ORG_Layout_Select(w);
        EXPECT_EQ(w.calls, expected[f]) << "view flags " << int(f);
    }
}

// A click replaces the two width bits and leaves the byte-order bit alone: flags 6 with width 0
// become 4. Flags 3 with width 2 stay 3 and cause no layout, since code 3 already is the
// double-word view; flags 3 with width 1 become 1 and lay out again.
TEST(GmWidthClick, ANewWidthKeepsTheByteOrderAndLaysOutOnce) {
    struct Case {
        std::uint8_t before;
        int width;
        std::uint8_t after;
        bool laidOut;
    } const cases[] = {
        {0, 0, 0, false}, {1, 0, 0, true},  {6, 0, 4, true},  {7, 0, 4, true},
        {0, 1, 1, true},  {5, 1, 5, false}, {3, 1, 1, true},  {4, 1, 5, true},
        {0, 2, 2, true},  {2, 2, 2, false}, {3, 2, 3, false}, {5, 2, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int(c.before) << " width " << c.width);
        RecordingLayout w;
        w.flags = c.before;
        // The flags passed here are the same member that gmViewFlags returns, so the window
        // reports the new value as soon as it has been stored.
        GmWin_ORG_Width_Click(w, w.flags, c.width);
        EXPECT_EQ(w.flags, c.after);
        // Three calls make one complete layout: one size, one hex and one ASCII procedure. A
        // second pass would give six.
        EXPECT_EQ(w.calls.size(), c.laidOut ? 3u : 0u);
    }
}

// Inverting the two lowest bits mirrors an index inside its group of four: 17 is 16 + 1 and
// becomes 16 + 2 = 18. The higher bits stay, so 256 goes to 259 and never leaves its group.
TEST(GmBeIndex, InvertsTheTwoLowestBits) {
    const std::pair<int, int> cases[] = {{0, 3}, {3, 0}, {4, 7}, {255, 252}, {256, 259}, {511, 508}, {17, 18}};
    for (auto [in, out] : cases) EXPECT_EQ(GmWin_ORG_BE_Index(static_cast<std::int16_t>(in)), out) << in;
}

// The pairs sit on both edges of the printable range: 31 and 127 give 46, the dot, while 32 and
// 126 come back unchanged. The values from 161 to 255 check that the upper half of the byte range
// gives dots too.
TEST(GmAscChar, PrintableAsciiShowsItselfEverythingElseADot) {
    const std::pair<int, int> cases[] = {{0, 46},    {31, 46},  {32, 32},  {65, 65},  {126, 126},
                                         {127, 46},  {161, 46}, {200, 46}, {223, 46}, {255, 46}};
    for (auto [in, out] : cases) EXPECT_EQ(GmWin_ORG_Asc_Char(static_cast<std::uint8_t>(in)), out) << in;
}

// ---- Column tables ----------------------------------------------------------

class PointingFake : public GmPointingWindow {
public:
    std::int32_t col = 0;
    // Starting at -1, which is neither a byte index nor the miss value 512, shows whether a hit
    // procedure wrote anything here.
    std::int16_t gmpa = -1;
    std::int16_t area = -1;
    std::int16_t window = 0;
    std::int16_t address = 0;
    QString label1, label2;
    std::int32_t gmPointCol() const override { return col; }
    void gmSetGMPA(std::int16_t v) override { gmpa = v; }
    std::int16_t gmPointArea() const override { return area; }
    void gmSetPointArea(std::int16_t v) override { area = v; }
    std::int16_t gmCpuWindow() const override { return window; }
    std::int16_t gmPointAddress() const override { return address; }
    void gmSetLabel1(const QString& c) override { label1 = c; }
    void gmSetLabel2(const QString& c) override { label2 = c; }
};

// Both ends belong to the span, so its width is to - from + 1; {0, 3} covers four columns.
struct Span {
    int from, to;
};
// Hex columns of positions 0..15 and the first ASCII column, per width.
struct WidthTable {
    const char* name;
    Span hex[16];
    int ascii;
    std::vector<int> gaps;  // columns on no byte, besides 80 and beyond
};
// The order follows width codes 0 to 2, and position 0 is the leftmost cell. The gaps include the
// space between the two halves of a row, such as column 25 in the byte view, and the columns just
// before and after the 16 ASCII columns.
const WidthTable Widths[3] = {
    {"byte",
     {{0, 3}, {4, 6}, {7, 9}, {10, 12}, {13, 15}, {16, 18}, {19, 21}, {22, 24}, {26, 28}, {29, 31}, {32, 34}, {35, 37},
      {38, 40}, {41, 43}, {44, 46}, {47, 49}},
     54,
     {25, 50, 51, 52, 53, 70, 71, 79}},
    {"word",
     {{0, 2}, {3, 5}, {6, 7}, {8, 10}, {11, 12}, {13, 15}, {16, 17}, {18, 20}, {22, 23}, {24, 26}, {27, 28}, {29, 31},
      {32, 33}, {34, 36}, {37, 38}, {39, 41}},
     46,
     {21, 42, 43, 44, 45, 62, 63, 79}},
    {"dword",
     {{0, 2}, {3, 4}, {5, 6}, {7, 9}, {10, 11}, {12, 13}, {14, 15}, {16, 17}, {20, 21}, {22, 23}, {24, 25}, {26, 27},
      {29, 30}, {31, 32}, {33, 34}, {35, 37}},
     42,
     {18, 19, 28, 38, 39, 40, 41, 58, 59, 79}},
};

using HitFn = void (*)(GmPointingWindow&);
const HitFn HitLE[3] = {GmWin_ORG_HitCol_ByteLE, GmWin_ORG_HitCol_WordLE, GmWin_ORG_HitCol_DWordLE};
const HitFn HitBE[3] = {GmWin_ORG_HitCol_ByteBE, GmWin_ORG_HitCol_WordBE, GmWin_ORG_HitCol_DWordBE};

// Both ends of each hex span are tried, plus the ASCII column of the same position, so a boundary
// shifted by one column shows up as a neighbouring byte or a miss.
TEST(GmHitCol, EveryBoundaryColumnOfEveryWidthAndByteOrder) {
    for (int w = 0; w < 3; ++w) {
        const WidthTable& t = Widths[w];
        for (int p = 0; p < 16; ++p) {
            for (int col : {t.hex[p].from, t.hex[p].to, t.ascii + p}) {
                for (bool be : {false, true}) {
                    PointingFake f;
                    f.col = col;
                    (be ? HitBE : HitLE)[w](f);
                    // Position 4 is byte 11 in little-endian (15 - 4) and byte 7 in big-endian (4
                    // ^ 3). The result is the index within one row; the row is not part of this
                    // step.
                    EXPECT_EQ(f.gmpa, be ? (p ^ 3) : 15 - p) << t.name << (be ? " BE" : " LE") << " col " << col;
                    EXPECT_EQ(f.area, -1) << "a hit leaves the SA area to the window";
                }
            }
        }
        for (int col : t.gaps) {
            for (bool be : {false, true}) {
                PointingFake f;
                f.col = col;
                (be ? HitBE : HitLE)[w](f);
                // 512 is one past the last byte index and 64 one past the last area number, so a
                // miss can be told from a real result by range alone.
                EXPECT_EQ(f.gmpa, 512) << t.name << " gap col " << col;
                EXPECT_EQ(f.area, 64) << t.name << " gap col " << col;
            }
        }
    }
}

// GmHitPosition returns one position per column, so if two spans in the table overlapped, the
// expected sum would exceed the counted hits. For the byte view the sum is 16 ASCII columns plus
// 49 hex columns, 65 in total.
TEST(GmHitCol, EveryColumnBelongsToAtMostOnePositionAndFarColumnsMiss) {
    for (int w = 0; w < 3; ++w) {
        int hits = 0;
        for (int col = 0; col < 200; ++col) hits += GmHitPosition(w, col) >= 0 ? 1 : 0;
        int expected = 16;  // the ASCII columns
        for (const Span& s : Widths[w].hex) expected += s.to - s.from + 1;
        EXPECT_EQ(hits, expected) << Widths[w].name;
        EXPECT_EQ(GmHitPosition(w, -1), -1);
        EXPECT_EQ(GmHitPosition(w, 100000), -1);
    }
    // Width code 3 is the double-word view.
    EXPECT_EQ(GmHitPosition(3, 28), -1);
    // Column 9 lies in the double-word span {7, 9}, position 3; the byte table would give position
    // 2. Column 28 above is a gap in the double-word view but a hit in both other views.
    EXPECT_EQ(GmHitPosition(3, 9), 3);
}

// ---- Pointing labels --------------------------------------------------------

TEST(GmPointingLabels, SaAreaTwoHexDigitsAndTheDecimalRightAlignedInTwo) {
    // Area numbers run from 0 to 63, so 64, the value a miss stores, is the first that shows
    // dashes.
    const std::pair<int, const char*> cases[] = {
        {0, "00H ( 0)"},  {1, "01H ( 1)"},  {9, "09H ( 9)"},     {10, "0AH (10)"},     {15, "0FH (15)"},
        {16, "10H (16)"}, {63, "3FH (63)"}, {64, "--- ----"}, {100, "--- ----"}};
    for (auto [n, text] : cases) {
        PointingFake f;
        f.area = static_cast<std::int16_t>(n);
        GmWin_ORG_SaArea_Show(f);
        EXPECT_EQ(f.label1, QString(" Pointing SA. area = ") + text) << n;
    }
}

TEST(GmPointingLabels, AddressOfThePrimaryAndTheSecondaryWindow) {
    struct Case {
        int window, address;
        const char* text;
    };
    // The secondary window adds 512 to the address: 5 becomes 517, shown as 205H. The decimal is
    // padded to three places but may grow to four, as with 1023. Addresses from 512 up show dashes
    // in either window, so the range check applies to the address before the 512 is added.
    const Case cases[] = {
        {0, 0, "000H (  0)"},   {0, 9, "009H (  9)"},   {0, 10, "00AH ( 10)"},  {0, 15, "00FH ( 15)"},
        {0, 16, "010H ( 16)"},  {0, 99, "063H ( 99)"},  {0, 100, "064H (100)"}, {0, 255, "0FFH (255)"},
        {0, 256, "100H (256)"}, {0, 511, "1FFH (511)"}, {0, 512, "---- -----"}, {0, 515, "---- -----"},
        {1, 0, "200H (512)"},   {1, 5, "205H (517)"},   {1, 511, "3FFH (1023)"}, {1, 512, "---- -----"},
    };
    for (const Case& c : cases) {
        PointingFake f;
        f.window = static_cast<std::int16_t>(c.window);
        f.address = static_cast<std::int16_t>(c.address);
        GmWin_ORG_Address_Show(f);
        EXPECT_EQ(f.label2, QString(" Pointing Address = ") + c.text) << c.window << " " << c.address;
    }
}

TEST(GmPointingLabels, DesignCaptions) {
    EXPECT_EQ(GmSaAreaDesignCaption, " Pointing SA. area = --- ---");
    EXPECT_EQ(GmAddressDesignCaption, " Pointing Address = ---- (----)");
}

}  // namespace
}  // namespace ovr

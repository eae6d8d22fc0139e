// The settings line parser, the item reader, the file reader and writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include "settings/SettingsFile.h"

using namespace ovr;
namespace fs = std::filesystem;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::string shipped() { return slurp(std::string(OV_DATA_DIR) + "/OvrinVDef.txt"); }

std::string lines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\r\n";
    return s;
}

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("ovset-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

}  // namespace

TEST(SettingsLine, RuleTable) {
    struct Case { const char* line; int sa1, own2, bps; std::int16_t cable; };
    // Start values: SaSel(1) 7, OwnSel(2) 7, BpsSel 2, CableConect -1.
    const Case cases[] = {
        {"SaSel(1)_=3F", 63, 7, 2, -1},
        {"SaSel(1)_=3f", 63, 7, 2, -1},
        {"SaSel(1)_=3", 7, 7, 2, -1},           // eleven characters: ignored
        {"SaSel(1)_=3Fxyz", 63, 7, 2, -1},       // after the twelfth: ignored
        {"SaSel(1)_=G3", 0, 7, 2, -1},           // no digit gives 0
        {"SaSel(1)_= 5", 5, 7, 2, -1},           // blanks skipped
        {"SaSel(1)_=5G", 5, 7, 2, -1},           // digits up to the first other character
        {"OwnSel(2)=FF", 7, 255, 2, -1},
        {"BpsSel___=03", 7, 7, 3, -1},
        {"saSel(1)_=3F", 7, 7, 2, -1},           // keys are case-sensitive
        {"CableConect=False", 7, 7, 2, 0},
        {"CableConect=false", 7, 7, 2, -1},
        {"CableConect = False", 7, 7, 2, -1},
        {"CableConect=True", 7, 7, 2, -1},
        {"----------", 7, 7, 2, -1},
        {"", 7, 7, 2, -1},
    };
    for (const Case& c : cases) {
        DefSetBufT b;
        b.SaSel[1] = 7; b.OwnSel[2] = 7; b.BpsSel = 2; b.CableConect = -1;
        DefSet_Setting_from_Line(c.line, b);
        EXPECT_EQ(b.SaSel[1], c.sa1) << c.line;
        EXPECT_EQ(b.OwnSel[2], c.own2) << c.line;
        EXPECT_EQ(b.BpsSel, c.bps) << c.line;
        EXPECT_EQ(b.CableConect, c.cable) << c.line;
    }
}

TEST(SettingsLine, EveryFlagKeySetsAndClearsItsOwnField) {
    const DefSetBufT zero;
    const std::string composed = DefSet_Compose(zero);
    ItemReader in(composed);
    for (int i = 0; i < 23; ++i) {
        std::string line = in.next();  // "Key=False"
        const std::string key = line.substr(0, line.find('='));
        DefSetBufT b;
        DefSet_Setting_from_Line(key + "=True", b);
        EXPECT_FALSE(b == zero) << key;
        // Compose again and find exactly this key true.
        const std::string out = DefSet_Compose(b);
        EXPECT_NE(out.find(key + "=True\r\n"), std::string::npos) << key;
        DefSet_Setting_from_Line(key + "=False", b);
        EXPECT_TRUE(b == zero) << key;
    }
}

TEST(ItemReader, ItemsEndAtLineEndsAndCommas) {
    ItemReader in("a,b\r\n  c  \r\n\r\n\"d, \"\"e\"\"\" ,f\nlast");
    std::vector<std::string> got;
    while (!in.eof()) got.push_back(in.next());
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c", "", "d, \"e\"", "f", "last"}));
}

TEST(SettingsFile, ShippedFileReads) {
    DefSetBufT b;
    DefSet_Setting_from_Bytes(shipped(), b);
    EXPECT_EQ(b.CableConect, -1);
    EXPECT_EQ(b.Memory00Clear, -1);
    EXPECT_EQ(b.AllStart, -1);
    EXPECT_EQ(b.SaSel[2], 0x10);
    EXPECT_EQ(b.SaSel[4], 0x30);
    EXPECT_EQ(b.OwnSel[3], 4);
    EXPECT_EQ(b.OpenGmpw[3], -1);
    EXPECT_EQ(b.OpenReg16[1], 0);
    // Applying the maker block gives the same record.
    DefSetBufT m = b;
    DefSet_ApplyMakerDefaults(m);
    EXPECT_TRUE(m == b);
}

TEST(SettingsFile, ReaderErrorsLeaveTheRecordAlone) {
    const std::string full = shipped();
    // Cut after 100 items, after 50, and nothing at all.
    std::string hundred = full;
    for (int i = 0; i < 1; ++i) hundred.erase(hundred.rfind("\r\n", hundred.size() - 3) + 2);
    const std::string cases[] = {"", "CableConect=True\r\n", hundred, full.substr(0, full.size() / 2)};
    for (const std::string& bytes : cases) {
        DefSetBufT b;
        b.SaSel[1] = 42;
        EXPECT_THROW(DefSet_Setting_from_Bytes(bytes, b), SettingsFileError);
        EXPECT_EQ(b.SaSel[1], 42);
        EXPECT_TRUE(b.MakerDefLines[0].empty());
    }
    DefSetBufT b;
    EXPECT_THROW(DefSet_Setting_from_File("/nonexistent/OvrinVDef.txt", b), SettingsFileError);
}

TEST(SettingsFile, ItemRules) {
    // A comma in lines 1..50 makes two items and moves the maker block up.
    std::vector<std::string> v(101, "----------");
    v[0] = "CableConect=True,AllStart=True";
    v[49] = "SaSel(1)_=3F";  // line 50 is now item 51: a maker line
    for (int i = 50; i < 101; ++i) v[static_cast<std::size_t>(i)] = std::string("m").append(std::to_string(i - 50));
    DefSetBufT b;
    DefSet_Setting_from_Bytes(lines(v), b);
    EXPECT_EQ(b.CableConect, -1);
    EXPECT_EQ(b.AllStart, -1);
    EXPECT_EQ(b.SaSel[1], 0);
    EXPECT_EQ(b.MakerDefLines[0], "SaSel(1)_=3F");
    EXPECT_EQ(b.MakerDefLines[50], "m49");

    // More than 101 items: the rest is never read; a key at line 51+ is not applied.
    std::vector<std::string> w(120, "OwnSel(1)=01");
    for (int i = 0; i < 50; ++i) w[static_cast<std::size_t>(i)] = "----------";
    DefSetBufT c;
    DefSet_Setting_from_Bytes(lines(w), c);
    EXPECT_EQ(c.OwnSel[1], 0);
    // A key twice: the later value wins.
    w[3] = "OwnSel(1)=01";
    w[7] = "OwnSel(1)=02";
    DefSet_Setting_from_Bytes(lines(w), c);
    EXPECT_EQ(c.OwnSel[1], 2);
}

TEST(MakerDefaults, Application) {
    DefSetBufT b;
    b.CableConect = -1;
    b.AllStart = 0;
    b.SaSel[3] = 9;
    b.MakerDefLines[0] = "OpenHard=True";  // never applied
    b.MakerDefLines[1] = "CableConect=False";
    b.MakerDefLines[2] = "AllStart=True";
    b.MakerDefLines[3] = "SaSel(3)_=01";
    b.MakerDefLines[4] = "SaSel(3)_=02";
    DefSet_ApplyMakerDefaults(b);
    EXPECT_EQ(b.CableConect, 0);
    EXPECT_EQ(b.AllStart, -1);
    EXPECT_EQ(b.SaSel[3], 2);
    EXPECT_EQ(b.OpenHard, 0);
}

TEST(SettingsFile, SaveReadRoundTripKeepsTheMakerBlock) {
    TempDir dir;
    const std::string path = (dir.path / "OvrinVDef.txt").string();
    DefSetBufT b;
    DefSet_Setting_from_Bytes(shipped(), b);
    b.SaSel[1] = 0x3F; b.OwnSel[2] = 0; b.BpsSel = 3; b.IntStop[2] = -1; b.KairoCPU = 0;
    // Maker lines that would not survive as plain items are quoted.
    b.MakerDefLines[40] = "with, comma";
    b.MakerDefLines[41] = "say \"hi\"";
    b.MakerDefLines[42] = "  padded  ";
    DefSet_Write_File(path, b);
    const std::string bytes = slurp(path);
    int crlf = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) crlf += bytes[i] == '\r' && bytes[i + 1] == '\n';
    EXPECT_EQ(crlf, 101);
    DefSetBufT r;
    DefSet_Setting_from_File(path, r);
    EXPECT_TRUE(r == b);
    EXPECT_EQ(r.MakerDefLines[0], b.MakerDefLines[0]);

    // Unchanged maker lines come back byte for byte: lines 51..101 of a save
    // of the shipped record are those of the shipped file.
    DefSetBufT s;
    DefSet_Setting_from_Bytes(shipped(), s);
    DefSet_Write_File(path, s);
    auto makerPart = [](const std::string& text) {
        std::size_t pos = 0;
        for (int i = 0; i < 50; ++i) pos = text.find("\r\n", pos) + 2;
        return text.substr(pos);
    };
    EXPECT_EQ(makerPart(slurp(path)), makerPart(shipped()));
}

TEST(SettingsFile, RefusedSaveLeavesTheOldFile) {
    TempDir dir;
    const std::string path = (dir.path / "OvrinVDef.txt").string();
    { std::ofstream(path, std::ios::binary) << shipped(); }
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    DefSetBufT b;
    b.AllStart = -1;
    EXPECT_THROW(DefSet_Write_File(path, b), FileAccessError);
    EXPECT_EQ(slurp(path), shipped());
}

// The reader takes a regular file of bounded size only: a device or a FIFO
// is refused at once (no endless read, no wait for a writer).
TEST(SettingsFile, ReaderRefusesWhatIsNoSettingsFile) {
    TempDir dir;
    const std::string fifo = (dir.path / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string big = (dir.path / "big").string();
    {
        // The shipped file followed by blank lines beyond the bound.
        std::ofstream f(big, std::ios::binary);
        f << shipped() << std::string(SmallFileLimit, '\n');
    }
    for (const std::string& path : {std::string("/dev/zero"), fifo, big, dir.path.string()}) {
        DefSetBufT b;
        EXPECT_THROW(DefSet_Setting_from_File(path, b), SettingsFileError) << path;
        EXPECT_TRUE(b.MakerDefLines[0].empty()) << path;
    }
}

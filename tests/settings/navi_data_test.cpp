// The navigator's data files: item reading, the topic list, the page files,
// the page-file name rule and the colour markers; and the shipped tour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "settings/NaviData.h"

using namespace ovr;

namespace {

std::vector<std::string> allItems(std::string_view bytes) {
    NaviItemReader in(bytes);
    std::vector<std::string> out;
    while (!in.eof()) out.push_back(in.next());
    return out;
}

// n pages "Ln-1,Ln-2,Pn" with CR LF.
std::string pages(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) {
        const std::string k = std::to_string(i);
        s.append("L").append(k).append("a,L").append(k).append("b,P\r\n");
    }
    return s;
}

std::string shippedFolder() { return std::string(OV_DATA_DIR) + "/" + NaviFolderName; }

}  // namespace

TEST(NaviItems, ReadingRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"comma and line end separate", "a,b\r\nc\r\n", {"a", "b", "c"}},
        {"blanks and line ends before an item are skipped", "  a,\r\n\r\n   b\r\n", {"a", "b"}},
        {"blanks after an unquoted item are dropped", "a  ,b \r\n", {"a", "b"}},
        {"a quoted item keeps commas and blanks", "\" x, y \",z\r\n", {" x, y ", "z"}},
        {"text after the closing quote is dropped", "\"q\"tail,z\r\n", {"q", "z"}},
        {"an empty item between commas", "a,,b\r\n", {"a", "", "b"}},
        {"lone LF and CR end lines too", "a\nb\rc", {"a", "b", "c"}},
        {"no line end after the last item", "a,b", {"a", "b"}},
        {"full-width comma is an ordinary character", "a\x81\x41" "b,c", {"a\x81\x41" "b", "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(allItems(c.bytes), c.items) << c.name;
}

TEST(NaviItems, ReadingPastTheEndFails) {
    // A blank line after the last item: the file is not at its end, but the
    // next read finds no item.
    NaviItemReader in("a\r\n\r\n");
    EXPECT_EQ(in.next(), "a");
    EXPECT_FALSE(in.eof());
    EXPECT_THROW(in.next(), NaviDataError);
    NaviItemReader empty("");
    EXPECT_THROW(empty.next(), NaviDataError);
}

TEST(NaviTopics, ThreeItemsPerTopic) {
    const NaviTopicList l = NaviReadTopicList("s1,Title one,x\r\ns2,Title two,y\r\n");
    EXPECT_EQ(l.stems, (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(l.titles, (std::vector<std::string>{"Title one", "Title two"}));
}

TEST(NaviTopics, EndOfFileInsideATopic) {
    // A stem whose title is missing stands alone; a title without its remark
    // is kept.
    NaviTopicList l = NaviReadTopicList("s1,T1,x\r\ns2\r\n");
    EXPECT_EQ(l.stems.size(), 2u);
    EXPECT_EQ(l.titles.size(), 1u);
    l = NaviReadTopicList("s1,T1");
    EXPECT_EQ(l.stems.size(), 1u);
    EXPECT_EQ(l.titles.size(), 1u);
    EXPECT_TRUE(NaviReadTopicList("").stems.empty());
}

TEST(NaviTopics, TrailingEmptyLineIsAnError) {
    EXPECT_THROW(NaviReadTopicList("s1,T1,x\r\n\r\n"), NaviDataError);
}

TEST(NaviPageFiles, Results) {
    struct Case {
        const char* name;
        std::string bytes;
        NaviPageResult result;
        int pagesRead;
    };
    const Case cases[] = {
        {"three pages", pages(3), NaviPageResult::Ok, 3},
        {"no line end after the last page", "a,b,c", NaviPageResult::Ok, 1},
        {"empty file", "", NaviPageResult::Ok, 0},
        {"end after the first item", pages(2) + "only\r\n", NaviPageResult::CutShort, 2},
        {"end after the second item", pages(2) + "one,two\r\n", NaviPageResult::CutShort, 2},
        {"trailing empty line", pages(2) + "\r\n", NaviPageResult::PastEnd, 2},
        {"the most pages the guide holds", pages(NaviMaxPages), NaviPageResult::Ok, NaviMaxPages},
        // Reading stops at the page that does not fit.
        {"one page too many", pages(NaviMaxPages + 1), NaviPageResult::TooMany, NaviMaxPages + 1},
        {"far too many", pages(150), NaviPageResult::TooMany, NaviMaxPages + 1},
    };
    for (const Case& c : cases) {
        NaviPageFile p;
        EXPECT_EQ(NaviReadPages(c.bytes, p), c.result) << c.name;
        EXPECT_EQ(p.count(), c.pagesRead) << c.name;
    }
}

TEST(NaviPageFiles, LinesInOrder) {
    NaviPageFile p;
    ASSERT_EQ(NaviReadPages("first,second,P1\r\n\"with, comma\",x,P2\r\n", p), NaviPageResult::Ok);
    EXPECT_EQ(p.line1, (std::vector<std::string>{"first", "with, comma"}));
    EXPECT_EQ(p.line2, (std::vector<std::string>{"second", "x"}));
}

TEST(NaviStems, OnlyPlainFileNames) {
    struct Case {
        std::string stem;
        bool plain;
    };
    const Case cases[] = {
        {"OvNavi01", true},  {"a_b-c", true},      {"Z9", true},
        {"", false},         {"..", false},        {"../outside", false},
        {"sub/page", false}, {"sub\\page", false}, {"/etc/passwd", false},
        {"a.b", false},      {"a b", false},       {"C:page", false},
        {"\x83\x5C", false},  // a double-byte character
    };
    for (const Case& c : cases) EXPECT_EQ(NaviIsPlainStem(c.stem), c.plain) << "'" << c.stem << "'";
}

TEST(NaviMarkers, ColoursAndTrailBytes) {
    // a normal, b red, c blue, d normal; the markers take no room.
    auto segs = NaviSplitMarkers("a\\b#c&d");
    ASSERT_EQ(segs.size(), 4u);
    EXPECT_EQ(segs[0].ink, NaviInk::Normal);
    EXPECT_EQ(segs[0].bytes, "a");
    EXPECT_EQ(segs[1].ink, NaviInk::Red);
    EXPECT_EQ(segs[1].bytes, "b");
    EXPECT_EQ(segs[2].ink, NaviInk::Blue);
    EXPECT_EQ(segs[2].bytes, "c");
    EXPECT_EQ(segs[3].ink, NaviInk::Normal);
    EXPECT_EQ(segs[3].bytes, "d");

    // "ソ" (83 5C) and "表" (95 5C) end in byte 5C, which is not a marker there.
    segs = NaviSplitMarkers("\x83\x5C\x95\x5C");
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0].ink, NaviInk::Normal);
    EXPECT_EQ(segs[0].bytes, "\x83\x5C\x95\x5C");

    // A marker right after a double-byte character still counts.
    segs = NaviSplitMarkers("\x83\x5C\\x");
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[1].ink, NaviInk::Red);
    EXPECT_EQ(segs[1].bytes, "x");

    // Markers alone, or one after another, leave nothing to draw.
    EXPECT_TRUE(NaviSplitMarkers("\\#&").empty());
    EXPECT_TRUE(NaviSplitMarkers("").empty());
}

TEST(NaviFiles, MissingFileAndFolder) {
    EXPECT_THROW(NaviReadFile(shippedFolder() + "/NoSuchTopic.txt"), NaviDataError);
    EXPECT_THROW(NaviReadFile(shippedFolder()), NaviDataError);
}

// Every navigator file is read only when, links resolved, it lies inside the
// data folder; a FIFO or device is refused at once.
TEST(NaviFiles, OnlyFilesInsideTheFolder) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/ovnavi-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    const fs::path folder = root / "OvNaviData";
    fs::create_directories(folder / "sub");
    std::ofstream(root / "outside.txt", std::ios::binary) << "s,T,x\r\n";
    std::ofstream(folder / "page.txt", std::ios::binary) << "a,b,c\r\n";
    fs::create_symlink(root / "outside.txt", folder / "out.txt");
    fs::create_symlink("page.txt", folder / "alias.txt");
    fs::create_symlink(root, folder / "sub" / "up");
    fs::create_symlink("/dev/zero", folder / "zero.txt");
    ASSERT_EQ(::mkfifo((folder / "fifo.txt").c_str(), 0644), 0);
    // The folder reached through a link of its own.
    fs::create_symlink(folder, root / "linked");

    struct Case {
        fs::path folder;
        const char* name;
        bool reads;
    };
    const Case cases[] = {
        {folder, "page.txt", true},
        {folder, "alias.txt", true},             // a link that stays inside
        {root / "linked", "page.txt", true},     // the folder itself through a link
        {folder, "out.txt", false},              // a link that leads out
        {folder, "sub/up/outside.txt", false},   // a linked folder that leads out
        {folder, "../outside.txt", false},
        {folder, "missing.txt", false},
        {folder, "zero.txt", false},
        {folder, "fifo.txt", false},
        {folder, "sub", false},
    };
    for (const Case& c : cases) {
        bool read = false;
        try {
            EXPECT_EQ(NaviReadFileInside(c.folder.string(), c.name), "a,b,c\r\n") << c.name;
            read = true;
        } catch (const NaviDataError&) {
        }
        EXPECT_EQ(read, c.reads) << c.folder << " " << c.name;
    }
    fs::remove_all(root);
}

// The shipped tour: a list of at least five topics, each a plain page-file
// name whose file reads cleanly with several pages.
TEST(NaviShippedTour, EveryTopicReads) {
    const NaviTopicList list = NaviReadTopicList(NaviReadFile(shippedFolder() + "/" + NaviListFileName));
    ASSERT_GE(list.titles.size(), 5u);
    EXPECT_EQ(list.stems.size(), list.titles.size());
    for (const std::string& stem : list.stems) {
        ASSERT_TRUE(NaviIsPlainStem(stem)) << stem;
        NaviPageFile p;
        EXPECT_EQ(NaviReadPages(NaviReadFile(shippedFolder() + "/" + stem + ".txt"), p), NaviPageResult::Ok)
            << stem;
        EXPECT_GE(p.count(), 5) << stem;
        for (int i = 0; i < p.count(); ++i) {
            // Every coloured passage is closed on its own line.
            for (const std::string* line : {&p.line1[i], &p.line2[i]}) {
                const auto segs = NaviSplitMarkers(*line);
                ASSERT_FALSE(segs.empty()) << stem << " page " << i + 1;
                EXPECT_EQ(segs.back().ink, NaviInk::Normal) << stem << " page " << i + 1;
            }
        }
    }
}

TEST(NaviShippedTour, FilesAreCrLf) {
    for (const auto& entry : std::filesystem::directory_iterator(shippedFolder())) {
        const std::string bytes = NaviReadFile(entry.path().string());
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << entry.path();
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                EXPECT_EQ(bytes[i - 1], '\r') << entry.path() << " at " << i;
            }
        }
    }
}

// The editor's search for its board library: the order of the places (the
// library path, the loader's cache, the default folders, the program's
// folder), the loader's cache file as the search reads it, and what the
// binding does with the file found: one that is found but cannot be loaded
// ends the program with the loader's report, and the simulated library
// beside the program is taken, with a line on standard error, only when no
// file of that name exists anywhere. Every place is a temporary folder.
#include <dlfcn.h>
#include <gnu/libc-version.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "EditorFixture.h"
#include "LibrarySearch.h"

namespace ovb::test {
namespace {

using From = LibraryChoice::From;

std::string LoadedFile(const void* symbol) {
    Dl_info info{};
    EXPECT_NE(dladdr(symbol, &info), 0);
    return info.dli_fname ? info.dli_fname : "";
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// ---- The loader's cache file --------------------------------------------------------------

struct CacheEntry {
    std::string name, file;
    std::uint64_t features = 0;  // a variant for particular processor features when not 0
};

template <class T>
void Put(std::string& image, size_t at, T value) {
    std::memcpy(image.data() + at, &value, sizeof value);
}

// A cache file as the system's cache tool writes it; order 2 says
// little-endian. With withOldTable, behind a one-entry table for old loaders.
std::string CacheImage(const std::vector<CacheEntry>& entries, unsigned char order = 2, bool withOldTable = false) {
    const size_t table = 48 + 24 * entries.size();
    std::string image(table, '\0');
    std::memcpy(image.data(), "glibc-ld.so.cache1.1", 20);
    Put<std::uint32_t>(image, 20, static_cast<std::uint32_t>(entries.size()));
    image[28] = static_cast<char>(order);
    std::string texts;
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t e = 48 + 24 * i;
        Put<std::int32_t>(image, e, 0x0303);
        Put<std::uint32_t>(image, e + 4, static_cast<std::uint32_t>(table + texts.size()));
        texts += entries[i].name + '\0';
        Put<std::uint32_t>(image, e + 8, static_cast<std::uint32_t>(table + texts.size()));
        texts += entries[i].file + '\0';
        Put<std::uint64_t>(image, e + 16, entries[i].features);
    }
    Put<std::uint32_t>(image, 24, static_cast<std::uint32_t>(texts.size()));
    image += texts;
    if (!withOldTable) return image;
    std::string old(32, '\0');  // magic, count 1, one 12-byte entry, padded to 8
    std::memcpy(old.data(), "ld.so-1.7.0", 11);
    Put<std::uint32_t>(old, 12, 1);
    return old + image;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(LoaderCacheTest, NamesThePlainEntriesOfThatName) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string cache = tmp.filePath(QStringLiteral("ld.so.cache")).toStdString();
    const std::vector<CacheEntry> entries = {
        {"libovbpci.so", "/usr/local/lib/glibc-hwcaps/x86-64-v3/libovbpci.so", (1ull << 62) | 1},
        {"libovbpci.so", "/usr/local/lib/libovbpci.so"},
        {"libovbpci.so.1", "/usr/lib/libovbpci.so.1"},
        {"libovbpci.so", "/usr/lib32/libovbpci.so"},
        {"libother.so", "/usr/lib/libother.so"},
    };
    const std::vector<std::string> both = {"/usr/local/lib/libovbpci.so", "/usr/lib32/libovbpci.so"};
    std::string image = CacheImage(entries);
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> files;
    } cases[] = {
        {"current format", image, both},
        {"behind the old loaders' table", CacheImage(entries, 2, true), both},
        {"written without a byte order", CacheImage(entries, 0), both},
        {"for the other byte order", CacheImage(entries, 3), {}},
        {"marked invalid", CacheImage(entries, 1), {}},
        {"cut inside its entries", image.substr(0, 48 + 24 * 3), {}},
        {"cut inside its texts: the entries whose texts remain", image.substr(0, image.find("/usr/lib32")), {both[0]}},
        {"an old loaders' table alone", CacheImage(entries, 2, true).substr(0, 32), {}},
        {"empty", "", {}},
        {"another kind of file", std::string(4096, 'x'), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(cache, c.bytes);
        EXPECT_EQ(CachedLibraries(cache, "libovbpci.so"), c.files);
    }
    EXPECT_TRUE(CachedLibraries(cache + ".missing", "libovbpci.so").empty());
    // A FIFO in the cache's place is not waited on.
    const std::string fifo = cache + ".fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(CachedLibraries(fifo, "libovbpci.so").empty());
}

// The system's own cache names the C library this process runs on.
TEST(LoaderCacheTest, SystemCacheNamesTheRunningCLibrary) {
    if (access("/etc/ld.so.cache", R_OK) != 0) GTEST_SKIP() << "no /etc/ld.so.cache";
    const std::string libc = RealPath(LoadedFile(reinterpret_cast<const void*>(&gnu_get_libc_version)));
    std::vector<std::string> real;
    for (const std::string& f : CachedLibraries("/etc/ld.so.cache", "libc.so.6")) real.push_back(RealPath(f));
    EXPECT_NE(std::find(real.begin(), real.end(), libc), real.end()) << libc;
}

// ---- The search's places ----------------------------------------------------------------

TEST(LibraryPathTest, SplitAsTheLoaderSplitsIt) {
    struct Case {
        const char* value;
        std::vector<std::string> folders;
    } cases[] = {
        {nullptr, {}},
        {"", {}},
        {"/opt/a", {"/opt/a"}},
        {"/opt/a:/opt/b;/opt/c", {"/opt/a", "/opt/b", "/opt/c"}},
        {"/opt/a::/opt/b", {"/opt/a", ".", "/opt/b"}},
        {":", {"."}},
        {"/opt/a//:/opt/a:/", {"/opt/a", "/"}},
        {"rel/dir/", {"rel/dir"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitLibraryPath(c.value), c.folders) << (c.value ? c.value : "(unset)");
}

// The process's own search: the default folders are those the loader
// itself lists as its system search path.
TEST(LibraryPathTest, LoaderSearchHasTheLoadersDefaultFolders) {
    const LibrarySearch s = LoaderLibrarySearch();
    EXPECT_EQ(s.libraryPath, SplitLibraryPath(std::getenv("LD_LIBRARY_PATH")));
    EXPECT_EQ(s.cacheFile, "/etc/ld.so.cache");
    EXPECT_EQ(s.programFolder, QCoreApplication::applicationDirPath().toStdString());
    const std::string loader = LoadedFile(reinterpret_cast<const void*>(getauxval(AT_BASE)));
    QProcess help;
    help.start(QString::fromStdString(loader), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(10000));
    std::vector<std::string> system;
    for (const QString& line : QString::fromUtf8(help.readAllStandardOutput()).split('\n'))
        if (line.contains(QStringLiteral("(system search path)"))) system.push_back(line.trimmed().section(' ', 0, 0).toStdString());
    ASSERT_FALSE(system.empty());
    EXPECT_EQ(s.systemFolders, system);
}

// The places of one search, every one an empty temporary folder; the cache
// lists what a case asks for.
class Places {
public:
    LibrarySearch search;
    explicit Places(std::vector<CacheEntry> cached = {}) {
        EXPECT_TRUE(tmp.isValid());
        search.libraryPath = {Folder("path1"), Folder("path2")};
        search.cacheFile = At("ld.so.cache");
        search.systemFolders = {Folder("lib"), Folder("usrlib")};
        search.programFolder = Folder("program");
        for (CacheEntry& e : cached) e.file = At(e.file);
        WriteFile(search.cacheFile, CacheImage(cached));
    }
    std::string At(const std::string& relative) const { return tmp.filePath(QString::fromStdString(relative)).toStdString(); }
    std::string Folder(const std::string& relative) const {
        QDir().mkpath(QString::fromStdString(At(relative)));
        return At(relative);
    }

    enum class Kind {
        Simulated,      // the project's library
        NoFunctions,    // a shared library without the board functions
        NotShared,      // a text file
        OtherWordSize,  // a header for 32-bit x86
        NeedsDriver,    // its driver library is nowhere
        Unresolved,     // calls a function nothing defines
        Fifo,
    };
    // A file of that kind as folder/name; its path.
    std::string Add(const std::string& folder, const std::string& name, Kind kind) const {
        const std::string path = Folder(folder) + "/" + name;
        const auto link = [&](const std::string& target) { EXPECT_EQ(symlink(target.c_str(), path.c_str()), 0) << path; };
        switch (kind) {
            case Kind::Simulated:
                link(LoadedFile(reinterpret_cast<const void*>(&OvbSimConfigure)));
                break;
            case Kind::NoFunctions:
                link(LoadedFile(reinterpret_cast<const void*>(&qVersion)));
                break;
            case Kind::NotShared:
                WriteFile(path, "not a library\n");
                break;
            case Kind::OtherWordSize: {
                std::string header(52, '\0');
                std::memcpy(header.data(), "\x7f" "ELF\x01\x01\x01", 7);
                Put<std::uint16_t>(header, 16, 3);  // a shared object
                Put<std::uint16_t>(header, 18, 3);  // for the 80386
                Put<std::uint32_t>(header, 20, 1);
                WriteFile(path, header);
                break;
            }
            case Kind::NeedsDriver:
                link(OVBTEST_NEEDS_DRIVER);
                break;
            case Kind::Unresolved:
                link(OVBTEST_UNRESOLVED);
                break;
            case Kind::Fifo:
                EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
                break;
        }
        return path;
    }

private:
    QTemporaryDir tmp;
};
using Kind = Places::Kind;

TEST(LibraryOrderTest, FirstPlaceWithTheNameWins) {
    const std::string name = "libovbtest.so";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Kind>> files;  // folder, kind
        std::vector<std::string> cached;                  // folders the cache lists the name in
        From from;
        std::string folder;
        std::string refused = {};
    } cases[] = {
        {"nothing anywhere", {}, {}, From::ProgramFolder, "program"},
        {"only beside the program", {{"program", Kind::Simulated}}, {}, From::ProgramFolder, "program"},
        {"the library path before everything",
         {{"path2", Kind::Simulated}, {"installed", Kind::Simulated}, {"lib", Kind::Simulated}, {"program", Kind::Simulated}},
         {"installed"},
         From::LibraryPath,
         "path2"},
        {"the library path in its order", {{"path2", Kind::Simulated}, {"path1", Kind::Simulated}}, {}, From::LibraryPath, "path1"},
        {"the cache before the default folders",
         {{"installed", Kind::Simulated}, {"lib", Kind::Simulated}},
         {"installed"},
         From::Cache,
         "installed"},
        {"the default folders in their order",
         {{"usrlib", Kind::Simulated}, {"lib", Kind::Simulated}, {"program", Kind::Simulated}},
         {},
         From::SystemFolder,
         "lib"},
        {"a cache entry whose file is gone", {{"usrlib", Kind::Simulated}}, {"gone"}, From::SystemFolder, "usrlib"},
        {"a library for another word size is passed over",
         {{"path1", Kind::OtherWordSize}, {"usrlib", Kind::Simulated}},
         {},
         From::SystemFolder,
         "usrlib"},
        {"... but taken over the program's, for the loader's report",
         {{"path1", Kind::OtherWordSize}, {"program", Kind::Simulated}},
         {},
         From::LibraryPath,
         "path1"},
        {"a file that is no library stops the search",
         {{"path1", Kind::NotShared}, {"lib", Kind::Simulated}, {"program", Kind::Simulated}},
         {},
         From::LibraryPath,
         "path1"},
        {"so does a library that cannot be loaded",
         {{"installed", Kind::NeedsDriver}, {"lib", Kind::Simulated}, {"program", Kind::Simulated}},
         {"installed"},
         From::Cache,
         "installed"},
        {"a FIFO is refused, not opened by the loader",
         {{"path2", Kind::Fifo}, {"lib", Kind::Simulated}},
         {},
         From::LibraryPath,
         "path2",
         "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CacheEntry> cached;
        for (const std::string& folder : c.cached) cached.push_back({name, folder + "/" + name});
        Places places(cached);
        for (const auto& [folder, kind] : c.files) places.Add(folder, name, kind);
        const LibraryChoice choice = ChooseLibrary(name, places.search);
        EXPECT_EQ(choice.from, c.from);
        EXPECT_EQ(choice.path, places.At(c.folder) + "/" + name);
        EXPECT_EQ(choice.refused, c.refused);
    }
}

// A library of that name in the process already is the one, as the loader
// would have it.
TEST(LibraryOrderTest, ALibraryLoadedAlreadyComesFirst) {
    Places places;
    places.Add("path1", "libovbpci.so", Kind::NotShared);
    const LibraryChoice choice = ChooseLibrary("libovbpci.so", places.search);
    EXPECT_EQ(choice.from, From::Loaded);
    EXPECT_EQ(choice.path, LoadedFile(reinterpret_cast<const void*>(&OvbSimConfigure)));
}

// ---- The binding over the search ----------------------------------------------------------

class LibraryBindingTest : public EditorTest {
protected:
    Places places;
    void SetUp() override {
        EditorTest::SetUp();
        OvbDll_Unbind();
        OvbDllName = "libovbtest.so";
        OvbDllSearchHook = [this] { return places.search; };
        Configure("count=1");
    }
    void TearDown() override {
        OvbDllSearchHook = nullptr;
        OvbDll_Unbind();
        EditorTest::TearDown();
    }
    // Board_Open with standard error caught; true when it ended the program.
    bool OpenEnds(std::string& err) {
        testing::internal::CaptureStderr();
        const bool ends = EditorTest::OpenEnds();
        err = testing::internal::GetCapturedStderr();
        return ends;
    }
};

TEST_F(LibraryBindingTest, FoundButNotLoadableEndsWithTheLoadersReport) {
    struct Case {
        Kind kind;
        const char* folder;
        const char* named;  // a part of the report
    } cases[] = {
        {Kind::NotShared, "path1", "libovbtest.so"},
        {Kind::NeedsDriver, "path2", "libovbtest_driver.so"},
        {Kind::Unresolved, "lib", "OvbTestDriverVersion"},
        {Kind::NoFunctions, "path1", "OvbGetVersion"},
        {Kind::OtherWordSize, "path1", "libovbtest.so"},
        {Kind::Fifo, "usrlib", "not a regular file"},
    };
    // The simulated library beside the program is never the way out.
    places.Add("program", "libovbtest.so", Kind::Simulated);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        Places here;
        here.search.programFolder = places.search.programFolder;
        here.Add(c.folder, "libovbtest.so", c.kind);
        OvbDllSearchHook = [&] { return here.search; };
        OvbDll_Unbind();
        boxes.clear();
        ended.clear();
        std::string err;
        EXPECT_TRUE(OpenEnds(err));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QStringLiteral("oveditor"));
        EXPECT_TRUE(boxes[0].text.contains(QString::fromLatin1(c.named))) << boxes[0].text.toStdString();
        EXPECT_EQ(ended, std::vector<int>{1});
        EXPECT_EQ(err, "");
        EXPECT_EQ(OvbDll_BoundNames(), "");
    }
}

TEST_F(LibraryBindingTest, SimulatedLibraryOnlyWhenNothingElseExistsAndSaysSo) {
    const std::string beside = places.Add("program", "libovbtest.so", Kind::Simulated);
    std::string err;
    EXPECT_FALSE(OpenEnds(err));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(err, "oveditor: no libovbtest.so on the library path or in the system's library folders; "
                   "using the simulated boards of " + beside + "\n");
    // Said once: the binding is kept.
    testing::internal::CaptureStderr();
    OvbPciBoard_Read_Byte(0x498);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A library found anywhere else is taken without a word.
    OvbDll_Unbind();
    places.Add("usrlib", "libovbtest.so", Kind::Simulated);
    Configure("count=1");
    EXPECT_FALSE(OpenEnds(err));
    EXPECT_EQ(err, "");
}

TEST_F(LibraryBindingTest, NothingAnywhereEndsWithTheLoadersReportOnTheProgramsFolder) {
    std::string err;
    EXPECT_TRUE(OpenEnds(err));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(QString::fromStdString(places.At("program") + "/libovbtest.so")))
        << boxes[0].text.toStdString();
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_EQ(err, "");
}

}  // namespace
}  // namespace ovb::test

// Careful reading and saving of the simulator's files: readers take only
// bounded regular files; a save follows a link to its target, refuses what
// the user may not write, never writes through a planted link, keeps the
// owner and permissions, and leaves the old file whole when it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "settings/FileAccess.h"

using namespace ovr;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

mode_t modeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileAccess : public ::testing::Test {
protected:
    fs::path dir;
    fs::path file;
    void SetUp() override {
        char pattern[] = "/tmp/ovfile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        file = dir / "OvrinVDef.txt";
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }

    // The reason a save is refused with, or "" when it succeeds.
    static std::string saveRefusal(const fs::path& path, const std::string& bytes) {
        try {
            SaveFileSafely(path.string(), bytes);
        } catch (const FileAccessError& e) {
            return e.reason();
        }
        return "";
    }
};

// Runs a save as an unprivileged user in a child process (the tests may run
// as the superuser, who may write anything); the reason it was refused
// with, or "" when it succeeded.
std::string saveAsOtherUser(const fs::path& path, const std::string& bytes) {
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFd[0]);
        std::string reason = "could not become another user";
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            reason.clear();
            try {
                SaveFileSafely(path.string(), bytes);
            } catch (const FileAccessError& e) {
                reason = e.reason();
            }
        }
        if (!reason.empty() && ::write(pipeFd[1], reason.data(), reason.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(pipeFd[1]);
    std::string reason;
    char buf[256];
    for (ssize_t n; (n = ::read(pipeFd[0], buf, sizeof buf)) > 0;) reason.append(buf, static_cast<std::size_t>(n));
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return reason;
}

}  // namespace

TEST_F(FileAccess, SaveReplacesTheFileAndKeepsItsMode) {
    put(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    SaveFileSafely(file.string(), "new contents");
    EXPECT_EQ(slurp(file), "new contents");
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"OvrinVDef.txt"});  // no temporary file left

    // A new file takes the usual mode for the process's umask.
    const mode_t old = ::umask(027);
    SaveFileSafely((dir / "fresh.txt").string(), "x");
    ::umask(old);
    EXPECT_EQ(modeOf(dir / "fresh.txt"), 0640u);
    EXPECT_EQ(slurp(dir / "fresh.txt"), "x");
}

// A link planted under the name the save once used for its temporary file
// is left alone, and so is the file it points to.
TEST_F(FileAccess, PlantedLinkIsNotWrittenThrough) {
    put(file, "old");
    const fs::path victim = dir / "victim";
    put(victim, "precious");
    fs::create_symlink(victim, dir / "OvrinVDef.txt.tmp");
    SaveFileSafely(file.string(), "new");
    EXPECT_EQ(slurp(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(dir / "OvrinVDef.txt.tmp"));
    EXPECT_EQ(slurp(file), "new");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"OvrinVDef.txt", "OvrinVDef.txt.tmp", "victim"}));
}

TEST_F(FileAccess, LinkedFileSavesItsTarget) {
    fs::create_directory(dir / "real");
    const fs::path target = dir / "real" / "settings.txt";
    put(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // A chain of two links, the first one relative.
    fs::create_symlink(target, dir / "middle");
    fs::create_symlink("middle", file);

    SaveFileSafely(file.string(), "new");
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_TRUE(fs::is_symlink(dir / "middle"));
    EXPECT_EQ(slurp(target), "new");
    EXPECT_EQ(modeOf(target), 0600u);
    EXPECT_EQ(namesIn(dir / "real"), std::vector<std::string>{"settings.txt"});
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"OvrinVDef.txt", "middle", "real"}));

    // A link to nothing is refused and stays as it is.
    fs::remove(target);
    EXPECT_EQ(saveRefusal(file, "x"), "No such file or directory");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_symlink(file));
}

TEST_F(FileAccess, RefusedSavesLeaveTheOldFile) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        fs::path saved;  // what the save is asked to replace
        fs::path kept;   // the file that must stay as it was
        const char* reason;
    };
    const fs::path target = dir / "target.txt";
    const Case cases[] = {
        {"a read-only file", [&] { fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); },
         file, file, "Permission denied"},
        {"a link to a read-only file",
         [&] {
             put(target, "old");
             fs::permissions(target, fs::perms::owner_read);
             fs::remove(file);
             fs::create_symlink(target, file);
         },
         file, target, "Permission denied"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directory(dir);
        put(file, "old");
        c.prepare();
        const mode_t mode = modeOf(c.kept);
        try {
            SaveFileSafely(c.saved.string(), "new");
            ADD_FAILURE() << c.name << ": saved";
        } catch (const FileAccessError& e) {
            EXPECT_EQ(e.reason(), c.reason) << c.name;
            EXPECT_EQ(e.path(), c.kept.string()) << c.name;
        }
        EXPECT_EQ(slurp(c.kept), "old") << c.name;
        EXPECT_EQ(modeOf(c.kept), mode) << c.name;
        EXPECT_EQ(namesIn(dir).size(), c.kept == file ? 1u : 2u) << c.name;
    }

    // Not a file at all: a folder and a FIFO under the name.
    fs::remove_all(dir);
    fs::create_directory(dir);
    fs::create_directory(file);
    EXPECT_EQ(saveRefusal(file, "x"), "Is a directory");
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    EXPECT_EQ(saveRefusal(file, "x"), "not a regular file");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"OvrinVDef.txt"});
}

// A write that fails half-way (here at the process's file-size limit, as
// on a full disk) leaves the old file and no temporary file.
TEST_F(FileAccess, FailedWriteLeavesTheOldFile) {
    put(file, "old");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string reason = saveRefusal(file, std::string(4096, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(slurp(file), "old");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"OvrinVDef.txt"});
}

// Another user: a folder that user may not write, a file that user may not
// write, and a file of someone else's that the user may write but could not
// hand back to its owner.
TEST_F(FileAccess, SavesAsAnotherUser) {
    if (::geteuid() != 0) {
        // Without the superuser there is no other user to be; a folder
        // without write permission stands for the first case.
        put(file, "old");
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        const std::string reason = saveRefusal(file, "new");
        EXPECT_NE(reason.find("Permission denied"), std::string::npos) << reason;
        EXPECT_EQ(slurp(file), "old");
        GTEST_SKIP() << "the other cases need the superuser";
    }
    struct Case {
        const char* name;
        fs::perms folder, file;
        const char* reason;  // part of it
    };
    const Case cases[] = {
        {"a folder the user may not write", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec,
         fs::perms::all, "Permission denied"},
        {"a file the user may not write", fs::perms::all, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read,
         "Permission denied"},
        {"someone else's file the user may write", fs::perms::all, fs::perms::all, "owned by another user"},
    };
    for (const Case& c : cases) {
        put(file, "old");
        fs::permissions(file, c.file);
        fs::permissions(dir, c.folder);
        const std::string reason = saveAsOtherUser(file, "new");
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        EXPECT_EQ(slurp(file), "old") << c.name;
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u) << c.name;
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"OvrinVDef.txt"}) << c.name;
    }
}

TEST_F(FileAccess, ReaderTakesOnlyBoundedRegularFiles) {
    put(dir / "sixteen", std::string(16, 'a'));
    put(dir / "seventeen", std::string(17, 'a'));
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_symlink(dir / "sixteen", dir / "link");
    struct Case {
        fs::path path;
        const char* reason;  // nullptr: read
    };
    const Case cases[] = {
        {dir / "sixteen", nullptr},
        {dir / "link", nullptr},
        {dir / "seventeen", "File too large"},
        {dir / "folder", "Is a directory"},
        {dir / "fifo", "not a regular file"},  // refused at once, no writer awaited
        {"/dev/zero", "not a regular file"},
        {dir / "missing", "No such file or directory"},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(ReadRegularFile(c.path.string(), 16), std::string(16, 'a')) << c.path;
            EXPECT_EQ(c.reason, nullptr) << c.path;
        } catch (const FileAccessError& e) {
            ASSERT_NE(c.reason, nullptr) << c.path << ": " << e.what();
            EXPECT_EQ(e.reason(), c.reason) << c.path;
            EXPECT_EQ(e.path(), c.path.string());
        }
    }
}

TEST(PathIsInside, Boundaries) {
    struct Case {
        const char* folder;
        const char* file;
        bool inside;
    };
    const Case cases[] = {
        {"/a/b", "/a/b/c.txt", true},  {"/a/b", "/a/b/sub/c", true}, {"/a/b", "/a/bc", false},
        {"/a/b", "/a/b", false},       {"/a/b", "/a/b/", false},     {"/a/b", "/a", false},
        {"/a/b", "/etc/passwd", false}, {"/", "/x", true},           {"/", "/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(PathIsInside(c.folder, c.file), c.inside) << c.folder << " " << c.file;
}

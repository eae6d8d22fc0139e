// The call log's file (OVBPCI_LOG): only a regular file is written, created
// when missing and emptied when not; anything else is refused at once with
// one line on standard error naming the file and the reason, never waited on.
// A write that fails later is reported the same way, once, and ends the log.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "CallLogFile.h"

namespace ovbpci {
namespace {

class CallLogFileTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        char name[] = "/tmp/ovbpci_log_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override {
        const std::string cmd = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string At(const char* name) const { return dir + "/" + name; }
    static std::string Read(const std::string& path) {
        std::ostringstream s;
        s << std::ifstream(path).rdbuf();
        return s.str();
    }
    static void Write(const std::string& path, const char* text) { std::ofstream(path) << text; }

    // The file's opening with standard error caught: whether it opened.
    static bool Opens(const std::string& path, std::string& err) {
        testing::internal::CaptureStderr();
        std::FILE* f = OpenCallLogFile(path.c_str());
        err = testing::internal::GetCapturedStderr();
        if (!f) return false;
        std::fputs("line\n", f);
        std::fclose(f);
        return true;
    }
};

TEST_F(CallLogFileTest, RegularFilesAreCreatedOrEmptied) {
    Write(At("old.log"), "earlier run\n");
    ASSERT_EQ(symlink(At("old.log").c_str(), At("link.log").c_str()), 0);
    for (const char* name : {"new.log", "old.log", "link.log"}) {
        SCOPED_TRACE(name);
        std::string err;
        EXPECT_TRUE(Opens(At(name), err));
        EXPECT_EQ(err, "");
        EXPECT_EQ(Read(At(name)), "line\n");
    }
}

TEST_F(CallLogFileTest, AnythingElseIsRefusedWithItsReason) {
    ASSERT_EQ(mkfifo(At("fifo").c_str(), 0600), 0);  // nobody reads it
    ASSERT_EQ(mkdir(At("folder").c_str(), 0700), 0);
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {At("fifo"), "not a regular file"},
        {At("folder"), "not a regular file"},
        {"/dev/full", "not a regular file"},
        {At("missing/calls.log"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string err;
        EXPECT_FALSE(Opens(c.path, err));
        EXPECT_EQ(err, "ovbpci: OVBPCI_LOG: " + c.path + ": " + c.reason + " (no call log)\n");
    }
}

// A file the user may not write. The superuser may write any file, so for
// it the opening runs in a child process under the "nobody" user id.
TEST_F(CallLogFileTest, ReadOnlyFileIsRefused) {
    const std::string path = At("readonly.log");
    Write(path, "kept\n");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    testing::internal::CaptureStderr();
    int status = 0;
    if (geteuid() != 0) {
        status = OpenCallLogFile(path.c_str()) ? 1 : 0;
    } else {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            _exit(OpenCallLogFile(path.c_str()) ? 1 : 0);
        }
        int wstatus = 0;
        ASSERT_EQ(waitpid(child, &wstatus, 0), child);
        ASSERT_TRUE(WIFEXITED(wstatus));
        status = WEXITSTATUS(wstatus);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    if (status == 2) GTEST_SKIP() << "cannot take another user id";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, "ovbpci: OVBPCI_LOG: " + path + ": Permission denied (no call log)\n");
    EXPECT_EQ(Read(path), "kept\n");
}

// A log whose writes start failing part way: the file as far as it got, one
// line on standard error at the first failure, and nothing more written
// once writing would work again. Each way of failing runs in a child
// process of its own (a file size limit; a small filesystem of its own,
// where the superuser may mount one).
TEST_F(CallLogFileTest, FailedWriteIsReportedOnceAndEndsTheLog) {
    const std::string sized = At("sized.log");
    const std::string full = At("full");
    ASSERT_EQ(mkdir(full.c_str(), 0700), 0);
    rlimit unlimited{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    struct Case {
        const char* what;
        std::string path;
        int error;
        std::function<bool()> fail;     // in the child: makes the writes fail; false when it cannot
        std::function<void()> release;  // in the child: lets them work again
    } cases[] = {
        {"file size limit", sized, EFBIG,
         [&] {
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit small = unlimited;
             small.rlim_cur = 1000;
             return setrlimit(RLIMIT_FSIZE, &small) == 0;
         },
         [&] { setrlimit(RLIMIT_FSIZE, &unlimited); }},
        {"full filesystem", full + "/calls.log", ENOSPC,
         [&] {
             // Two pages: one for a filler, one for the log.
             if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                 mount("tmpfs", full.c_str(), "tmpfs", 0, "size=8k") != 0)
                 return false;
             std::ofstream(full + "/filler") << std::string(4096, 'f');
             return true;
         },
         [&] { unlink((full + "/filler").c_str()); }},
    };
    std::string written;
    for (int i = 0; i < 1000; ++i) written += "OvbReadByte 1 " + std::to_string(1024 + i) + " -> 0\n";
    int ran = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        testing::internal::CaptureStderr();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // As the library writes it: a line and a flush at each call.
            close(report[0]);
            if (!c.fail()) _exit(2);
            std::FILE* f = OpenCallLogFile(c.path.c_str());
            if (!f) _exit(3);
            std::istringstream lines(written);
            std::string line;
            for (int i = 0; i < 500 && std::getline(lines, line); ++i) {
                std::fputs((line + "\n").c_str(), f);
                std::fflush(f);
            }
            struct stat failed{};
            stat(c.path.c_str(), &failed);
            c.release();
            while (std::getline(lines, line)) {
                std::fputs((line + "\n").c_str(), f);
                std::fflush(f);
            }
            const std::string kept = Read(c.path);
            const std::string facts = std::to_string(failed.st_size) + " " + std::to_string(kept.size()) + " " +
                                      (written.compare(0, kept.size(), kept) == 0 ? "prefix" : "other") + " " +
                                      (std::ferror(f) ? "error" : "clear");
            if (write(report[1], facts.data(), facts.size()) < 0) _exit(4);
            _exit(0);
        }
        close(report[1]);
        int wstatus = 0;
        ASSERT_EQ(waitpid(child, &wstatus, 0), child);
        const std::string err = testing::internal::GetCapturedStderr();
        char buffer[200] = {};
        const ssize_t n = read(report[0], buffer, sizeof buffer - 1);
        close(report[0]);
        ASSERT_TRUE(WIFEXITED(wstatus));
        if (WEXITSTATUS(wstatus) == 2) {
            std::printf("[ note ] %s: cannot be made here\n", c.what);
            continue;
        }
        ++ran;
        ASSERT_EQ(WEXITSTATUS(wstatus), 0) << err;
        ASSERT_GT(n, 0);
        long failedSize = 0, keptSize = 0;
        char prefix[16] = {}, error[16] = {};
        ASSERT_EQ(std::sscanf(buffer, "%ld %ld %15s %15s", &failedSize, &keptSize, prefix, error), 4) << buffer;
        EXPECT_GT(failedSize, 0);
        EXPECT_LT(failedSize, static_cast<long>(written.size() / 2));
        EXPECT_EQ(keptSize, failedSize) << "written after the failure";
        EXPECT_STREQ(prefix, "prefix");
        EXPECT_STREQ(error, "clear");
        EXPECT_EQ(err, "ovbpci: OVBPCI_LOG: " + c.path + ": " + std::strerror(c.error) + " (call log ended)\n");
    }
    if (ran == 0) GTEST_SKIP() << "no way of failing a write could be made here";
}

}  // namespace
}  // namespace ovbpci

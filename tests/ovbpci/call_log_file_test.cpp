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
#include <memory>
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
        std::unique_ptr<CallLogFile> f = CallLogFile::Open(path.c_str());
        err = testing::internal::GetCapturedStderr();
        if (!f) return false;
        f->write("line\n");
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
        status = CallLogFile::Open(path.c_str()) ? 1 : 0;
    } else {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            _exit(CallLogFile::Open(path.c_str()) ? 1 : 0);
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
// process of its own, with the signals as a program has them (SIGXFSZ at
// its default, which ends the program, unless the program blocks it): a
// file-size limit; the same with the signal blocked by the program, and
// with one of the program's own pending; a limit set while the log is open,
// one that a line's write reaches part way (cut short there, the rest
// fails), one at a line's end, one below what the log has written, and one
// below what a forked process has written through the log's descriptor; a
// small filesystem of its own, where the superuser may mount one. The
// program's signal settings are the same afterwards, with nothing of the
// log's left pending.
TEST_F(CallLogFileTest, FailedWriteIsReportedOnceAndEndsTheLog) {
    const std::string sized = At("sized.log");
    const std::string full = At("full");
    ASSERT_EQ(mkdir(full.c_str(), 0700), 0);
    rlimit unlimited{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    const auto limitTo = [&](rlim_t size) {
        return [&, size] {
            rlimit small = unlimited;
            small.rlim_cur = size;
            return setrlimit(RLIMIT_FSIZE, &small) == 0;
        };
    };
    const auto limitSize = limitTo(1000);
    const auto unlimit = [&] { setrlimit(RLIMIT_FSIZE, &unlimited); };
    const auto blockXfsz = [] {
        sigset_t xfsz;
        sigemptyset(&xfsz);
        sigaddset(&xfsz, SIGXFSZ);
        return sigprocmask(SIG_BLOCK, &xfsz, nullptr) == 0;
    };
    // Every line of the log is this long.
    constexpr long Line = 24;
    std::string written;
    for (int i = 0; i < 1000; ++i) written += "OvbReadByte 1 " + std::to_string(1024 + i) + " -> 0\n";
    ASSERT_EQ(written.size(), static_cast<size_t>(1000 * Line));
    CallLogFile* log = nullptr;  // in the child, once opened
    struct Case {
        const char* what;
        std::string path;
        int error;
        std::function<bool()> fail;     // in the child: makes the writes fail; false when it cannot
        std::function<void()> release;  // in the child: lets them work again
        int after = -1;                 // lines written before fail(); -1: before the opening
        long size = 0;                  // the file's size at the failure, where it is known
    } cases[] = {
        {"file size limit", sized, EFBIG, limitSize, unlimit},
        {"file size limit, the signal blocked by the program", sized, EFBIG,
         [&] { return blockXfsz() && limitSize(); }, unlimit},
        {"file size limit, the signal blocked by the program and one of its own pending", sized, EFBIG,
         [&] { return blockXfsz() && raise(SIGXFSZ) == 0 && limitSize(); }, unlimit},
        {"file size limit set while open, inside a line", sized, EFBIG, limitSize, unlimit, 10, 1000},
        {"file size limit set while open, at a line's end", sized, EFBIG, limitTo(30 * Line), unlimit, 10,
         30 * Line},
        {"file size limit set while open, below the log's end", sized, EFBIG, limitSize, unlimit, 50, 50 * Line},
        {"file size limit set while open, below what a forked process wrote", sized, EFBIG,
         [&] {
             // The forked process writes the next 50 lines through the same
             // descriptor, moving the file position on under the log.
             const pid_t writer = fork();
             if (writer < 0) return false;
             if (writer == 0) {
                 for (int i = 10; i < 60; ++i) log->write(written.substr(i * Line, Line));
                 _exit(0);
             }
             int wstatus = 0;
             return waitpid(writer, &wstatus, 0) == writer && WIFEXITED(wstatus) && limitSize();
         },
         unlimit, 10, 60 * Line},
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
    // SIGXFSZ as the process has it: its action, whether it is blocked and
    // whether one is pending.
    const auto xfszState = [] {
        struct sigaction action{};
        sigaction(SIGXFSZ, nullptr, &action);
        sigset_t mask, pending;
        sigprocmask(SIG_BLOCK, nullptr, &mask);
        sigpending(&pending);
        return std::to_string(action.sa_handler == SIG_DFL) + std::to_string(sigismember(&mask, SIGXFSZ)) +
               std::to_string(sigismember(&pending, SIGXFSZ));
    };
    int ran = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        unlink(c.path.c_str());
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        testing::internal::CaptureStderr();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            std::signal(SIGXFSZ, SIG_DFL);
            sigset_t xfsz;
            sigemptyset(&xfsz);
            sigaddset(&xfsz, SIGXFSZ);
            sigprocmask(SIG_UNBLOCK, &xfsz, nullptr);
            if (c.after < 0 && !c.fail()) _exit(2);
            const std::string before = xfszState();
            std::unique_ptr<CallLogFile> f = CallLogFile::Open(c.path.c_str());
            if (!f) _exit(3);
            log = f.get();
            // As the library writes it: a line at each call.
            std::istringstream lines(written);
            std::string line;
            for (int i = 0; i < 500 && std::getline(lines, line); ++i) {
                if (i == c.after && !c.fail()) _exit(2);
                f->write(line + "\n");
            }
            struct stat failed{};
            stat(c.path.c_str(), &failed);
            c.release();
            while (std::getline(lines, line)) f->write(line + "\n");
            const std::string kept = Read(c.path);
            const std::string facts = std::to_string(failed.st_size) + " " + std::to_string(kept.size()) + " " +
                                      (written.compare(0, kept.size(), kept) == 0 ? "prefix" : "other") + " " +
                                      (f->ended() ? "ended" : "open") + " " +
                                      (xfszState() == before ? "kept" : "changed");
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
        ASSERT_TRUE(WIFEXITED(wstatus)) << "ended by signal " << (WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0);
        if (WEXITSTATUS(wstatus) == 2) {
            std::printf("[ note ] %s: cannot be made here\n", c.what);
            continue;
        }
        ++ran;
        ASSERT_EQ(WEXITSTATUS(wstatus), 0) << err;
        ASSERT_GT(n, 0);
        long failedSize = 0, keptSize = 0;
        char prefix[16] = {}, ended[16] = {}, signals[16] = {};
        ASSERT_EQ(std::sscanf(buffer, "%ld %ld %15s %15s %15s", &failedSize, &keptSize, prefix, ended, signals), 5)
            << buffer;
        EXPECT_GT(failedSize, 0);
        EXPECT_LT(failedSize, static_cast<long>(written.size() / 2));
        if (c.size) {
            EXPECT_EQ(failedSize, c.size);
        }
        EXPECT_EQ(keptSize, failedSize) << "written after the failure";
        EXPECT_STREQ(prefix, "prefix");
        EXPECT_STREQ(ended, "ended");
        EXPECT_STREQ(signals, "kept") << "SIGXFSZ's action, mask or pending state changed";
        EXPECT_EQ(err, "ovbpci: OVBPCI_LOG: " + c.path + ": " + std::strerror(c.error) + " (call log ended)\n");
    }
    if (ran == 0) GTEST_SKIP() << "no way of failing a write could be made here";
}

}  // namespace
}  // namespace ovbpci

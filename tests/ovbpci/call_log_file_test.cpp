// The call log's file (OVBPCI_LOG): only a regular file is written, created
// when missing and emptied when not; anything else is refused at once with
// one line on standard error naming the file and the reason, never waited on.
// A write that fails later is reported the same way, once, and ends the log.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CallLogFile.h"
#include "OvbSim.h"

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

    // In a child process: SIGXFSZ as a program has it at its start, at its
    // default action (which ends the program) and not blocked.
    static void DefaultXfsz() {
        std::signal(SIGXFSZ, SIG_DFL);
        sigset_t xfsz;
        sigemptyset(&xfsz);
        sigaddset(&xfsz, SIGXFSZ);
        sigprocmask(SIG_UNBLOCK, &xfsz, nullptr);
    }

    // SIGXFSZ as the process has it: its action, whether it is blocked and
    // whether one is pending.
    static std::string XfszState() {
        struct sigaction action{};
        sigaction(SIGXFSZ, nullptr, &action);
        sigset_t mask, pending;
        sigprocmask(SIG_BLOCK, nullptr, &mask);
        sigpending(&pending);
        return std::to_string(action.sa_handler == SIG_DFL) + std::to_string(sigismember(&mask, SIGXFSZ)) +
               std::to_string(sigismember(&pending, SIGXFSZ));
    }

    // How a child process ended, for a message.
    static std::string Ending(int wstatus) {
        if (WIFSIGNALED(wstatus)) return std::string("killed by ") + strsignal(WTERMSIG(wstatus));
        return "exit status " + std::to_string(WEXITSTATUS(wstatus));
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
            DefaultXfsz();
            if (c.after < 0 && !c.fail()) _exit(2);
            const std::string before = XfszState();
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
                                      (XfszState() == before ? "kept" : "changed");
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

// The file-size limit lowered from outside (prlimit(2) on the process, as
// `prlimit --pid` does) while the program logs in a loop, over and over: a
// different number of lines in each time, just below, at and just above the
// log's size as seen from outside. Wherever the lowering falls (between two
// lines, or between anything the log does for a line and the line's write),
// the write only fails: the program goes on under SIGXFSZ's default action,
// the log holds what it wrote up to the limit, and standard error has the
// one line.
TEST_F(CallLogFileTest, LimitLoweredFromOutsideOnlyEndsTheLog) {
    constexpr long Line = 26;
    // Made beforehand, so that the log's writes take most of the child's
    // time, as they do for the library's calls.
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i) lines.push_back("OvbReadByte 1 " + std::to_string(100000 + i) + " -> 0\n");
    const auto line = [&](long i) -> const std::string& { return lines[static_cast<size_t>(i) % lines.size()]; };
    ASSERT_EQ(line(0).size(), static_cast<size_t>(Line));
    // Where the limit goes from the size seen (the log has mostly gone on
    // by the time it lands).
    const long around[] = {-Line, -1, 0, 1, Line / 2, Line, 3 * Line};
    const std::string path = At("calls.log");
    const std::string ended = "ovbpci: OVBPCI_LOG: " + path + ": " + std::strerror(EFBIG) + " (call log ended)\n";
    constexpr int Lowerings = 100;
    int killed = 0;
    for (int k = 0; k < Lowerings; ++k) {
        SCOPED_TRACE("lowering " + std::to_string(k));
        unlink(path.c_str());
        int err[2];
        ASSERT_EQ(pipe(err), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(err[0]);
            if (dup2(err[1], STDERR_FILENO) < 0) _exit(2);
            close(err[1]);
            DefaultXfsz();
            std::unique_ptr<CallLogFile> f = CallLogFile::Open(path.c_str());
            if (!f) _exit(3);
            // Bounded, should the limit never come.
            for (long i = 0; i < 1000000 && !f->ended(); ++i) f->write(line(i));
            _exit(f->ended() ? 0 : 4);
        }
        close(err[1]);
        const long from = (8 + k * 5 % 40) * Line;
        struct stat st{};
        int wstatus = 0;
        bool gone = false;
        while (!(gone = waitpid(child, &wstatus, WNOHANG) == child) &&
               (stat(path.c_str(), &st) != 0 || st.st_size < from))
            sched_yield();
        rlimit limit{};
        bool lowered = false;
        int error = 0;
        if (!gone) {
            if (prlimit(child, RLIMIT_FSIZE, nullptr, &limit) == 0) {
                limit.rlim_cur = static_cast<rlim_t>(st.st_size + around[k % std::size(around)]);
                lowered = prlimit(child, RLIMIT_FSIZE, &limit, nullptr) == 0;
            }
            error = errno;
            if (!lowered) kill(child, SIGKILL);
            ASSERT_EQ(waitpid(child, &wstatus, 0), child);
        }
        std::string said;
        char buffer[512];
        for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
        close(err[0]);
        ASSERT_FALSE(gone) << "ended before the lowering, " << Ending(wstatus) << ": " << said;
        ASSERT_TRUE(lowered) << "prlimit: " << std::strerror(error);
        if (WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == SIGXFSZ) {
            ++killed;
            continue;
        }
        ASSERT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0) << Ending(wstatus) << ": " << said;
        const std::string kept = Read(path);
        EXPECT_GE(kept.size(), limit.rlim_cur);
        std::string written;
        for (long i = 0; written.size() < kept.size(); ++i) written += line(i);
        EXPECT_EQ(written.compare(0, kept.size(), kept), 0) << "not the lines written";
        EXPECT_EQ(said, ended);
    }
    EXPECT_EQ(killed, 0) << "killed by SIGXFSZ after " << killed << " of " << Lowerings << " lowerings";
}

// The library's own lines on standard error (a refusal at the opening, the
// log's end) where standard error is a file that the file-size limit stops,
// as `2>>file` under a small `ulimit -f` makes it: at the limit, past it,
// or a few bytes short of it. What fits is written, the rest fails as the
// log's writes do, and the program goes on under SIGXFSZ's default action
// with its signal settings as they were.
TEST_F(CallLogFileTest, LinesOnStandardErrorPastTheLimitOnlyFail) {
    constexpr long Limit = 1000;
    const std::string errPath = At("stderr.txt");
    const std::string refused = At("missing/calls.log");
    const std::string ending = At("calls.log");
    const std::string refusal = "ovbpci: OVBPCI_LOG: " + refused + ": No such file or directory (no call log)\n";
    const std::string end = "ovbpci: OVBPCI_LOG: " + ending + ": " + std::strerror(EFBIG) + " (call log ended)\n";
    // A configuration item the library cannot use (none is a log path).
    const std::string none;
    const std::string ignored = "ovbpci: OVBPCI_SIM: 'nonsense' is not key=value (ignored)\n";
    struct Case {
        const char* what;
        const std::string& path;
        long errSize;  // standard error's size before
        const std::string& line;
    } cases[] = {
        {"refusal, standard error at the limit", refused, Limit, refusal},
        {"refusal, standard error a few bytes short of the limit", refused, Limit - 10, refusal},
        {"log's end, standard error past the limit", ending, 2 * Limit, end},
        {"log's end, standard error a few bytes short of the limit", ending, Limit - 10, end},
        {"configuration item ignored, standard error past the limit", none, 2 * Limit, ignored},
        {"configuration item ignored, standard error a few bytes short of the limit", none, Limit - 10, ignored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before(static_cast<size_t>(c.errSize), 'e');
        Write(errPath, before.c_str());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int fd = open(errPath.c_str(), O_WRONLY | O_APPEND);
            if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(2);
            close(fd);
            DefaultXfsz();
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = Limit;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
            const std::string signals = XfszState();
            if (&c.path == &none) _exit(OvbSimConfigure("nonsense") == 1 && XfszState() == signals ? 0 : 5);
            std::unique_ptr<CallLogFile> f = CallLogFile::Open(c.path.c_str());
            if (!f != (&c.path == &refused)) _exit(3);
            for (int i = 0; f && i < 100 && !f->ended(); ++i) f->write("OvbReadByte 1 100000 -> 0\n");
            if (f && !f->ended()) _exit(4);
            _exit(XfszState() == signals ? 0 : 5);
        }
        int wstatus = 0;
        ASSERT_EQ(waitpid(child, &wstatus, 0), child);
        EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0)
            << Ending(wstatus) << " (3: opened or not wrongly, 4: the log never ended, 5: SIGXFSZ's settings changed)";
        EXPECT_EQ(Read(errPath), before + c.line.substr(0, static_cast<size_t>(std::max(0L, Limit - c.errSize))));
    }
}

}  // namespace
}  // namespace ovbpci

// A built program started as a process: what a child sets up between fork
// and exec (QProcess::setChildProcessModifier, so system calls only), a
// set-up or a start that failed told with its reason, and how the program
// ended.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

#include <string>

namespace ovr::test {

// The start of the line a child writes to its standard error when its set-up
// fails, before it ends with status 126 (the shell's "found but could not
// run").
inline constexpr char ChildSetUpFailure[] = "child set-up failed: ";

// In the child: tells that `what` failed, with the reason errno gives, in
// one write (nothing allocated), and ends it.
[[noreturn]] inline void ChildSetUpFailed(const char* what) {
    const char* reason = strerrordesc_np(errno);
    if (!reason) reason = "unknown reason";
    char sep[] = ": ", end[] = "\n";
    const iovec parts[] = {{const_cast<char*>(ChildSetUpFailure), strlen(ChildSetUpFailure)},
                           {const_cast<char*>(what), strlen(what)},
                           {sep, 2},
                           {const_cast<char*>(reason), strlen(reason)},
                           {end, 1}};
    (void)!writev(2, parts, 5);
    _exit(126);
}

// The file-size limit that StandardErrorPastTheLimitInChild sets, and the
// size of the file it appends standard error to: `ulimit -f 4` with
// standard error appended to a file of 8 kB.
inline constexpr rlim_t FileSizeLimit = 4096;
inline constexpr qint64 PastTheLimit = 2 * FileSizeLimit;

// A file of PastTheLimit bytes at path; false when it could not be made.
inline bool MakeFilePastTheLimit(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QByteArray(PastTheLimit, '.')) == PastTheLimit;
}

// In the child: standard error appended to `file` (already past the limit),
// and the file-size limit set for this process alone, with SIGXFSZ at its
// default and unblocked as a shell leaves it. Every write to standard
// error then meets the limit.
inline void StandardErrorPastTheLimitInChild(const char* file) {
    const int fd = open(file, O_WRONLY | O_APPEND);
    if (fd < 0) ChildSetUpFailed("open");
    if (dup2(fd, 2) != 2) ChildSetUpFailed("dup2");
    close(fd);
    const rlimit limit{FileSizeLimit, FileSizeLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) ChildSetUpFailed("setrlimit");
    signal(SIGXFSZ, SIG_DFL);
    sigset_t xfsz;
    sigemptyset(&xfsz);
    sigaddset(&xfsz, SIGXFSZ);
    sigprocmask(SIG_UNBLOCK, &xfsz, nullptr);
}

// How a process that has ended ended: its exit status, or the signal that
// ended it (SIGXFSZ, which a shell shows as status 153).
inline std::string HowItEnded(const QProcess& p) {
    if (p.exitStatus() == QProcess::NormalExit) return "exit status " + std::to_string(p.exitCode());
    const char* name = sigabbrev_np(p.exitCode());
    return "signal " + std::to_string(p.exitCode()) + (name ? std::string(" (SIG") + name + ")" : std::string());
}

// The reason a child's set-up failed, from its standard error; empty when
// it did not fail.
inline std::string ChildSetUpFailureIn(const QByteArray& err) {
    const qsizetype at = err.indexOf(ChildSetUpFailure);
    return at < 0 ? std::string() : err.mid(at).split('\n').front().toStdString();
}

// Whether the program started: false with the reason when it could not be
// run (exec failed: no such file, permission denied).
inline ::testing::AssertionResult Started(QProcess& p) {
    if (p.state() == QProcess::Starting) p.waitForStarted(30000);
    if (p.error() != QProcess::FailedToStart) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "did not start: " << p.errorString().toStdString();
}

// Whether the program has ended within `ms` milliseconds: false when it did
// not start (with the reason) or is still running.
inline ::testing::AssertionResult Ended(QProcess& p, int ms) {
    if (::testing::AssertionResult started = Started(p); !started) return started;
    if (p.state() == QProcess::NotRunning || p.waitForFinished(ms)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "still running after " << ms << " ms";
}

}  // namespace ovr::test

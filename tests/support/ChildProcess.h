// A built program started as a process: what a child sets up between fork
// and exec (QProcess::setChildProcessModifier, so system calls only), a
// set-up or a start that failed told with its reason, how the program
// ended, and a look at its standard descriptors while it runs.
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
#include <QStringList>

#include <filesystem>
#include <map>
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

// For QProcess::setChildProcessModifier (between fork and exec, so system
// calls only): standard input, output and error closed, as `<&- >&- 2>&-`
// leaves them, and none of the test's other descriptors passed on, as a
// shell passes on none.
inline void CloseStandardDescriptorsInChild() {
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    close(0);
    close(1);
    close(2);
}

// Whether the running process's descriptors 0, 1 and 2 lead to /dev/null,
// 0 open for reading and 1 and 2 for writing, and none of its other
// descriptors does (it opened /dev/null for those three only).
inline ::testing::AssertionResult StandardDescriptorsOnDevNull(qint64 pid) {
    namespace fs = std::filesystem;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::map<int, std::string> table;  // what each descriptor leads to
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(proc + "/fd", ec)) {
        std::error_code gone;  // a descriptor closed since it was listed
        const fs::path target = fs::read_symlink(e.path(), gone);
        if (!gone) table[std::stoi(e.path().filename().string())] = target.string();
    }
    if (ec) return ::testing::AssertionFailure() << proc << "/fd: " << ec.message();
    QStringList faults;
    for (const auto& [fd, target] : table)
        if (fd > 2 && target == "/dev/null") faults << QStringLiteral("%1 also leads to /dev/null").arg(fd);
    for (int fd = 0; fd <= 2; ++fd) {
        const auto at = table.find(fd);
        if (at == table.end()) {
            faults << QStringLiteral("%1 is closed").arg(fd);
            continue;
        }
        if (at->second != "/dev/null") {
            faults << QStringLiteral("%1 leads to %2").arg(fd).arg(QString::fromStdString(at->second));
            continue;
        }
        // The open flags, in octal, on the line "flags:" of its fdinfo.
        QFile info(QString::fromStdString(proc + "/fdinfo/" + std::to_string(fd)));
        int flags = -1;
        if (info.open(QIODevice::ReadOnly))
            for (const QByteArray& line : info.readAll().split('\n'))
                if (line.startsWith("flags:")) flags = line.mid(6).trimmed().toInt(nullptr, 8);
        const int wanted = fd == 0 ? O_RDONLY : O_WRONLY;
        if (flags < 0 || (flags & O_ACCMODE) != wanted)
            faults << QStringLiteral("%1 is open with flags %2").arg(fd).arg(flags, 0, 8);
    }
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "descriptors of " << pid << ": " << faults.join("; ").toStdString();
}

}  // namespace ovr::test

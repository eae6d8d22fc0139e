#include "CallLogFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace ovbpci {
namespace {

std::unique_ptr<CallLogFile> Refuse(const char* path, const char* why) {
    std::fprintf(stderr, "ovbpci: OVBPCI_LOG: %s: %s (no call log)\n", path, why);
    return nullptr;
}

// Forks of this process, counted as each begins (in the forking process,
// so both sides have the new count). A log opened before a fork shares its
// file position with the other process, whose lines move it on.
std::atomic<unsigned> forks{0};

void CountFork() { forks.fetch_add(1, std::memory_order_relaxed); }

// Whether forks are counted: registered at the first log's opening.
bool CountingForks() {
    static const bool counting = pthread_atfork(CountFork, nullptr, nullptr) == 0;
    return counting;
}

bool XfszPending() {
    sigset_t pending;
    return sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
}

// One write(2) with SIGXFSZ blocked for this thread, so that a write past
// the file-size limit only fails (EFBIG). The signal that failure raised is
// taken away before the thread's mask is put back. One pending before the
// write (possible only while the program blocks the signal itself) is
// someone else's and stays.
ssize_t WriteWithoutXfsz(int fd, const char* data, size_t size) {
    sigset_t xfsz;
    sigemptyset(&xfsz);
    sigaddset(&xfsz, SIGXFSZ);
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, &xfsz, &mask);
    const bool theirs = sigismember(&mask, SIGXFSZ) == 1 && XfszPending();
    const ssize_t n = ::write(fd, data, size);
    const int error = errno;
    if (n < 0 && error == EFBIG && !theirs && XfszPending()) {
        const timespec now{};
        while (sigtimedwait(&xfsz, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    errno = error;
    return n;
}

}  // namespace

std::unique_ptr<CallLogFile> CallLogFile::Open(const char* path) {
    constexpr const char* NotRegular = "not a regular file";
    // Something else by that name is not even opened (a device may act on
    // it); the check after the opening covers a change in between.
    struct stat st{};
    if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) return Refuse(path, NotRegular);
    const int fd = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return Refuse(path, std::strerror(errno));
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Refuse(path, NotRegular);
    }
    // Emptied only now that it is known to be a regular file. (O_NONBLOCK
    // does nothing to a regular file's writes.)
    if (ftruncate(fd, 0) != 0) {
        const int e = errno;
        close(fd);
        return Refuse(path, std::strerror(e));
    }
    const bool counting = CountingForks();
    return std::unique_ptr<CallLogFile>(
        new CallLogFile(fd, path, counting, forks.load(std::memory_order_relaxed)));
}

CallLogFile::~CallLogFile() {
    if (fd_ >= 0) close(fd_);
}

// The system raises SIGXFSZ for a write that starts at or past the soft
// file-size limit, and cuts one that starts below it short at the limit.
// The limit is read at each write, as the program, or prlimit from
// outside, may change it at any time. A write that ends at or below the
// limit cannot raise the signal and goes out as it is; any other has the
// signal held back. Where the position is not the log's own to know (a
// fork since the opening), any limit counts as reachable. A limit lowered
// by another process or thread between the reading and the write is not
// seen.
bool CallLogFile::mayReachLimit(size_t size) const {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return true;
    if (limit.rlim_cur == RLIM_INFINITY) return false;
    if (!countingForks_ || forks.load(std::memory_order_relaxed) != forksAtOpen_) return true;
    return position_ >= limit.rlim_cur || size > limit.rlim_cur - position_;
}

void CallLogFile::write(std::string_view text) {
    for (size_t done = 0; fd_ >= 0 && done < text.size();) {
        const char* data = text.data() + done;
        const size_t size = text.size() - done;
        const ssize_t n = mayReachLimit(size) ? WriteWithoutXfsz(fd_, data, size) : ::write(fd_, data, size);
        if (n > 0) {
            done += static_cast<size_t>(n);
            position_ += static_cast<std::uint64_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        std::fprintf(stderr, "ovbpci: OVBPCI_LOG: %s: %s (call log ended)\n", path_.c_str(),
                     std::strerror(n < 0 ? errno : EIO));
        close(fd_);
        fd_ = -1;
    }
}

}  // namespace ovbpci

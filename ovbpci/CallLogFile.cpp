#include "CallLogFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

namespace ovbpci {
namespace {

bool XfszPending() {
    sigset_t pending;
    return sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
}

// Writes size bytes of data to fd, going on after a short write, with
// SIGXFSZ blocked for this thread throughout, so that a write past the
// file-size limit only fails (EFBIG). The limit is never looked at: the
// program, another thread or another process (prlimit) may lower it at any
// moment, and the system raises the signal for the write that meets it at
// that moment, to the thread that writes. The signal a failure raised is
// taken away before the thread's mask is put back. One pending before the
// first write (possible only while the program blocks the signal itself)
// is someone else's and stays. Returns the bytes written; on a failure,
// fewer, with errno telling why.
size_t WriteWithoutXfsz(int fd, const char* data, size_t size) {
    sigset_t xfsz;
    sigemptyset(&xfsz);
    sigaddset(&xfsz, SIGXFSZ);
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, &xfsz, &mask);
    const bool theirs = sigismember(&mask, SIGXFSZ) == 1 && XfszPending();
    size_t done = 0;
    int error = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            error = n < 0 ? errno : EIO;
            break;
        }
    }
    if (error == EFBIG && !theirs && XfszPending()) {
        const timespec now{};
        while (sigtimedwait(&xfsz, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    errno = error;
    return done;
}

std::unique_ptr<CallLogFile> Refuse(const char* path, const char* why) {
    SayOnStandardError(std::string("ovbpci: OVBPCI_LOG: ") + path + ": " + why + " (no call log)\n");
    return nullptr;
}

}  // namespace

void SayOnStandardError(std::string_view line) { WriteWithoutXfsz(STDERR_FILENO, line.data(), line.size()); }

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
    return std::unique_ptr<CallLogFile>(new CallLogFile(fd, path));
}

CallLogFile::~CallLogFile() {
    if (fd_ >= 0) close(fd_);
}

void CallLogFile::write(std::string_view text) {
    if (fd_ < 0 || WriteWithoutXfsz(fd_, text.data(), text.size()) == text.size()) return;
    const char* why = std::strerror(errno);
    SayOnStandardError("ovbpci: OVBPCI_LOG: " + path_ + ": " + why + " (call log ended)\n");
    close(fd_);
    fd_ = -1;
}

}  // namespace ovbpci

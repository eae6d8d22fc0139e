#include "CallLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace ovbpci {
namespace {

std::FILE* Refuse(const char* path, const char* why) {
    std::fprintf(stderr, "ovbpci: OVBPCI_LOG: %s: %s (no call log)\n", path, why);
    return nullptr;
}

// The open log behind the stream; fd is -1 once a write has failed.
struct LogFile {
    int fd;
    std::string path;
};

ssize_t WriteLog(void* cookie, const char* data, size_t size) {
    auto& log = *static_cast<LogFile*>(cookie);
    for (size_t done = 0; log.fd >= 0 && done < size;) {
        const ssize_t n = write(log.fd, data + done, size - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        std::fprintf(stderr, "ovbpci: OVBPCI_LOG: %s: %s (call log ended)\n", log.path.c_str(),
                     std::strerror(n < 0 ? errno : EIO));
        close(log.fd);
        log.fd = -1;
    }
    // Taken whole either way: the library's calls go on without the log.
    return static_cast<ssize_t>(size);
}

int CloseLog(void* cookie) {
    auto* log = static_cast<LogFile*>(cookie);
    const int result = log->fd >= 0 ? close(log->fd) : 0;
    delete log;
    return result;
}

}  // namespace

std::FILE* OpenCallLogFile(const char* path) {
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
    auto* log = new LogFile{fd, path};
    std::FILE* f = fopencookie(log, "w", cookie_io_functions_t{nullptr, WriteLog, nullptr, CloseLog});
    if (!f) {
        const int e = errno;
        close(fd);
        delete log;
        return Refuse(path, std::strerror(e));
    }
    return f;
}

}  // namespace ovbpci

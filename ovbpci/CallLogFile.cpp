#include "CallLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ovbpci {
namespace {

std::FILE* Refuse(const char* path, const char* why) {
    std::fprintf(stderr, "ovbpci: OVBPCI_LOG: %s: %s (no call log)\n", path, why);
    return nullptr;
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
    std::FILE* f = fdopen(fd, "w");
    if (!f) {
        const int e = errno;
        close(fd);
        return Refuse(path, std::strerror(e));
    }
    return f;
}

}  // namespace ovbpci

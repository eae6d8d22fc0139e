#include "FileAccess.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovr {

FileAccessError::FileAccessError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}

namespace {

std::string systemReason(int err) { return std::strerror(err); }

[[noreturn]] void fail(const std::string& path, int err) { throw FileAccessError(path, systemReason(err)); }

// A descriptor closed when it goes out of scope, unless closed before.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; 0, or the error number of a failed close.
    int closeNow() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// A temporary file removed when it goes out of scope, unless kept.
class TemporaryName {
public:
    explicit TemporaryName(std::string name) : name_(std::move(name)) {}
    ~TemporaryName() {
        if (!kept_) ::unlink(name_.c_str());
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    const std::string& name() const { return name_; }
    void keep() { kept_ = true; }

private:
    std::string name_;
    bool kept_ = false;
};

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t currentUmask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(path, errno);
        }
        if (n == 0) fail(path, EIO);
        done += static_cast<std::size_t>(n);
    }
}

// A folder's entries reach the disk: best effort, since not every file
// system can flush a folder, and the rename has already happened.
void flushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string ReadRegularFile(const std::string& path, std::size_t limit) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) fail(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) fail(path, errno);
    if (S_ISDIR(st.st_mode)) fail(path, EISDIR);
    if (!S_ISREG(st.st_mode)) throw FileAccessError(path, "not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > limit) fail(path, EFBIG);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);

    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(path, errno);
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (out.size() + static_cast<std::size_t>(n) > limit) fail(path, EFBIG);
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

void SaveFileSafely(const std::string& path, std::string_view bytes) {
    // The file to replace: the target of a link, else the file itself.
    std::string target = path;
    struct stat st {};
    bool exists = false;
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            target = ResolvedPath(path);
            if (::stat(target.c_str(), &st) != 0) fail(target, errno);
        }
        exists = true;
    } else if (errno != ENOENT) {
        fail(path, errno);
    }

    if (exists) {
        if (S_ISDIR(st.st_mode)) fail(target, EISDIR);
        if (!S_ISREG(st.st_mode)) throw FileAccessError(target, "not a regular file");
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) fail(target, errno);
        // A read-only file stays read-only, also for the superuser.
        if ((st.st_mode & 0222) == 0) fail(target, EACCES);
    }

    const std::string folder = folderOf(target);
    std::string pattern = folder + "/." + nameOf(target) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkostemp creates the file exclusively: a link already standing under
    // the name makes it pick another name instead of following the link.
    const int raw = ::mkostemp(name.data(), O_CLOEXEC);
    if (raw < 0) throw FileAccessError(target, "cannot create a file in " + folder + ": " + systemReason(errno));
    Descriptor fd(raw);
    TemporaryName temporary(name.data());

    if (exists) {
        // The new file keeps the old one's owner, group and permissions. A
        // file of another owner that cannot be given back to that owner is
        // not taken over.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
            if (::fchown(fd.get(), st.st_uid, st.st_gid) != 0 && st.st_uid != ::geteuid())
                throw FileAccessError(target, "owned by another user: " + systemReason(errno));
        }
        if (::fchmod(fd.get(), st.st_mode & 07777) != 0) fail(target, errno);
    } else if (::fchmod(fd.get(), 0666 & ~currentUmask()) != 0) {
        fail(target, errno);
    }

    writeAll(fd.get(), bytes, target);
    if (::fsync(fd.get()) != 0) fail(target, errno);
    if (const int err = fd.closeNow(); err != 0) fail(target, err);
    if (::rename(temporary.name().c_str(), target.c_str()) != 0) fail(target, errno);
    temporary.keep();
    flushFolder(folder);
}

std::string ResolvedPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) fail(path, errno);
    return resolved.get();
}

bool PathIsInside(const std::string& resolvedFolder, const std::string& resolvedFile) {
    if (resolvedFolder == "/") return resolvedFile.size() > 1 && resolvedFile.front() == '/';
    return resolvedFile.size() > resolvedFolder.size() + 1 &&
           resolvedFile.compare(0, resolvedFolder.size(), resolvedFolder) == 0 &&
           resolvedFile[resolvedFolder.size()] == '/';
}

}  // namespace ovr

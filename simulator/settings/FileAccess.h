// Reading and saving the simulator's small text files with care: a reader
// takes only a regular file of bounded size, and a save never leaves a
// partial file, never writes through a planted link and keeps the file's
// owner and permissions.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ovr {

// A file that cannot be read or saved: which file, and why (the system's own
// words where the system refused).
class FileAccessError : public std::runtime_error {
public:
    FileAccessError(std::string path, std::string reason);
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// Far above any real settings or tour file (a few kilobytes each).
inline constexpr std::size_t SmallFileLimit = 1024 * 1024;

// The whole contents of the regular file at path. A device, a FIFO, a folder
// or a file larger than limit bytes is refused without waiting on it.
std::string ReadRegularFile(const std::string& path, std::size_t limit = SmallFileLimit);

// Replaces the file at path with bytes. A link is followed to its target and
// the target is saved. A target that the user may not write is refused. The
// bytes go to a new file with a unique name beside the target, created
// exclusively (never through a link), given the old file's owner and
// permissions, flushed to disk and then renamed over the target; the folder
// is flushed after the rename. On any failure the old file stays as it was
// and no temporary file is left behind.
void SaveFileSafely(const std::string& path, std::string_view bytes);

// The absolute path with every link and "." or ".." resolved; throws
// FileAccessError when some part of it does not exist.
std::string ResolvedPath(const std::string& path);

// True when the resolved path file lies inside the resolved folder.
bool PathIsInside(const std::string& resolvedFolder, const std::string& resolvedFile);

}  // namespace ovr

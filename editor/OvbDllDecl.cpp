#include "OvbDllDecl.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include <QString>

#include "OvbPci.h"
#include "Platform.h"

namespace ovb {

std::string OvbDllName = "libovbpci.so";

namespace {

void* g_library = nullptr;
std::string g_bound;

// The loader could not give us what we asked for: its report, then the end.
// The report names files by their bytes, and standard error keeps them.
[[noreturn]] void LoaderFailure(const std::string& report) {
    StdMsgBox_OK_Bytes(QString::fromUtf8(ProgramName), report);
    EndProgram(1);
}

// The running program's folder as the system names it, with a slash at its
// end ("/" for the root), or why it cannot be told. Read here, not taken
// from the toolkit, whose QString cannot hold a name's bytes that are not
// UTF-8: the file beside the program would not be found, nor named as it is.
struct Folder {
    std::string path;  // empty when it cannot be told
    std::string why;
};

Folder ProgramFolder() {
    // The link's length is not told beforehand: a buffer too small comes
    // back full, and a larger one is tried. The system gives no name longer
    // than a page (a folder deeper than that: "File name too long").
    for (std::string path(256, '\0');; path.resize(path.size() * 2)) {
        const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0) return {{}, std::string("/proc/self/exe: ") + std::strerror(errno)};
        if (n == 0) return {{}, "/proc/self/exe: an empty name"};
        if (static_cast<size_t>(n) < path.size()) {
            path.resize(static_cast<size_t>(n));
            return {path.substr(0, path.rfind('/') + 1), {}};
        }
    }
}

// The current folder's path to a file in it, as the bytes the system gives;
// the bare name when the current folder cannot be told.
std::string InCurrentFolder(const std::string& name) {
    // getcwd(3) allocates a buffer as long as the path needs.
    const std::unique_ptr<char, decltype(&std::free)> path(getcwd(nullptr, 0), &std::free);
    if (!path) return name;
    std::string in(path.get());
    if (in.back() != '/') in += '/';
    return in + name;
}

std::string LoaderReport() {
    const char* why = dlerror();
    return why ? why : "the loader gave no reason";
}

// Whether the library path has an empty folder, which the loader takes
// for the current one (':' and ';' part the folders). It then opens the
// file there by the bare name, and its report on that file names it as it
// names a library found nowhere.
bool LibraryPathHasCurrentFolder() {
    const char* path = std::getenv("LD_LIBRARY_PATH");
    if (!path || !*path) return false;
    for (std::string_view rest(path);;) {
        const size_t end = rest.find_first_of(":;");
        if (end == 0 || rest.empty()) return true;
        if (end == std::string_view::npos) return false;
        rest.remove_prefix(end + 1);
    }
}

// Says once on standard error that the loader has not answered yet, when it
// has not after a while: it opens and reads a library file with no time
// limit, and a FIFO or a stalled file system on its search path holds it
// (and the editor) for good. Where no thread can be started (the user's
// process limit reached), the loader is waited for all the same, only
// without that line.
class LoaderWatch {
public:
    explicit LoaderWatch(const std::string& name) {
        try {
            thread_ = std::thread([this, name] {
                std::unique_lock lock(mutex_);
                if (answered_.wait_for(lock, std::chrono::seconds(5), [this] { return done_; })) return;
                std::fprintf(stderr,
                             "%s: still waiting for the loader to open %s (a FIFO or a stalled file system on its "
                             "search path can hold it)\n",
                             ProgramName, name.c_str());
                std::fflush(stderr);
            });
        } catch (const std::system_error&) {
            // No watch; the open goes ahead.
        }
    }
    ~LoaderWatch() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        answered_.notify_one();
        thread_.join();
    }
    LoaderWatch(const LoaderWatch&) = delete;
    LoaderWatch& operator=(const LoaderWatch&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable answered_;
    bool done_ = false;
    std::thread thread_;  // none when it could not be started
};

// dlopen, with nullptr and the loader's report on a failure.
void* Open(const std::string& name, std::string& report) {
    void* library = nullptr;
    {
        LoaderWatch watch(name);
        dlerror();
        library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!library) report = LoaderReport();
    return library;
}

// The library as the system's loader finds it by name. Its report on a
// failure names what failed: a file it found and could not load by that
// file's path, a library that one needs by its own name, and the name asked
// for when it could load no file of that name from anywhere. Only then is
// the simulated library beside the program taken. A file of that name in
// the current folder, where an empty folder of the library path sends the
// loader, may be the one the report is about (it names that file by the
// bare name too): it is never passed over, and the report says which file
// it is.
void* Library() {
    if (g_library) return g_library;
    const std::string& name = OvbDllName;
    std::string report;
    g_library = Open(name, report);
    if (g_library) return g_library;
    const bool nowhere = name.find('/') == std::string::npos && report.rfind(name + ": ", 0) == 0;
    if (struct stat st{}; nowhere && LibraryPathHasCurrentFolder() && stat(name.c_str(), &st) == 0) {
        LoaderFailure(InCurrentFolder(name) +
                      " (the file in the current folder, where an empty element of LD_LIBRARY_PATH sends the "
                      "loader): " + report);
    }
    if (!nowhere) LoaderFailure(report);
    const Folder folder = ProgramFolder();
    if (folder.path.empty()) {
        LoaderFailure(report + "; the simulated boards beside the program cannot be taken, as the program's folder "
                               "cannot be read (" + folder.why + ")");
    }
    // The system takes a path of PATH_MAX - 1 bytes at most. A folder that
    // still names the program may be too deep for the longer name beside it,
    // and the loader's report would then spell out the whole path.
    const std::string beside = folder.path + name;
    if (beside.size() > PATH_MAX - 1) {
        LoaderFailure(report + "; the simulated boards beside the program cannot be taken, as the path of their "
                               "library, " + std::to_string(beside.size()) + " bytes, is longer than the system "
                               "takes (" + std::strerror(ENAMETOOLONG) + ")");
    }
    std::string besideReport;
    g_library = Open(beside, besideReport);
    if (!g_library) LoaderFailure(report + "; " + besideReport);
    std::fprintf(stderr, "%s: %s; using the simulated boards of %s\n", ProgramName, report.c_str(), beside.c_str());
    std::fflush(stderr);
    return g_library;
}

// One function's binding: looked up at its first call.
template <class Fn>
struct Bound {
    const char* name;
    Fn fn = nullptr;
    Fn get() {
        if (!fn) {
            void* lib = Library();
            dlerror();
            void* p = dlsym(lib, name);
            if (!p) LoaderFailure(LoaderReport());
            fn = reinterpret_cast<Fn>(p);
            g_bound += name;
            g_bound += '\n';
        }
        return fn;
    }
};

Bound<decltype(&::OvbGetVersion)> b_GetVersion{"OvbGetVersion"};
Bound<decltype(&::OvbCountDevice)> b_CountDevice{"OvbCountDevice"};
Bound<decltype(&::OvbOpenHandle)> b_OpenHandle{"OvbOpenHandle"};
Bound<decltype(&::OvbGetLastError)> b_GetLastError{"OvbGetLastError"};
Bound<decltype(&::OvbCloseHandle)> b_CloseHandle{"OvbCloseHandle"};
Bound<decltype(&::OvbReadByte)> b_ReadByte{"OvbReadByte"};
Bound<decltype(&::OvbReadWord)> b_ReadWord{"OvbReadWord"};
Bound<decltype(&::OvbReadDWord)> b_ReadDWord{"OvbReadDWord"};
Bound<decltype(&::OvbWriteByte)> b_WriteByte{"OvbWriteByte"};
Bound<decltype(&::OvbWriteWord)> b_WriteWord{"OvbWriteWord"};
Bound<decltype(&::OvbWriteDWord)> b_WriteDWord{"OvbWriteDWord"};

}  // namespace

std::int32_t OvbGetVersion() { return b_GetVersion.get()(); }
std::int32_t OvbCountDevice() { return b_CountDevice.get()(); }
std::int32_t OvbOpenHandle(std::int32_t index) { return b_OpenHandle.get()(index); }
std::int32_t OvbGetLastError() { return b_GetLastError.get()(); }
std::int32_t OvbCloseHandle(std::int32_t handle) { return b_CloseHandle.get()(handle); }

std::int32_t OvbReadByte(std::int32_t handle, std::int32_t offset, std::uint8_t& value) {
    return b_ReadByte.get()(handle, offset, &value);
}
std::int32_t OvbReadWord(std::int32_t handle, std::int32_t offset, std::int32_t& value) {
    return b_ReadWord.get()(handle, offset, &value);
}
std::int32_t OvbReadDWord(std::int32_t handle, std::int32_t offset, std::int32_t& value) {
    return b_ReadDWord.get()(handle, offset, &value);
}
std::int32_t OvbWriteByte(std::int32_t handle, std::int32_t offset, std::uint8_t value) {
    return b_WriteByte.get()(handle, offset, value);
}
std::int32_t OvbWriteWord(std::int32_t handle, std::int32_t offset, std::int16_t value) {
    return b_WriteWord.get()(handle, offset, value);
}
std::int32_t OvbWriteDWord(std::int32_t handle, std::int32_t offset, std::int32_t value) {
    return b_WriteDWord.get()(handle, offset, value);
}

void OvbDll_Unbind() {
    g_library = nullptr;
    g_bound.clear();
    b_GetVersion.fn = nullptr;
    b_CountDevice.fn = nullptr;
    b_OpenHandle.fn = nullptr;
    b_GetLastError.fn = nullptr;
    b_CloseHandle.fn = nullptr;
    b_ReadByte.fn = nullptr;
    b_ReadWord.fn = nullptr;
    b_ReadDWord.fn = nullptr;
    b_WriteByte.fn = nullptr;
    b_WriteWord.fn = nullptr;
    b_WriteDWord.fn = nullptr;
}

const std::string& OvbDll_BoundNames() { return g_bound; }

}  // namespace ovb

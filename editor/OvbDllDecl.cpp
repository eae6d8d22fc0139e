#include "OvbDllDecl.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <QCoreApplication>
#include <QString>

#include "OvbPci.h"
#include "Platform.h"

namespace ovb {

std::string OvbDllName = "libovbpci.so";

namespace {

void* g_library = nullptr;
std::string g_bound;

// The loader could not give us what we asked for: its report, then the end.
[[noreturn]] void LoaderFailure(const std::string& report) {
    StdMsgBox_OK(QString::fromUtf8(ProgramName), QString::fromLocal8Bit(report));
    EndProgram(1);
}

std::string LoaderReport() {
    const char* why = dlerror();
    return why ? why : "the loader gave no reason";
}

// The files the loader may open for that name: the name itself when it is a
// path, else the library path's files of that name. ':' and ';' part the
// folders, and an empty one stands for the current folder with the bare
// name as the file's path (as the loader takes it: its report on that file
// then names it as it names a library found nowhere).
std::vector<std::string> LibraryPathFiles(const std::string& name) {
    std::vector<std::string> files;
    if (name.find('/') != std::string::npos) {
        files.push_back(name);
    } else if (const char* path = std::getenv("LD_LIBRARY_PATH"); path && *path) {
        for (std::string_view rest(path);;) {
            const size_t end = rest.find_first_of(":;");
            const std::string_view folder = rest.substr(0, end);
            files.push_back(folder.empty() ? name : std::string(folder) + "/" + name);
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }
    return files;
}

bool Exists(const std::string& file) {
    struct stat st{};
    return stat(file.c_str(), &st) == 0;
}

bool NotRegular(const std::string& file) {
    struct stat st{};
    return stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// dlopen, with nullptr and the loader's report on a failure. The loader
// opens and reads a library file with no time limit, so it is not asked at
// all while one of the files it may open (LibraryPathFiles) is anything but
// a regular file (a FIFO would hold the editor for good); nothing is opened
// to tell.
void* Open(const std::string& name, const std::vector<std::string>& files, std::string& report) {
    for (const std::string& file : files) {
        if (NotRegular(file)) {
            report = file + ": not a regular file";
            return nullptr;
        }
    }
    dlerror();
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) report = LoaderReport();
    return library;
}

// The library as the system's loader finds it by name. Its report on a
// failure names what failed: a file it found and could not load by that
// file's path, a library that one needs by its own name, and the name asked
// for when it could load no file of that name from anywhere. Only then is
// the simulated library beside the program taken; a file of that name in
// the current folder, where an empty folder of the library path sends the
// loader, may be the one named, and is never passed over.
void* Library() {
    if (g_library) return g_library;
    const std::string& name = OvbDllName;
    const std::vector<std::string> files = LibraryPathFiles(name);
    std::string report;
    g_library = Open(name, files, report);
    if (g_library) return g_library;
    const bool here = std::find(files.begin(), files.end(), name) != files.end() && Exists(name);
    const bool nowhere = name.find('/') == std::string::npos && report.rfind(name + ": ", 0) == 0 && !here;
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    if (!nowhere || folder.empty()) LoaderFailure(report);
    const std::string beside = folder + "/" + name;
    std::string besideReport;
    g_library = Open(beside, {beside}, besideReport);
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

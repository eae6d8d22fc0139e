#include "OvbDllDecl.h"

#include <dlfcn.h>

#include <cstdio>

#include <QString>

#include "OvbPci.h"
#include "Platform.h"

namespace ovb {

std::string OvbDllName = "libovbpci.so";
std::function<LibrarySearch()> OvbDllSearchHook;

namespace {

void* g_library = nullptr;
std::string g_bound;

// The loader could not give us what we asked for: its message, then the end.
[[noreturn]] void LoaderFailure(const char* why, const char* what, const char* name) {
    const QString text = why ? QString::fromUtf8(why) : QString::fromUtf8(what) + QStringLiteral(": ") + QString::fromUtf8(name);
    StdMsgBox_OK(QStringLiteral("oveditor"), text);
    EndProgram(1);
}

// The library: in the process already, or found as the system's loader finds
// a library by name, or else the simulated one beside the program. Whatever
// was found is what gets loaded; a failure is reported, never passed over.
void* Library() {
    if (!g_library) {
        // A path is loaded as it stands, without a search.
        LibraryChoice choice{LibraryChoice::From::Loaded, OvbDllName, {}};
        if (OvbDllName.find('/') == std::string::npos)
            choice = ChooseLibrary(OvbDllName, OvbDllSearchHook ? OvbDllSearchHook() : LoaderLibrarySearch());
        if (!choice.refused.empty()) LoaderFailure((choice.path + ": " + choice.refused).c_str(), nullptr, nullptr);
        dlerror();
        g_library = dlopen(choice.path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!g_library) LoaderFailure(dlerror(), "cannot load", choice.path.c_str());
        if (choice.from == LibraryChoice::From::ProgramFolder) {
            std::fprintf(stderr,
                         "oveditor: no %s on the library path or in the system's library folders; "
                         "using the simulated boards of %s\n",
                         OvbDllName.c_str(), choice.path.c_str());
            std::fflush(stderr);
        }
    }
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
            if (!p) LoaderFailure(dlerror(), "function not found", name);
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

#include "LibrarySearch.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <gnu/libc-version.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace ovb {
namespace {

// The running program's folder.
std::string ProgramFolder() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    const std::string p(path, static_cast<size_t>(n));
    return p.substr(0, p.rfind('/'));
}

// The folders the loader searches for a library that the C library itself
// would load: the library path's, then the default ones (no run path: the C
// library has none, and a program's own is not inherited by it). Empty when
// the loader cannot say.
std::vector<std::string> LoaderFolders() {
    std::vector<std::string> out;
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &info) || !info.dli_fname) return out;
    void* libc = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!libc) return out;
    Dl_serinfo size{};
    if (dlinfo(libc, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size >= sizeof(Dl_serinfo)) {
        std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
        auto* list = reinterpret_cast<Dl_serinfo*>(buffer.data());
        if (dlinfo(libc, RTLD_DI_SERINFOSIZE, list) == 0 && dlinfo(libc, RTLD_DI_SERINFO, list) == 0)
            for (unsigned i = 0; i < list->dls_cnt; ++i) out.emplace_back(list->dls_serpath[i].dls_name);
    }
    dlclose(libc);
    return out;
}

std::string InFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return "./" + name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// A library of that name in the process already (loaded with the program,
// preloaded, or opened before): its file.
std::string LoadedLibrary(const std::string& name) {
    struct Look {
        const std::string& name;
        std::string file;
    } look{name, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& l = *static_cast<Look*>(data);
            const std::string_view file = info->dlpi_name ? info->dlpi_name : "";
            const size_t slash = file.rfind('/');
            if (file.substr(slash == std::string_view::npos ? 0 : slash + 1) != l.name) return 0;
            l.file = file;
            return 1;
        },
        &look);
    return look.file;
}

// What this process's loader accepts without looking further: the word size
// and byte order it was built for and its machine (read from the program's
// own header in memory).
struct ElfIdentity {
    unsigned char wordSize = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    unsigned char byteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
    std::uint16_t machine = EM_NONE;
};

const ElfIdentity& OwnIdentity() {
    static const ElfIdentity own = [] {
        ElfIdentity id;
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&ProgramFolder), &info) && info.dli_fbase)
            id.machine = static_cast<const ElfW(Ehdr)*>(info.dli_fbase)->e_machine;
        return id;
    }();
    return own;
}

// How the loader would take one file of the search.
enum class Seen {
    Absent,      // nothing there: it looks further
    PassedOver,  // there, but not for this process, or not readable: it looks further
    Taken,       // it stops there, to load it or to fail on it
    NotRegular,  // it would stop there too, and a FIFO would block it
};

Seen Look(const std::string& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Seen::Absent : Seen::PassedOver;
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Seen::NotRegular;
    }
    unsigned char header[20];
    const ssize_t n = read(fd, header, sizeof header);
    close(fd);
    // Anything but an ELF file for another word size or machine stops the
    // loader: a good library, and a short file or one of another kind alike.
    if (n != static_cast<ssize_t>(sizeof header) || std::memcmp(header, ELFMAG, SELFMAG) != 0) return Seen::Taken;
    const ElfIdentity& own = OwnIdentity();
    if (header[EI_CLASS] != own.wordSize) return Seen::PassedOver;
    if (header[EI_DATA] != own.byteOrder) return Seen::Taken;
    std::uint16_t machine = 0;
    std::memcpy(&machine, header + 18, sizeof machine);
    return own.machine != EM_NONE && machine != own.machine ? Seen::PassedOver : Seen::Taken;
}

// The whole of a regular file, or nothing: never blocks on a FIFO or device.
std::string ReadSmallFile(const std::string& path) {
    constexpr off_t Limit = 64 << 20;
    std::string data;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return data;
    struct stat st{};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= Limit) {
        data.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < data.size()) {
            const ssize_t n = read(fd, data.data() + got, data.size() - got);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        data.resize(got);
    }
    close(fd);
    return data;
}

}  // namespace

std::vector<std::string> SplitLibraryPath(const char* value) {
    std::vector<std::string> out;
    if (!value || !*value) return out;
    const std::string_view all(value);
    size_t start = 0;
    while (true) {
        const size_t end = all.find_first_of(":;", start);
        std::string_view part = all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        while (part.size() > 1 && part.back() == '/') part.remove_suffix(1);
        if (part.empty()) part = ".";
        if (std::find(out.begin(), out.end(), part) == out.end()) out.emplace_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

LibrarySearch LoaderLibrarySearch() {
    LibrarySearch search;
    // The loader lists the library path's folders (as it took them at the
    // start, with $ORIGIN and the like replaced) before its default ones; the
    // variable says how many there are.
    const size_t fromPath = SplitLibraryPath(std::getenv("LD_LIBRARY_PATH")).size();
    std::vector<std::string> folders = LoaderFolders();
    if (folders.size() >= fromPath) {
        search.libraryPath.assign(folders.begin(), folders.begin() + static_cast<std::ptrdiff_t>(fromPath));
        search.systemFolders.assign(folders.begin() + static_cast<std::ptrdiff_t>(fromPath), folders.end());
    } else {
        search.libraryPath = SplitLibraryPath(std::getenv("LD_LIBRARY_PATH"));
    }
    search.cacheFile = "/etc/ld.so.cache";
    search.programFolder = ProgramFolder();
    return search;
}

LibraryChoice ChooseLibrary(const std::string& name, const LibrarySearch& search) {
    using From = LibraryChoice::From;
    if (std::string loaded = LoadedLibrary(name); !loaded.empty()) return {From::Loaded, loaded, {}};
    LibraryChoice choice;
    std::optional<LibraryChoice> passedOver;  // the first one
    const auto stopsAt = [&](From from, const std::string& file) {
        switch (Look(file)) {
            case Seen::Absent:
                return false;
            case Seen::PassedOver:
                if (!passedOver) passedOver = LibraryChoice{from, file, {}};
                return false;
            case Seen::NotRegular:
                choice = {from, file, "not a regular file"};
                return true;
            case Seen::Taken:
                choice = {from, file, {}};
                return true;
        }
        return false;
    };
    for (const std::string& folder : search.libraryPath)
        if (stopsAt(From::LibraryPath, InFolder(folder, name))) return choice;
    if (!search.cacheFile.empty())
        for (const std::string& file : CachedLibraries(search.cacheFile, name))
            if (stopsAt(From::Cache, file)) return choice;
    for (const std::string& folder : search.systemFolders)
        if (stopsAt(From::SystemFolder, InFolder(folder, name))) return choice;
    if (passedOver) return *passedOver;
    return {From::ProgramFolder, InFolder(search.programFolder, name), {}};
}

// The cache as the loader reads it: a header ("glibc-ld.so.cache1.1", the
// entry count at 20, the size of the text area at 24, the byte-order flags at
// 28, 48 bytes in all), then 24-byte entries (flags, the name's and the
// file's offsets from the header's start, an unused word, and a 64-bit
// processor-feature mask that is 0 on the plain entries), then the texts. A
// cache written for older loaders as well starts with their table ("ld.so-1.7.0",
// its count at 12, 12-byte entries from 16), after which, at the next multiple
// of 8, the current one follows.
std::vector<std::string> CachedLibraries(const std::string& cacheFile, const std::string& name) {
    std::vector<std::string> out;
    const std::string data = ReadSmallFile(cacheFile);
    const auto u32 = [&](size_t at) {
        std::uint32_t v;
        std::memcpy(&v, data.data() + at, sizeof v);
        return v;
    };
    size_t base = 0;
    if (data.compare(0, 11, "ld.so-1.7.0") == 0) {
        if (data.size() < 16) return out;
        base = (16 + std::size_t{u32(12)} * 12 + 7) & ~std::size_t{7};
    }
    constexpr size_t HeaderSize = 48, EntrySize = 24;
    if (data.size() < base + HeaderSize || data.compare(base, 20, "glibc-ld.so.cache1.1") != 0) return out;
    // 0: written without saying; 1: invalid; 2: little-endian; 3: big-endian.
    const unsigned order = static_cast<unsigned char>(data[base + 28]) & 3u;
    const unsigned ours = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 2u : 3u;
    if (order != 0 && order != ours) return out;
    const size_t count = u32(base + 20);
    const size_t entries = base + HeaderSize;
    if (count > (data.size() - entries) / EntrySize) return out;
    const auto text = [&](std::uint32_t offset) -> std::string_view {
        const size_t at = base + offset;
        if (at >= data.size()) return {};
        const size_t end = data.find('\0', at);
        if (end == std::string::npos) return {};
        return std::string_view(data).substr(at, end - at);
    };
    for (size_t i = 0; i < count; ++i) {
        const size_t e = entries + i * EntrySize;
        std::uint64_t features;
        std::memcpy(&features, data.data() + e + 16, sizeof features);
        if (features != 0 || text(u32(e + 4)) != name) continue;
        if (const std::string_view file = text(u32(e + 8)); !file.empty()) out.emplace_back(file);
    }
    return out;
}

}  // namespace ovb

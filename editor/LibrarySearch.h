// Where the editor finds its board library: the way the system's loader
// finds any shared library by name, with the program's own folder last.
//
// No Qt; nothing here loads a library: the search only names the file that
// the loader is to be given.
#pragma once

#include <string>
#include <vector>

namespace ovb {

// The folders and files looked at, in this order.
struct LibrarySearch {
    std::vector<std::string> libraryPath;    // LD_LIBRARY_PATH's folders
    std::string cacheFile;                   // the loader's cache of installed libraries
    std::vector<std::string> systemFolders;  // the loader's default folders
    std::string programFolder;               // where the build puts the simulated library
};

// This process's search: the library path and the default folders as the
// loader itself reports them, its cache file, and the running program's
// folder. The program's own run path, if it had one, is left out.
LibrarySearch LoaderLibrarySearch();

// The file to load for a library name (a name without '/').
struct LibraryChoice {
    enum class From {
        Loaded,         // a library of that name is in the process already
        LibraryPath,
        Cache,
        SystemFolder,
        ProgramFolder,  // nothing of that name exists anywhere before it
    };
    From from = From::ProgramFolder;
    std::string path;
    // Set when the file is one the loader must not be given (a FIFO would
    // block it for good): why, for the user.
    std::string refused;
};

// The first file of that name in the search's order that the loader would
// stop at (load, or fail on). As the loader does, a file it would pass over
// (one for another machine or word size, or one it may not open) does not
// end the search; when nothing else turns up, that file is the choice, so
// that loading it gives the loader's report. Only when no file of that name
// exists at all is the program's folder the choice.
LibraryChoice ChooseLibrary(const std::string& name, const LibrarySearch& search);

// The files the loader's cache lists under this name for every processor
// (the plain entries; variants for particular processor features are left
// out), in the cache's order. Empty when the cache cannot be read or is not
// in the format of current loaders.
std::vector<std::string> CachedLibraries(const std::string& cacheFile, const std::string& name);

// A library-path value split as the loader splits it: ':' and ';' separate
// folders, an empty folder is the current one, trailing slashes go, and a
// folder named twice is kept at its first place.
std::vector<std::string> SplitLibraryPath(const char* value);

}  // namespace ovb

// Asks the system's loader for a library by name, as a program with no run
// path of its own: prints the file it loaded, or its report (status 1).
#include <dlfcn.h>
#include <link.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::puts(dlerror());
        return 1;
    }
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 && map) std::puts(map->l_name);
    return 0;
}

#include "app/window/KeepLibrariesLoaded.h"

#include <dlfcn.h>
#include <link.h>

namespace WeldRun {

void KeepLoadedLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            if (info->dlpi_name && info->dlpi_name[0] == '/') {
                // Opening an already loaded library with RTLD_NOLOAD adds the flag and a reference.
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

} // namespace WeldRun

// Read by LeakSanitizer in the sanitizer build (unused otherwise). libdbus, which SDL loads,
// loses a read buffer when it starts a session bus on a desktop that has none.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

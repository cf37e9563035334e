/*
 * Leaves flushing to a hook in the page's JavaScript; without it Flush does nothing.
 */
#include "app/web/WebStorage.h"

#include <emscripten/emscripten.h>

namespace WeldRun::WebStorage {

void Flush() {
    EM_ASM({
        if (Module.weldrunFlushStorage) Module.weldrunFlushStorage();
    });
}

} // namespace WeldRun::WebStorage

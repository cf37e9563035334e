/*
 * Hands both storage requests to functions the page may have set on Module; where one is absent,
 * the call does nothing.
 */
#include "app/web/WebStorage.h"

#include <emscripten/emscripten.h>

namespace WeldRun::WebStorage {

void Flush() {
    EM_ASM({
        if (Module.weldrunFlushStorage) Module.weldrunFlushStorage();
    });
}

void Keep(const std::filesystem::path& file) {
    EM_ASM(
        {
            if (Module.weldrunKeepFile) Module.weldrunKeepFile(UTF8ToString($0));
        },
        file.c_str());
}

} // namespace WeldRun::WebStorage

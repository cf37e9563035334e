// The browser build's FontLookup: the fonts are packed with the build under WELDRUN_FONT_DIR
// (/fonts, see cmake/Web.cmake); there is no fontconfig to ask.
#include "app/window/FontLookup.h"

namespace WeldRun {

FontLookup::FontLookup() { mConfig = nullptr; } // no fontconfig here
FontLookup::~FontLookup() = default;

std::filesystem::path FontLookup::Find(const char*, const char* fallbackFile) const {
    return std::filesystem::path(WELDRUN_FONT_DIR) / fallbackFile;
}

} // namespace WeldRun

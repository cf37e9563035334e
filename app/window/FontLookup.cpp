/*
 * Asks fontconfig for the closest font and falls back to a path under WELDRUN_FONT_DIR when a step
 * fails or the file type does not suit. The configuration loaded by the constructor serves every
 * Find and is freed with the object.
 */
#include "app/window/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace WeldRun {
namespace {

// Lowercases first, so a .TTF file passes; a .ttc collection does not.
bool IsReadableFontFile(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ttf" || extension == ".otf";
}

} // namespace

FontLookup::FontLookup() : mConfig(FcInitLoadConfigAndFonts()) {}

FontLookup::~FontLookup() {
    if (mConfig) FcConfigDestroy(mConfig);
}

std::filesystem::path FontLookup::Find(const char* pattern, const char* fallbackFile) const {
    std::filesystem::path fallback = std::filesystem::path(WELDRUN_FONT_DIR) / fallbackFile;
    if (!mConfig) return fallback;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!wanted) return fallback;
    // Both substitutions must come before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(mConfig, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(mConfig, wanted, &result);
    std::filesystem::path found;
    // Points into match, so the path is copied out before match is destroyed.
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        found = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(wanted);
    return !found.empty() && IsReadableFontFile(found) ? found : fallback;
}

} // namespace WeldRun

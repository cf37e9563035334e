#pragma once
#include <filesystem>

struct _FcConfig;

namespace WeldRun {

// Finds the UI's font files through fontconfig, the way the desktop finds them, with the DejaVu
// folder of Debian's fonts-dejavu-core as the fallback. Lives only while the fonts are loaded.
class FontLookup {
public:
    FontLookup();
    ~FontLookup();
    FontLookup(const FontLookup&) = delete;
    FontLookup& operator=(const FontLookup&) = delete;

    // The file fontconfig matches for `pattern` ("DejaVu Sans:style=Bold") when it is a TrueType
    // or OpenType file Dear ImGui can read; else `fallbackFile` in the DejaVu folder.
    std::filesystem::path Find(const char* pattern, const char* fallbackFile) const;

private:
    _FcConfig* mConfig = nullptr;
};

} // namespace WeldRun

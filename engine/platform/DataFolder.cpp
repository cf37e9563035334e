#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <system_error>

namespace Engine::DataFolder {

std::filesystem::path Default() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "weldrun";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "weldrun";
    return std::filesystem::current_path() / "weldrun-data";
}

bool Ensure(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("cannot create the data folder '{}': {}", folder.string(), error.message());
        return false;
    }
    return true;
}

} // namespace Engine::DataFolder

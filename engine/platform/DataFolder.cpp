/*
 * Picks a per-user data folder from the environment and creates it on demand. Default only builds
 * a path; Ensure makes the missing folders and logs a failure.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <system_error>

namespace Engine::DataFolder {

std::filesystem::path Default(std::string_view name) {
    // A variable set to an empty text counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / name;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / name;
    return std::filesystem::current_path() / (std::string(name) + "-data");
}

bool Ensure(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    // A code left over from the lookup would otherwise read as a failure below.
    error.clear();
    // Each missing folder on the way is made 0700 (mkdir applies the umask, which only removes bits).
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        std::error_code missing;
        if (made.empty() || std::filesystem::is_directory(made, missing)) continue;
        // EEXIST passes, as another process may have made the folder since the check; if a plain
        // file stands there, the next mkdir or the last check reports it.
        if (::mkdir(made.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            error = std::error_code(errno, std::generic_category());
            break;
        }
    }
    std::error_code checked;
    if (!error && !std::filesystem::is_directory(folder, checked)) error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
        Log::Error("cannot create the data folder '{}': {}", folder.string(), error.message());
        return false;
    }
    return true;
}

} // namespace Engine::DataFolder

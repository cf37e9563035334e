#pragma once
#include <filesystem>
#include <string_view>

namespace Engine::DataFolder {

// $XDG_DATA_HOME/<name>, else ~/.local/share/<name>, else <name>-data in the working folder. The
// game gives its folder's name at start-up; a runner's override (--data-dir) replaces the whole path.
std::filesystem::path Default(std::string_view name);

// Creates the folder if needed, each new folder 0700 (only the player may enter it). Returns false (and logs an error naming it) when it cannot.
bool Ensure(const std::filesystem::path& folder);

} // namespace Engine::DataFolder

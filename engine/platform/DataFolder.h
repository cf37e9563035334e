#pragma once
#include <filesystem>

namespace Engine::DataFolder {

// $XDG_DATA_HOME/weldrun, or ~/.local/share/weldrun; the command line's --data-dir overrides it.
std::filesystem::path Default();

// Creates the folder if needed, each new folder 0700 (only the player may enter it). Returns false (and logs an error naming it) when it cannot.
bool Ensure(const std::filesystem::path& folder);

} // namespace Engine::DataFolder

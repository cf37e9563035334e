#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Files of the data folder that only the player can read and write: created 0600 (folders
// 0700) whatever the umask, since saves and logs are nobody else's business.
namespace Engine::PrivateFile {

// The time now in UTC, as it goes into file names: "20261225T201510Z".
std::string UtcStamp();

// open(2) of a file created with mode 0600 (flags gain O_CREAT and O_CLOEXEC). -1 on failure.
int Open(const std::filesystem::path& file, int flags);

// Writes all of text to the descriptor (retrying short writes). False with the failure named.
bool WriteAll(int descriptor, std::string_view text, std::string& failure);

// Keeps text aside in `folder` as "<stem>.damaged-<UTC time>-<n><extension>", n counting from 1
// to the first free name: written to a temporary file, synced, then linked to its name, so the
// copy is whole or absent and never replaces an earlier one. Returns the copy's path, or an
// empty path with the failure named.
std::filesystem::path KeepDamagedCopy(const std::filesystem::path& folder, std::string_view stem,
                                      std::string_view extension, std::string_view text, std::string& failure);

} // namespace Engine::PrivateFile

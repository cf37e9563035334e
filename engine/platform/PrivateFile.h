#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Files of the data folder that only the player can read and write: created 0600 (folders
// 0700) whatever the umask, since saves and logs are nobody else's business.
namespace Engine::PrivateFile {

// The time now in UTC, as it goes into file names: "20261225T201510Z".
std::string UtcStamp();

// open(2) of a file created with mode 0600 (flags gain O_CREAT, O_CLOEXEC and O_NOFOLLOW: a
// symbolic link in the data folder is never followed out of it, nor its target's mode changed).
// -1 on failure, with errno set (ELOOP for a symbolic link).
int Open(const std::filesystem::path& file, int flags);

// The failure of the last Open (or Read) of `file`, from errno, as an error line's words: "cannot
// open '<file>': <reason>", or that it is a symbolic link, left alone.
std::string OpenFailure(const std::filesystem::path& file);

enum class ReadResult { Read, Missing, SymbolicLink, TooLarge, Failed };

// Reads a file of the data folder whole, without following a symbolic link and without reading
// a file larger than maxBytes (its size is looked at first, so an oversized file costs nothing).
// Anything but Read sets `failure` to a text naming the file.
[[nodiscard]] ReadResult Read(const std::filesystem::path& file, size_t maxBytes, std::string& out, std::string& failure);
// Appends what is left of an open descriptor to `text`, up to maxBytes in all (`file` names it in
// a failure). Read, TooLarge or Failed.
[[nodiscard]] ReadResult ReadDescriptor(int descriptor, const std::filesystem::path& file, size_t maxBytes, std::string& text,
                          std::string& failure);

// A name of its own for a temporary file beside `prefix`: "<prefix>.<pid>-<n>.tmp", n counting up
// in this process, so no two writers (nor two writes of one) share a temporary file.
std::filesystem::path UniqueTemporaryName(const std::filesystem::path& prefix);

// Writes all of text to the descriptor (retrying short writes). False with the failure named.
bool WriteAll(int descriptor, std::string_view text, std::string& failure);

// Keeps text aside in `folder` as "<stem>.damaged-<UTC time>-<n><extension>", n counting from 1
// to the first free name: written to a temporary file, synced, then linked to its name, so the
// copy is whole or absent and never replaces an earlier one. Returns the copy's path, or an
// empty path with the failure named.
std::filesystem::path KeepDamagedCopy(const std::filesystem::path& folder, std::string_view stem,
                                      std::string_view extension, std::string_view text, std::string& failure);

// Moves `file` aside under the same kind of name as KeepDamagedCopy, without copying it (a large
// file costs nothing): linked to the first free name, then unlinked. A symbolic link is never
// moved. Returns the new path, or an empty path with the failure named.
std::filesystem::path MoveDamagedAside(const std::filesystem::path& file, std::string& failure);

} // namespace Engine::PrivateFile

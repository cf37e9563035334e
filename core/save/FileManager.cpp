/*
 * Reads and writes whole files by name under one data folder shared by the process. Paths are
 * built from that folder at each call, so SetFolder has to run before the first read or write, or
 * the default folder is used. A file that cannot be opened is logged and returned as false.
 */
#include "core/save/FileManager.h"

#include "core/save/GeneralGameSettings.h"
#include "engine/core/ErrorText.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PrivateFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

// Built on first use, with the default even when SetFolder is the first caller, whose folder then
// replaces it.
std::filesystem::path& FolderStorage() {
    static std::filesystem::path folder = Engine::DataFolder::Default(Zalt::Core::GeneralGameSettings::DataFolderName);
    return folder;
}

} // namespace

void FileManager::SetFolder(std::filesystem::path folder) { FolderStorage() = std::move(folder); }

const std::filesystem::path& FileManager::Folder() { return FolderStorage(); }

bool FileManager::WriteToFile(const std::string& a_FileName, const std::string& a_FileContents) {
    const std::filesystem::path path = Folder() / a_FileName;
    Engine::DataFolder::Ensure(Folder());
    const int descriptor = Engine::PrivateFile::Open(path, O_WRONLY | O_TRUNC);
    std::string failure = descriptor < 0 ? Engine::ErrorText(errno) : "";
    if (descriptor >= 0) {
        Engine::PrivateFile::WriteAll(descriptor, a_FileContents, failure);
        // Some file systems report a failed write only at close, so its result counts too; an
        // earlier error is kept as the cause.
        if (::close(descriptor) != 0 && failure.empty()) failure = Engine::ErrorText(errno);
    }
    if (!failure.empty()) {
        Engine::Log::Error("Failed to write to {} with exception {}", path.string(), failure);
        return false;
    }
    return true;
}

bool FileManager::LoadFromFile(const std::string& a_FileName, std::string& result) {
    const std::filesystem::path path = Folder() / a_FileName;
    result.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Log::Error("Failed to read from {} with exception {}", path.string(), "the file could not be opened");
        return false;
    }
    std::stringstream text;
    // An empty file sets text's fail bit here, but str() still gives an empty string and the load
    // succeeds.
    text << in.rdbuf();
    result = text.str();
    return true;
}

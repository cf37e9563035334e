#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// One game per data folder: an advisory lock (flock) on a lock file in the folder, held while the
// object lives, so two games never write the same save, log or reports at once. The lock goes with
// the process, so a killed game never leaves the folder locked; the file itself stays (empty).
class DataFolderLock {
public:
    static constexpr const char* cFileName = "data.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder's lock without waiting (creating the folder and the file when missing).
    // False with `error` set when another process holds it, or the file cannot be opened (a
    // symbolic link in its place is one such failure: it is left alone).
    bool Acquire(const std::filesystem::path& folder, std::string& error);
    bool Held() const { return mDescriptor >= 0; }

private:
    int mDescriptor = -1;
};

// Removes the temporary files ("*.tmp") that a game killed in the middle of writing left in the
// folder (its top level only; symbolic links and folders are left alone). Call with the folder's
// lock held, so no live game's file is taken. Returns how many were removed.
int RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder);

} // namespace Engine

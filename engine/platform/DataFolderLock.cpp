/*
 * Holds a data folder for one process through a lock on a file inside it, and deletes leftover
 * temporary files. The open descriptor is the lock, so Acquire keeps it until the destructor
 * closes it. The cleanup does not check the lock itself; the caller must hold it first.
 */
#include "engine/platform/DataFolderLock.h"

#include "engine/core/ErrorText.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PrivateFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

namespace Engine {

DataFolderLock::~DataFolderLock() {
    if (mDescriptor >= 0) ::close(mDescriptor); // closing the last descriptor releases the lock
}

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    if (Held()) return true;
    if (!DataFolder::Ensure(folder)) {
        error = "the data folder '" + folder.string() + "' cannot be created";
        return false;
    }
    const std::filesystem::path file = folder / cFileName;
    const int descriptor = PrivateFile::Open(file, O_RDWR);
    if (descriptor < 0) {
        error = PrivateFile::OpenFailure(file);
        return false;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may change errno.
        const int failure = errno;
        ::close(descriptor);
        error = failure == EWOULDBLOCK
                    ? "the data folder '" + folder.string() + "' is in use by another game that is running"
                    : "cannot lock '" + file.string() + "': " + ErrorText(failure);
        return false;
    }
    // Stored only once the lock is taken, so Held() is never true for a file that is merely open.
    mDescriptor = descriptor;
    return true;
}

int RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return 0;
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::filesystem::path& path = entry.path();
        std::error_code status;
        // is_regular_file follows links, so a link to a regular file passes it and needs the
        // separate is_symlink test.
        if (path.extension() != ".tmp" || !entry.is_regular_file(status) || entry.is_symlink(status)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

} // namespace Engine

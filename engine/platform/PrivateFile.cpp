/*
 * Creates files for their owner alone, writes whole texts to them and keeps damaged texts aside.
 * KeepDamagedCopy ties the helpers together: Open makes a temporary file, WriteAll fills it, and
 * after a sync it gets the first free numbered name.
 */
#include "engine/platform/PrivateFile.h"

#include "engine/platform/DataFolder.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::PrivateFile {
namespace {


// Reads errno, so it must run before a clean-up call such as unlink can overwrite it.
std::string Failure(const char* what, const std::filesystem::path& file) {
    return std::string(what) + " '" + file.string() + "': " + std::strerror(errno);
}

} // namespace

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The stamp takes 16 characters and a terminator, so 32 bytes leave room.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

int Open(const std::filesystem::path& file, int flags) {
    const int descriptor = ::open(file.c_str(), flags | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // A file that already existed keeps its owner's bits but loses anyone else's.
    if (descriptor >= 0) ::fchmod(descriptor, S_IRUSR | S_IWUSR);
    return descriptor;
}

bool WriteAll(int descriptor, std::string_view text, std::string& failure) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(descriptor, text.data() + done, text.size() - done);
        if (count < 0) {
            if (errno == EINTR) continue;
            failure = std::strerror(errno);
            return false;
        }
        // Without this a write that makes no progress would loop forever.
        if (count == 0) {
            failure = "nothing written";
            return false;
        }
        done += static_cast<size_t>(count);
    }
    return true;
}

std::filesystem::path KeepDamagedCopy(const std::filesystem::path& folder, std::string_view stem,
                                      std::string_view extension, std::string_view text, std::string& failure) {
    if (!DataFolder::Ensure(folder)) {
        failure = "the folder '" + folder.string() + "' cannot be created";
        return {};
    }
    // The stamp is taken once, so the temporary name and every numbered try share it: stem "save"
    // and extension ".json" give "save.damaged-20261225T201510Z-1.json", then "-2.json".
    const std::string base = std::string(stem) + ".damaged-" + UtcStamp() + "-";
    const std::filesystem::path temp = folder / (base + std::to_string(::getpid()) + ".tmp");
    // O_EXCL makes this fail when the temporary name already exists, rather than truncate that
    // file.
    const int descriptor = Open(temp, O_WRONLY | O_TRUNC | O_EXCL);
    if (descriptor < 0) {
        failure = Failure("cannot create", temp);
        return {};
    }
    std::string written;
    const bool ok = WriteAll(descriptor, text, written) && ::fsync(descriptor) == 0;
    // An empty text here means WriteAll succeeded and fsync failed; errno is read before close can
    // change it.
    if (!ok && written.empty()) written = std::strerror(errno);
    ::close(descriptor);
    if (!ok) {
        ::unlink(temp.c_str());
        failure = "cannot write '" + temp.string() + "': " + written;
        return {};
    }
    // link(2) never replaces a name that exists: the first free number wins, also against another
    // process keeping a copy in the same second.
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path copy = folder / (base + std::to_string(n) + std::string(extension));
        // Both names now refer to the same synced file, so removing the temporary one leaves the
        // copy intact.
        if (::link(temp.c_str(), copy.c_str()) == 0) {
            ::unlink(temp.c_str());
            return copy;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: a rename after a check (not proof against a race).
        std::error_code error;
        // A taken name moves on to the next number, because rename would replace the file there.
        if (std::filesystem::exists(copy, error)) continue;
        if (std::rename(temp.c_str(), copy.c_str()) == 0) return copy;
        failure = Failure("cannot name", copy);
        ::unlink(temp.c_str());
        return {};
    }
    ::unlink(temp.c_str());
    failure = "no free name for a copy in '" + folder.string() + "'";
    return {};
}

} // namespace Engine::PrivateFile

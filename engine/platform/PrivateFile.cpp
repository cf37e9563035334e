/*
 * Opens, reads and writes files that only their owner may access, and keeps damaged ones under
 * fresh time-stamped names. Read opens and checks a file, then leaves the bounded loop to
 * ReadDescriptor. KeepDamagedCopy saves text from memory while MoveDamagedAside renames a file on
 * disk, and both get their final name from LinkToFreeName. Problems come back as a result code, a
 * false or an empty path, with the reason in a text. Those reasons are mostly built from errno, so
 * they have to be formed before another system call overwrites it.
 */
#include "engine/platform/PrivateFile.h"

#include "engine/core/ErrorText.h"
#include "engine/platform/DataFolder.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::PrivateFile {
namespace {


std::string Failure(const char* what, const std::filesystem::path& file) {
    return std::string(what) + " '" + file.string() + "': " + ErrorText(errno);
}

// Gives `file` the first free name "<folder>/<base><n><extension>", n counting from 1. link(2)
// never replaces a name that exists, so the first free number wins, also against another process
// naming a copy in the same second. `file` keeps its own name too (but see below).
std::filesystem::path LinkToFreeName(const std::filesystem::path& file, const std::filesystem::path& folder,
                                     const std::string& base, std::string_view extension, std::string& failure) {
    // Numbers run from 1 to 9999, so a folder where every name is taken ends in a failure instead
    // of an endless search.
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path name = folder / (base + std::to_string(n) + std::string(extension));
        // On success both names refer to the same data, and the caller unlinks the old one.
        if (::link(file.c_str(), name.c_str()) == 0) return name;
        if (errno == EEXIST) continue;
        // A file system without hard links: renamed after a check (not proof against a race), so
        // `file` loses its own name.
        std::error_code error;
        // exists() follows links and reports a dangling one as absent, so is_symlink is asked too;
        // otherwise the rename below would replace that link.
        if (std::filesystem::exists(name, error) || std::filesystem::is_symlink(name, error)) continue;
        if (std::rename(file.c_str(), name.c_str()) == 0) return name;
        failure = Failure("cannot name", name);
        return {};
    }
    failure = "no free name for a copy in '" + folder.string() + "'";
    return {};
}

} // namespace

// The stamp has no colons or spaces, so it fits in a file name, and it sorts by time as plain
// text. It resolves to one second: two calls within the same second return the same text, so
// callers add a number. Its 16 characters (8 for the date, T, 6 for the time, Z) fit the buffer
// with the terminating zero.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

int Open(const std::filesystem::path& file, int flags) {
    // O_CREAT is always added, so a missing file is created unless the caller's flags prevent it;
    // O_EXCL makes an existing one an error. O_NOFOLLOW fails with ELOOP when the last part of the
    // path is a symbolic link. The mode given here applies only to a file being created, hence the
    // fchmod.
    const int descriptor = ::open(file.c_str(), flags | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    // A file that already existed keeps its owner's bits but loses anyone else's.
    if (descriptor >= 0) ::fchmod(descriptor, S_IRUSR | S_IWUSR);
    return descriptor;
}

// The process id keeps two processes apart and the atomic counter keeps threads and repeated calls
// apart. With prefix "a.json" in process 41, the first call gives "a.json.41-1.tmp". The name
// stays in the prefix's folder, so a later rename or link does not cross file systems.
std::filesystem::path UniqueTemporaryName(const std::filesystem::path& prefix) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path name = prefix;
    name += fmt::format(".{}-{}.tmp", ::getpid(), counter.fetch_add(1) + 1);
    return name;
}

// Call directly after the failed open, since the message depends on the errno it left.
std::string OpenFailure(const std::filesystem::path& file) {
    if (errno == ELOOP) return fmt::format("'{}' is a symbolic link; it is not followed and is left alone", file.string());
    return Failure("cannot open", file);
}

// Appends to text, and whatever text already holds counts towards maxBytes. With a limit of 20000,
// reads of 16384 and 3616 bytes are accepted, and one more byte gives TooLarge. After a failure
// text may hold the part read so far. The descriptor stays open for the caller to close.
ReadResult ReadDescriptor(int descriptor, const std::filesystem::path& file, size_t maxBytes, std::string& text,
                          std::string& failure) {
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0) return ReadResult::Read;
        if (count < 0) {
            if (errno == EINTR) continue;
            failure = Failure("cannot read", file);
            return ReadResult::Failed;
        }
        // A file that grows while it is read is cut at the limit, not read without end.
        if (text.size() + static_cast<size_t>(count) > maxBytes) {
            failure = fmt::format("'{}' grew over the limit of {} bytes while it was read", file.string(), maxBytes);
            return ReadResult::TooLarge;
        }
        text.append(buffer, static_cast<size_t>(count));
    }
}

ReadResult Read(const std::filesystem::path& file, size_t maxBytes, std::string& out, std::string& failure) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        // Saved first because building the message may change errno, and the result below is
        // chosen from it.
        const int error = errno;
        failure = OpenFailure(file);
        // A folder on the way that is missing or a plain file: the file is not there either.
        if (error == ENOENT || error == ENOTDIR) return ReadResult::Missing;
        return error == ELOOP ? ReadResult::SymbolicLink : ReadResult::Failed;
    }
    struct stat info{};
    // Asking the descriptor, not the path, describes the very file that was opened even if the
    // name is replaced meanwhile. A folder can be opened for reading, so it is turned away here.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        failure = fmt::format("'{}' is not a plain file", file.string());
        ::close(descriptor);
        return ReadResult::Failed;
    }
    // Checked before the reserve, so an oversized file costs no memory. A file of exactly maxBytes
    // passes.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        failure = fmt::format("'{}' is {} bytes, over the limit of {} bytes", file.string(), info.st_size, maxBytes);
        ::close(descriptor);
        return ReadResult::TooLarge;
    }
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    const ReadResult result = ReadDescriptor(descriptor, file, maxBytes, text, failure);
    ::close(descriptor);
    if (result != ReadResult::Read) return result;
    // Assigned only after a complete read, so on any other result the caller's text is unchanged.
    out = std::move(text);
    return ReadResult::Read;
}

// write may take only part of the text, so each round continues from done. Empty text succeeds
// without a write.
bool WriteAll(int descriptor, std::string_view text, std::string& failure) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(descriptor, text.data() + done, text.size() - done);
        if (count < 0) {
            if (errno == EINTR) continue;
            failure = ErrorText(errno);
            return false;
        }
        // Without this, a write that makes no progress would repeat forever.
        if (count == 0) {
            failure = "nothing written";
            return false;
        }
        done += static_cast<size_t>(count);
    }
    return true;
}

// The text goes to a temporary name first and gets its final name only once it is written and
// synced, so a half-written copy never appears under a ".damaged-" name ending in extension.
std::filesystem::path KeepDamagedCopy(const std::filesystem::path& folder, std::string_view stem,
                                      std::string_view extension, std::string_view text, std::string& failure) {
    if (!DataFolder::Ensure(folder)) {
        failure = "the folder '" + folder.string() + "' cannot be created";
        return {};
    }
    const std::string base = std::string(stem) + ".damaged-" + UtcStamp() + "-";
    const std::filesystem::path temp = UniqueTemporaryName(folder / (base + "copy"));
    const int descriptor = Open(temp, O_WRONLY | O_TRUNC | O_EXCL);
    if (descriptor < 0) {
        failure = Failure("cannot create", temp);
        return {};
    }
    std::string written;
    const bool ok = WriteAll(descriptor, text, written) && ::fsync(descriptor) == 0;
    // WriteAll leaves its own reason in written; if that is empty, fsync failed, and errno must be
    // read before close can change it.
    if (!ok && written.empty()) written = ErrorText(errno);
    ::close(descriptor);
    if (!ok) {
        ::unlink(temp.c_str());
        failure = "cannot write '" + temp.string() + "': " + written;
        return {};
    }
    // After a hard link the temporary name is surplus and is removed below; after the rename
    // fallback it is already gone, and that unlink does nothing.
    std::filesystem::path copy = LinkToFreeName(temp, folder, base, extension, failure);
    ::unlink(temp.c_str());
    return copy;
}

std::filesystem::path MoveDamagedAside(const std::filesystem::path& file, std::string& failure) {
    struct stat info{};
    // lstat describes a symbolic link itself, where stat would describe its target and the test
    // below could never match.
    if (::lstat(file.c_str(), &info) != 0) {
        failure = Failure("cannot move aside", file);
        return {};
    }
    if (S_ISLNK(info.st_mode)) {
        failure = fmt::format("'{}' is a symbolic link; it is not moved", file.string());
        return {};
    }
    // A bare name such as "save.json" has no parent path, so the current folder is named
    // explicitly.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::string base = file.stem().string() + ".damaged-" + UtcStamp() + "-";
    std::filesystem::path moved = LinkToFreeName(file, folder, base, file.extension().string(), failure);
    // ENOENT is accepted because the rename fallback in LinkToFreeName has already taken the old
    // name away.
    if (!moved.empty() && ::unlink(file.c_str()) != 0 && errno != ENOENT) {
        // Linked but not unlinked: two names of one file; the damaged one stays, the copy is named.
        failure = Failure("cannot remove", file);
        ::unlink(moved.c_str());
        return {};
    }
    return moved;
}

} // namespace Engine::PrivateFile

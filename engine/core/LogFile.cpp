#include "engine/core/LogFile.h"

#include "engine/core/ErrorText.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <condition_variable>
#include <mutex>
#include <system_error>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace Engine::Log {
namespace {

constexpr size_t cBufferBytes = size_t{64} * 1024;

// Lines may come from a worker thread too; the mutex keeps lines whole and CloseFile safe.
std::mutex gMutex;
std::FILE* gFile = nullptr;
size_t gWritten = 0;
bool gUnflushed = false; // lines in the buffer that are not in the file yet

// Buffered lines reach the file within a second, written by a thread of its own, so a kill loses
// at most the last second and the main thread never waits on the file for it.
constexpr auto cFlushInterval = std::chrono::milliseconds(500);
#ifndef __EMSCRIPTEN__
std::condition_variable gFlusherWake;
bool gFlusherStopping = false;
void StopFlusher();
// Joined at exit too, should a run end without CloseFile.
struct FlusherThread {
    std::thread thread;
    ~FlusherThread() { StopFlusher(); }
} gFlusher;

void RunFlusher() {
    std::unique_lock lock(gMutex);
    while (!gFlusherStopping) {
        gFlusherWake.wait_for(lock, cFlushInterval);
        if (gFile && gUnflushed) {
            std::fflush(gFile);
            gUnflushed = false;
        }
    }
}

void StartFlusher() {
    if (gFlusher.thread.joinable()) return;
    gFlusherStopping = false;
    gFlusher.thread = std::thread(&RunFlusher);
}

void StopFlusher() {
    {
        std::lock_guard lock(gMutex);
        gFlusherStopping = true;
    }
    gFlusherWake.notify_one();
    if (gFlusher.thread.joinable()) gFlusher.thread.join();
}
#else
void StartFlusher() {}
void StopFlusher() {}
#endif

const char* LevelName(Level level) {
    switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    }
    return "info";
}

} // namespace

bool OpenFile(const std::filesystem::path& file, std::string& error) {
    CloseFile();
    std::error_code ignored;
    if (std::filesystem::is_symlink(file, ignored)) {
        error = fmt::format("the log file '{}' is a symbolic link; it is not followed and is left alone (the log goes "
                            "to the console only)",
                            file.string());
        return false;
    }
    if (std::filesystem::exists(file, ignored)) {
        std::error_code failed;
        std::filesystem::rename(file, std::filesystem::path(file) += ".1", failed);
        if (failed) {
            error = fmt::format("cannot keep the last log '{}' as .1: {}", file.string(), failed.message());
            return false;
        }
    }
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        error = fmt::format("cannot create the log file '{}': {}", file.string(), ErrorText(errno));
        return false;
    }
    ::fchmod(descriptor, 0600); // O_CREAT's mode applies only to a file it creates
    std::FILE* opened = ::fdopen(descriptor, "w");
    if (!opened) {
        error = fmt::format("cannot write the log file '{}': {}", file.string(), ErrorText(errno));
        ::close(descriptor);
        return false;
    }
    std::setvbuf(opened, nullptr, _IOFBF, cBufferBytes);
    {
        std::lock_guard lock(gMutex);
        gFile = opened;
        gWritten = 0;
        gUnflushed = false;
    }
    StartFlusher();
    return true;
}

void CloseFile() {
    StopFlusher();
    std::lock_guard lock(gMutex);
    if (!gFile) return;
    std::fclose(gFile);
    gFile = nullptr;
}

void WriteToFile(Level level, std::string_view text) {
    std::lock_guard lock(gMutex);
    if (!gFile) return;
    if (gWritten >= cMaxFileBytes) return;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    ::localtime_r(&seconds, &local);
    const std::string_view name = LevelName(level);
    fmt::print(gFile, "{:%Y-%m-%d %H:%M:%S}.{:03} [{}] {}\n", local, millis, name, text);
    gWritten += 24 + name.size() + 4 + text.size();
    if (gWritten >= cMaxFileBytes)
        fmt::print(gFile, "[warning] the log file is full ({} MiB); later lines go to the console only\n",
                   cMaxFileBytes >> 20);
    // A warning or an error may be the last line before a crash: it goes to the file at once.
    const bool urgent = level == Level::Warning || level == Level::Error || gWritten >= cMaxFileBytes;
#ifdef __EMSCRIPTEN__
    const bool flushNow = true; // no flusher thread
#else
    const bool flushNow = urgent;
#endif
    if (flushNow) std::fflush(gFile);
    gUnflushed = !flushNow;
}

} // namespace Engine::Log

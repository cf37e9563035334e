#pragma once
#include "engine/core/Log.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// The log file: every log line also goes to one file (besides standard error), with its time.
namespace Engine::Log {

// A run that logs more than this stops writing to the file (with a last line saying so); the
// console still gets every line.
inline constexpr size_t cMaxFileBytes = size_t(16) << 20;

// Starts writing to `file`, created readable by its owner only (0600). A file already there is
// kept as `file` + ".1", replacing the one before. Writes are buffered, so a line costs no disk
// wait; warning and error lines and CloseFile flush, and a thread of the log's own writes the
// buffer out twice a second, so a kill loses at most the last half second of lines. Returns false
// with `error` set when the file cannot be created, or is a symbolic link (left alone); the log
// then goes to the console only.
[[nodiscard]] bool OpenFile(const std::filesystem::path& file, std::string& error);

// Flushes and closes the log file, if one is open.
void CloseFile();

// The log's own hook: appends one line to the open file, if any.
void WriteToFile(Level level, std::string_view text);

} // namespace Engine::Log

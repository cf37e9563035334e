#pragma once
#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

// The engine log: information and error lines (and warnings, for the engine's own growth notices).
// Debug lines are traces for a developer following a run: the console (and the log file) show
// them only when verbose (--verbose). Lines go to standard error through spdlog and to the log file
// when one is open (LogFile.h); tests capture them with Log::Capture, which sees every level.
namespace Engine::Log {

enum class Level { Debug, Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

void Write(Level level, std::string_view text);
// Whether a debug line would reach anyone (verbose on, or a capture open).
bool DebugWanted();

// Formats a line on the stack (no heap for lines up to 500 bytes) and hands it to Write. One
// function for every argument list, in Log.cpp: a call site only packs its arguments, so the
// formatting code is compiled once and this header needs only fmt's core.
void FormatArgs(Level level, fmt::string_view format, fmt::format_args args);

// The format string is still checked against the arguments where the line is written.
template <class... Args> void Format(Level level, fmt::format_string<Args...> format, Args&&... args) {
    FormatArgs(level, format, fmt::make_format_args(args...));
}

// Debug lines nobody sees are not formatted.
template <class... Args> void Debug(fmt::format_string<Args...> format, Args&&... args) {
    if (DebugWanted()) Format(Level::Debug, format, std::forward<Args>(args)...);
}
template <class... Args> void Info(fmt::format_string<Args...> format, Args&&... args) {
    Format(Level::Info, format, std::forward<Args>(args)...);
}
template <class... Args> void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Format(Level::Warning, format, std::forward<Args>(args)...);
}
template <class... Args> void Error(fmt::format_string<Args...> format, Args&&... args) {
    Format(Level::Error, format, std::forward<Args>(args)...);
}

// Silences the console output (lines still reach captures). Headless test runs use it.
void SetConsoleEnabled(bool enabled);
// Shows debug lines on the console too (off by default).
void SetVerbose(bool verbose);

// Collects every line written while it lives. Captures nest; each sees every line.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& Lines() const { return mLines; }
    bool Contains(std::string_view fragment, Level level) const;
    bool ContainsAny(std::string_view fragment) const;
    size_t Count(Level level) const;
    void Clear() { mLines.clear(); }

private:
    friend void Write(Level, std::string_view);
    std::vector<Line> mLines;
};

} // namespace Engine::Log

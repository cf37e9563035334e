#pragma once
#include <fmt/format.h>

#include <functional>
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

template <class... Args> void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args> void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args> void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args> void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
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

/*
 * Sends each finished log line to the console, the log file and the open captures, and hosts the
 * replaceable assert handler. Formatted calls reach Write through FormatArgs, and each destination
 * is filtered there on its own. The default assert handler logs through the same path before it
 * aborts.
 */
#include "engine/core/Log.h"

#include "engine/core/Assert.h"
#include "engine/core/LogFile.h"

#include <fmt/format.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace Engine::Log {
namespace {

// Built on first use, so a Capture created during static initialisation in another file still
// finds a live list.
std::vector<Capture*>& Captures() {
    static std::vector<Capture*> captures;
    return captures;
}

bool gConsoleEnabled = true;
bool gVerbose = false;

spdlog::logger& Console() {
    // The static runs this once; spdlog throws when a second logger is registered under the same
    // name.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto created = spdlog::stderr_color_mt("console");
        created->set_pattern("[%l] %v");
        created->set_level(spdlog::level::debug); // SetVerbose decides whether debug lines show
        return created;
    }();
    return *logger;
}

} // namespace

void Write(Level level, std::string_view text) {
    if (gConsoleEnabled) {
        switch (level) {
        case Level::Debug:
            // The text goes in as an argument, so braces inside it are printed and not parsed as a
            // format.
            if (gVerbose) Console().debug("{}", text);
            break;
        case Level::Info: Console().info("{}", text); break;
        case Level::Warning: Console().warn("{}", text); break;
        case Level::Error: Console().error("{}", text); break;
        }
    }
    if (level != Level::Debug || gVerbose) WriteToFile(level, text);
    // Captures ignore both switches: a debug line with verbose off skips console and file but
    // still lands here.
    for (Capture* capture : Captures()) capture->mLines.push_back({level, std::string(text)});
}

void FormatArgs(Level level, fmt::string_view format, fmt::format_args args) {
    fmt::memory_buffer line;
    fmt::vformat_to(std::back_inserter(line), format, args);
    Write(level, std::string_view(line.data(), line.size()));
}

bool DebugWanted() { return gVerbose || !Captures().empty(); }

void SetConsoleEnabled(bool enabled) { gConsoleEnabled = enabled; }
void SetVerbose(bool verbose) { gVerbose = verbose; }

Capture::Capture() { Captures().push_back(this); }
// Erases by address, so captures may end in any order.
Capture::~Capture() { std::erase(Captures(), this); }

bool Capture::Contains(std::string_view fragment, Level level) const {
    return std::any_of(mLines.begin(), mLines.end(), [&](const Line& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

bool Capture::ContainsAny(std::string_view fragment) const {
    return std::any_of(mLines.begin(), mLines.end(),
                       [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
}

size_t Capture::Count(Level level) const {
    return static_cast<size_t>(
        std::count_if(mLines.begin(), mLines.end(), [&](const Line& line) { return line.level == level; }));
}

} // namespace Engine::Log

namespace Engine {
namespace {

void DefaultAssertHandler(const char* expression, const char* message, const char* file, int line) {
    // Error lines are flushed to the log file at once, which matters because abort does not run
    // destructors.
    Log::Error("assertion failed: {} ({}) at {}:{}", message, expression, file, line);
    std::abort();
}

AssertHandler gAssertHandler = &DefaultAssertHandler;

} // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler previous = gAssertHandler;
    // Null restores the default, so AssertFailed can call the pointer unchecked.
    gAssertHandler = handler ? handler : &DefaultAssertHandler;
    return previous;
}

// If a replacement handler returns, execution continues after the failed assert.
void AssertFailed(const char* expression, const char* message, const char* file, int line) {
    gAssertHandler(expression, message, file, line);
}

} // namespace Engine

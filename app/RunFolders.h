#pragma once
#include <filesystem>

namespace WeldRun {

// The log file of a run, in the data folder; the run before is kept as weldrun.log.1.
inline constexpr const char* cLogFileName = "weldrun.log";

// The content folder of this run: `commandLine` (--content-dir) when given, else the environment's
// WELDRUN_CONTENT_DIR, else ../share/weldrun beside the executable, else the source tree's
// content/ (see Engine::ContentFolder). Logs the folder chosen; when none holds the game's data,
// logs one error naming every place tried and returns an empty path.
std::filesystem::path FindContentFolder(const std::filesystem::path& commandLine);

// While it lives, the log also goes to cLogFileName in the data folder (created if needed). A log
// file that cannot be written is a warning: the run goes on, logging to the console.
class RunLogFile {
public:
    explicit RunLogFile(const std::filesystem::path& dataFolder);
    ~RunLogFile();
    RunLogFile(const RunLogFile&) = delete;
    RunLogFile& operator=(const RunLogFile&) = delete;
};

} // namespace WeldRun

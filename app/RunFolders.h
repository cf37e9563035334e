#pragma once
#include <filesystem>

namespace WeldRun {

// The content folder of this run: `commandLine` (--content-dir) when given, else the environment's
// variable the game's settings name (GeneralGameSettings::ContentVariable), else their installed
// folder beside the executable, else the source tree's content/ (see Engine::ContentFolder). Logs the folder chosen; when none holds the game's data,
// logs one error naming every place tried and returns an empty path.
std::filesystem::path FindContentFolder(const std::filesystem::path& commandLine);

// The data folder of a run: `commandLine` (--data-dir) when given, else the platform's place for the
// folder the game's settings name (GeneralGameSettings::DataFolderName).
std::filesystem::path DataFolderOf(const std::filesystem::path& commandLine);

// While it lives, the log also goes to the settings' LogFileName in the data folder (created if needed). A log
// file that cannot be written is a warning: the run goes on, logging to the console.
class RunLogFile {
public:
    explicit RunLogFile(const std::filesystem::path& dataFolder);
    ~RunLogFile();
    RunLogFile(const RunLogFile&) = delete;
    RunLogFile& operator=(const RunLogFile&) = delete;
};

} // namespace WeldRun

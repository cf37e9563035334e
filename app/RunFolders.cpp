/*
 * Settles where a run finds its content and keeps its data, and ties the log file to an object's
 * lifetime. The searching is left to the engine's folder helpers, which get the game's own names
 * and marker file from here. Without content the caller gets an empty path, while a log file that
 * fails to open does not stop the run.
 */
#include "app/RunFolders.h"

#include "core/save/GeneralGameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/LogFile.h"
#include "engine/platform/ContentFolder.h"
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <string>

namespace WeldRun {
namespace {

using Zalt::Core::GeneralGameSettings;

// A folder is the game's content when it holds the main scene (GameSetup's first asset).
constexpr const char* cContentMarker = "scenes/Main.json";

} // namespace

std::filesystem::path FindContentFolder(const std::filesystem::path& commandLine) {
    const Engine::ContentFolder::Places places{GeneralGameSettings::ContentVariable,
                                               GeneralGameSettings::InstalledContentFolder};
    // getenv gives null for an unset variable, which must not become a string or path, so an empty
    // text stands in for it.
    const char* environment = std::getenv(GeneralGameSettings::ContentVariable);
    const auto candidates = Engine::ContentFolder::StandardCandidates(commandLine, environment ? environment : "",
                                                                      Engine::ContentFolder::RunningExecutable(), places);
    std::string error;
    const auto found = Engine::ContentFolder::Find(candidates, cContentMarker, places, error);
    if (!found) {
        Engine::Log::Error("{}", error);
        return {};
    }
    Engine::Log::Info("content folder: {} ({})", found->folder.string(), found->origin);
    return found->folder;
}

std::filesystem::path DataFolderOf(const std::filesystem::path& commandLine) {
    return commandLine.empty() ? Engine::DataFolder::Default(GeneralGameSettings::DataFolderName) : commandLine;
}

RunLogFile::RunLogFile(const std::filesystem::path& dataFolder) {
    // When the folder cannot be provided no file is opened; the destructor still calls CloseFile.
    if (!Engine::DataFolder::Ensure(dataFolder)) return;
    std::string error;
    if (!Engine::Log::OpenFile(dataFolder / GeneralGameSettings::LogFileName, error)) Engine::Log::Warning("{}", error);
}

RunLogFile::~RunLogFile() { Engine::Log::CloseFile(); }

} // namespace WeldRun

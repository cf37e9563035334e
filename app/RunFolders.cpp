#include "app/RunFolders.h"

#include "engine/core/Log.h"
#include "engine/core/LogFile.h"
#include "engine/platform/ContentFolder.h"
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <string>

namespace WeldRun {
namespace {

// A folder is the game's content when it holds the main scene (GameSetup's first asset).
constexpr const char* cContentMarker = "scenes/Main.json";

} // namespace

std::filesystem::path FindContentFolder(const std::filesystem::path& commandLine) {
    const char* environment = std::getenv(Engine::ContentFolder::cEnvironmentVariable);
    const auto candidates = Engine::ContentFolder::StandardCandidates(commandLine, environment ? environment : "",
                                                                      Engine::ContentFolder::RunningExecutable());
    std::string error;
    const auto found = Engine::ContentFolder::Find(candidates, cContentMarker, error);
    if (!found) {
        Engine::Log::Error("{}", error);
        return {};
    }
    Engine::Log::Info("content folder: {} ({})", found->folder.string(), found->origin);
    return found->folder;
}

RunLogFile::RunLogFile(const std::filesystem::path& dataFolder) {
    if (!Engine::DataFolder::Ensure(dataFolder)) return;
    std::string error;
    if (!Engine::Log::OpenFile(dataFolder / cLogFileName, error)) Engine::Log::Warning("{}", error);
}

RunLogFile::~RunLogFile() { Engine::Log::CloseFile(); }

} // namespace WeldRun

#pragma once
#include "app/BuildStamp.h"
#include "app/RunOptions.h"

#include <string>

namespace WeldRun {

class InputScript;

// Makes a run start where a script says (before the world exists): its seed, and for a
// recording the remote configuration and the stored preferences the recorded session began
// from, each copy checked against its hash. The preferences go into the data folder: without
// --data-dir a new temporary folder (named in the log), so a replay never touches the player's
// progress; a --data-dir must hold no preferences, or the very same ones. Without --frames a
// recording runs to its last action (its closing quit). Returns false with an error naming the
// file. The temporary folder is marked in `options.temporaryDataDir`.
bool PrepareRunStart(const InputScript& script, RunOptions& options, std::string& error);

// Warns once when the recording names another version, revision or content than this build's.
void WarnOfAnotherBuild(const InputScript& script, const BuildStamp& here);

// Removes a replay's temporary data folder when it goes (unless the run keeps it).
class TemporaryDataFolder {
public:
    explicit TemporaryDataFolder(const RunOptions& options)
        : mFolder(options.temporaryDataDir && !options.keepReplayData ? options.dataDir : std::filesystem::path()) {}
    ~TemporaryDataFolder();
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

private:
    std::filesystem::path mFolder;
};

// The remote configuration file a run reads: --remote-config, else remote-config.json in the
// data folder.
std::filesystem::path RemoteConfigFile(const RunOptions& options, const std::filesystem::path& dataFolder);

} // namespace WeldRun

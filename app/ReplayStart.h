#pragma once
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
// file.
bool PrepareRunStart(const InputScript& script, RunOptions& options, std::string& error);

// The remote configuration file a run reads: --remote-config, else remote-config.json in the
// data folder.
std::filesystem::path RemoteConfigFile(const RunOptions& options, const std::filesystem::path& dataFolder);

} // namespace WeldRun

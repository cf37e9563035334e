/*
 * Prepares the run options so that a recorded script starts from the same seed, remote config and
 * preferences as when it was recorded. The recorded copies are checked against their hashes first,
 * then a data folder is chosen or created, and the preferences are put into it. A failure returns
 * false with a message for the user, and the run options may already be partly changed by then. A
 * separate check only logs build differences, and a small owner object deletes its folder when it
 * is destroyed.
 */
#include "app/ReplayStart.h"

#include "app/InputScript.h"
#include "app/StateDigest.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace WeldRun {
namespace {

// Reads in binary so the hash covers the exact bytes on disk. On a hash mismatch the text has
// already been filled, so callers must go by the return value.
bool ReadCheckedCopy(const std::filesystem::path& file, const std::string& hash, std::string& text,
                     std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "the recording's copy '" + file.string() + "' cannot be read; keep it beside the script";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    if (TextHashHex(text) != hash) {
        error = "the recording's copy '" + file.string() + "' has changed since it was recorded (hash " +
                TextHashHex(text) + ", recorded " + hash + ")";
        return false;
    }
    return true;
}

bool MakeTemporaryFolder(std::filesystem::path& folder, std::string& error) {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string;
    // it then holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "weldrun-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a temporary data folder for the replay under " +
                std::filesystem::temp_directory_path().string();
        return false;
    }
    folder = pattern;
    return true;
}

} // namespace

std::filesystem::path RemoteConfigFile(const RunOptions& options, const std::filesystem::path& dataFolder) {
    return options.remoteConfig.empty() ? dataFolder / "remote-config.json" : options.remoteConfig;
}

bool PrepareRunStart(const InputScript& script, RunOptions& options, std::string& error) {
    // A negative script seed leaves the seed in the options as it was. This applies even to
    // scripts without a recorded start.
    if (script.Seed() >= 0) options.seed = script.Seed();
    const InputScript::Recording& start = script.RecordedStart();
    if (!start.present) return true;

    std::string remoteConfig, preferences;
    // Both copies are verified before the data folder is created or written, so a changed copy
    // leaves nothing behind on disk.
    if (!ReadCheckedCopy(start.remoteConfig, start.remoteConfigHash, remoteConfig, error)) return false;
    if (!start.preferences.empty() && !ReadCheckedCopy(start.preferences, start.preferencesHash, preferences, error))
        return false;
    if (!options.remoteConfig.empty() && options.remoteConfig != start.remoteConfig)
        Engine::Log::Warning("--remote-config is set aside: the recording plays with its own copy");
    options.remoteConfig = start.remoteConfig;

    if (options.dataDir.empty()) {
        if (!MakeTemporaryFolder(options.dataDir, error)) return false;
        // Set only for a folder created here; a folder the user named is not marked as temporary.
        options.temporaryDataDir = true;
        Engine::Log::Info("replaying in the new data folder '{}'{}", options.dataDir.string(),
                          options.keepReplayData ? "" : " (removed at the end; --keep-replay-data keeps it)");
    }
    const std::filesystem::path stored = options.dataDir / Engine::Preferences::cFileName;
    std::error_code ignored;
    if (std::filesystem::exists(stored, ignored)) {
        std::ifstream in(stored, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        // Stored preferences are accepted only when they match the recorded ones byte for byte. If
        // the recording had none, an existing file is refused, even an empty one.
        if (start.preferences.empty() || buffer.str() != preferences) {
            error = "the data folder '" + options.dataDir.string() +
                    "' holds saved progress of its own; replay a recording into an empty --data-dir, or without one";
            return false;
        }
    } else if (!start.preferences.empty()) {
        std::filesystem::create_directories(options.dataDir, ignored);
        std::ofstream out(stored, std::ios::binary | std::ios::trunc);
        out << preferences;
        // Flushing before the test brings out buffered write errors. It also catches a failed
        // open, and so a folder that could not be created, whose error code is ignored above.
        if (!out.flush()) {
            error = "cannot write the recording's preferences into '" + stored.string() + "'";
            return false;
        }
    }
    // A frame count already given wins. The minimum is taken in 64 bits, before the narrowing to
    // int.
    if (options.frames <= 0 && script.LastFrame() > 0)
        options.frames = static_cast<int>(std::min<int64_t>(script.LastFrame(), InputScript::cMaxFrame));
    return true;
}

void WarnOfAnotherBuild(const InputScript& script, const BuildStamp& here) {
    const InputScript::Recording& start = script.RecordedStart();
    if (!start.present) return;
    if (!start.build.Known()) {
        Engine::Log::Info("the recording does not say which build made it");
        return;
    }
    const std::string differences = here.DifferencesFrom(start.build);
    if (!differences.empty())
        Engine::Log::Warning("the recording was made by another build or content: {}; it plays on, and may not "
                             "replay as recorded",
                             differences);
}

TemporaryDataFolder::~TemporaryDataFolder() {
    if (mFolder.empty()) return;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
}

} // namespace WeldRun

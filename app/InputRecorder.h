#pragma once
#include "app/BuildStamp.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace Engine {
class World;
}

namespace WeldRun {

// Writes a session's input as an input script that replays it headless (--record FILE): every
// touch phase the game saw, with its step number and its position on the screen (whose size and
// density head the script, and each change of them is written at its step), the taps of a
// script or of the player bot, the debug commands of a script or of the debug board, the answers
// to advertisements, the random seed, the build and content that made it, and copies of the
// remote configuration and the stored preferences the session began from
// (FILE.remote-config.json, FILE.preferences.json, with their hashes in the script). Actions are
// written as they happen; every second of play the session's digest is written ("reached") and
// the file flushed, so a session that is killed replays up to its last flushed step, and a
// replay can tell where it left the recording. Finish closes it with a quit and the digest of
// the last step. Writing a line allocates a little, and a digest a dump: recording is for bug
// reports and tests, not for play.
class InputRecorder {
public:
    struct Start {
        uint32_t seed = 0;
        std::filesystem::path remoteConfig; // the file the session reads; may not exist
        std::filesystem::path preferences;  // the stored preferences; may not exist
    };

    // Copies the start files beside `file` and opens it. Call before the world reads its
    // preferences. Returns false with an error naming the file.
    bool Open(const std::filesystem::path& file, const Start& start, std::string& error);
    // The build and content the session plays (written into the header).
    void SetBuild(BuildStamp build) { mBuild = std::move(build); }
    // Records every debug command the world runs (except "dump", which only writes a file).
    void Attach(Engine::World& world);
    // Before every step: writes the header (first time) and the touches of the step before.
    void BeforeStep(Engine::World& world);
    // A tap of the named object's button, made before the coming step.
    void RecordTap(Engine::World& world, const std::string& name);
    // Writes the last step's touches and a quit at the last step, and closes the file. Returns
    // false (after an error line) when the file could not be written whole.
    bool Finish(Engine::World& world);

    bool IsOpen() const { return mOut.is_open(); }

private:
    void RecordCommand(Engine::World& world, std::string_view name, std::string_view argument);
    void WriteHeader(Engine::World& world);
    void WriteTouches(Engine::World& world);
    void WriteAction(int64_t frame, std::string_view body);
    void WriteReached(Engine::World& world);

    std::filesystem::path mFile;
    std::ofstream mOut;
    uint32_t mSeed = 0;
    std::string mRemoteConfigCopy, mRemoteConfigHash;
    std::string mPreferencesCopy, mPreferencesHash; // empty: no preferences at the start
    std::string mLine;                              // reused for every action
    bool mHeaderWritten = false;
    bool mFirstAction = true;
    bool mQuitWritten = false;
    int64_t mTouchesWrittenFor = 0; // the last step whose touches are written
    int64_t mLastFlush = 0;
    BuildStamp mBuild;
    Engine::Vec2 mScreen{0.0f}; // the screen last written
    float mDpi = 0.0f;
};

} // namespace WeldRun

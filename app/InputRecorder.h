#pragma once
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
// density head the script), the taps and debug commands of a script or of the debug board, the
// answers to advertisements, the random seed, and copies of the remote configuration and the
// stored preferences the session began from (FILE.remote-config.json, FILE.preferences.json,
// with their hashes in the script). Actions are written as they happen and flushed every second
// of play, so a session that is killed keeps nearly all of its recording; Finish closes it with
// a quit at the last step. Writing a line allocates a little: recording is for bug reports and
// tests, not for play.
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
};

} // namespace WeldRun

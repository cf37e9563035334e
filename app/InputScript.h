#pragma once
#include "app/BuildStamp.h"
#include "app/SessionTaps.h"
#include "engine/core/Math.h"
#include "engine/input/ScriptedInputBackend.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class World;
} // namespace Engine

namespace WeldRun {

// Timed input for headless runs, read from a JSON file:
//   { "actions": [
//       { "at": 0.5, "touch": { "finger": 0, "phase": "began", "x": 540, "y": 600 } },
//       { "at": 0.5, "drag":  { "finger": 0, "from": [540, 600], "to": [700, 600], "duration": 0.25 } },
//       { "at": 1.0, "tap": "StartButton" },
//       { "at": 2.0, "command": "win" },
//       { "at": 2.5, "command": "money", "argument": "500" },
//       { "at": 3.0, "ad": "finished" },
//       { "wait": "NextButton", "timeout": 60 },
//       { "at": 0.5, "tap": "NextButton" } ] }
// "at" is game time in seconds (or "frame": the frame number, 1 = the first frame). Touch
// positions are screen pixels, origin bottom-left. "tap" taps the button on the active object
// of that name through the UI's hit testing. "command" runs a debug command; "ad" answers the
// advertisement on screen (finished, skipped or failed) through the "ad" command.
// "wait" holds every later action back until an active object of that name shows (when it has a
// Button: until a tap would click it), after the actions before it have run and its own "at"
// (optional, 0 by default) has come; the times and frames of the actions after it count from the
// frame it is met. A wait not met within "timeout" seconds of frames (60 by default; frames run
// while the game is paused, too) is logged as an error and ends the run, so a flow that got stuck
// shows in the log and the state dump.
//
// A script may also fix what the run starts from (a recording written by --record has all three):
//   "seed": 1234                                    the game's random seed
//   "screen": { "width": 540, "height": 960, "dpi": 96 }   the screen its touches were made on
//   "recording": { "remoteConfig": { "file": "s.json.remote-config.json", "hash": "..." },
//                  "preferences": { "file": "s.json.preferences.json", "hash": "..." } }
// The files are copies beside the script (names relative to it); "preferences" is null when the
// session began with no saved progress. A recording also names the build that made it
//   "recording": { ..., "build": { "version": "1.4.0", "revision": "d7baf78", "content": "..." } }
// (a replay on another build or other content plays on, and warns once naming what differs),
// and has two actions of its own:
//   { "frame": 300, "screen": { "width": 600, "height": 900, "dpi": 96 } }   the screen changed
//   { "frame": 360, "reached": "level 1 money ..." }   the session's digest after that step
// The replay takes the new screen before that frame, and checks its digest against every
// "reached" (a difference is warned of once). A recording cut short (the game was killed) still
// loads, up to its last whole action; it ends with the last "reached" written before the kill.
//
// Numbers are bounded so a script's work is: times up to cMaxRunSeconds, frames up to cMaxFrame,
// drags up to cMaxDragSeconds, cMaxTouches touch events in all, fingers 0-cMaxFinger, touch
// positions on the screen (the largest the script names, else the default one) or at most a
// screen beyond its edges. Anything else is refused with the field named.
class InputScript {
public:
    static constexpr double cMaxRunSeconds = 8.0 * 3600.0; // the longest run a script may time
    static constexpr int64_t cMaxFrame = int64_t{8} * 3600 * 60;     // the same in steps of 1/60 s
    static constexpr double cMaxDragSeconds = 600.0;
    static constexpr size_t cMaxTouches = 1000000;
    static constexpr int64_t cMaxFinger = 31;
    static constexpr double cMaxScreenPixels = 100000.0;

    enum class Kind { Touch, Tap, Command, Screen, Reached };
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };

    struct Action {
        double at = 0.0; // game time, seconds (when frame < 0)
        int64_t frame = -1; // frame number, or -1
        Kind kind = Kind::Command;
        int finger = 0;
        Phase phase = Phase::Began;
        Engine::Vec2 position{0.0f}; // touch: pixels; screen: its size
        float dpi = 0.0f;            // screen
        std::string name;     // tap: object name; command: command name
        std::string argument; // command argument; reached: the recorded digest
    };

    // The start of a recorded session: the copies of the files it began from, checked by hash.
    struct Recording {
        bool present = false;
        std::filesystem::path remoteConfig; // the copy of the remote configuration
        std::string remoteConfigHash;
        std::filesystem::path preferences; // the copy of the stored preferences; empty: none
        std::string preferencesHash;
        BuildStamp build; // what made the recording; unknown parts empty
    };

    // Reads a script. Returns false with an error naming the file and the field.
    [[nodiscard]] static bool Load(const std::filesystem::path& file, InputScript& script, std::string& error);
    [[nodiscard]] static bool Parse(const std::string& text, const std::string& fileName, InputScript& script, std::string& error);

    // Hands the touches to the world's input (a scripted backend) once, before the first frame.
    void Attach(Engine::World& world);
    // Runs taps and commands that fall due in the frame about to run (frame time dt).
    void BeforeFrame(Engine::World& world, float frameDeltaTime);

    // At the end of the run: checks a "reached" of the last step, and says how the replay kept
    // to the recording.
    void AtEnd(Engine::World& world);

    bool Finished() const { return mSegment >= mSegments.size(); }
    // The seed and screen the script asks for (seed < 0 and a zero size when it does not).
    int64_t Seed() const { return mSeed; }
    Engine::Vec2 ScreenSize() const { return mScreenSize; }
    float Dpi() const { return mDpi; }
    const Recording& RecordedStart() const { return mRecording; }
    // The last frame number an action of the first stretch (before any wait) is timed by, or 0.
    int64_t LastFrame() const;
    // The session's tap path the script taps through (the recorder sees it); by default one of its own.
    void SetTaps(const SessionTaps& taps) { mTaps = &taps; }
    // The object name of the wait the script stands at, or empty.
    const std::string& WaitingFor() const;

private:
    // The actions up to a wait (or the end), timed from the frame the previous wait was met.
    struct Segment {
        std::vector<Action> actions; // taps and commands, sorted by time
        std::vector<Action> touches; // handed to the input backend when the segment starts
        std::string waitFor;         // empty: the last segment
        double waitAt = 0.0;
        double waitTimeout = 60.0;
    };

    void StartSegment(Engine::World& world, double time, int64_t frame);
    // Runs the current segment's due actions; true when they all ran.
    bool RunDue(Engine::World& world, double time, int64_t frame);
    bool WaitMet(Engine::World& world) const;
    void CheckReached(Engine::World& world, const Action& reached);
    Engine::ScriptedInputBackend* TouchBackend(Engine::World& world) const;
    // Hands the backend the touches timed after the given time and frame.
    void AddTouches(Engine::World& world, const std::vector<Action>& touches, double afterTime, int64_t afterFrame);
    void KeepTouchesPlaying(Engine::World& world);
    void SetScreen(Engine::World& world, const Action& screen);

    std::vector<Segment> mSegments{1};
    size_t mSegment = 0;
    size_t mNext = 0;           // first action of the segment not run yet
    double mOriginTime = 0.0;   // game time the segment counts from
    int64_t mOriginFrame = 0;   // frame number the segment counts from
    double mWaited = 0.0;       // frame time spent at the current wait
    bool mPlaysTouches = false; // Attach gave the world's input a scripted backend, touches to play
    std::unique_ptr<Engine::ScriptedInputBackend> mWindowTouches; // played over a window's input
    int mReachedMatched = 0;  // "reached" digests the run agreed with
    bool mReachedDiffered = false;
    int64_t mSeed = -1;
    Engine::Vec2 mScreenSize{0.0f};
    float mDpi = 0.0f;
    Recording mRecording;
    SessionTaps mOwnTaps;
    const SessionTaps* mTaps = nullptr; // null: mOwnTaps
};

} // namespace WeldRun

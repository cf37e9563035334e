#pragma once
#include "engine/core/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace WeldRun {

// Timed input for headless runs, read from a JSON file:
//   { "actions": [
//       { "at": 0.5, "touch": { "finger": 0, "phase": "began", "x": 540, "y": 600 } },
//       { "at": 0.5, "drag":  { "finger": 0, "from": [540, 600], "to": [700, 600], "duration": 0.25 } },
//       { "at": 1.0, "tap": "StartButton" },
//       { "at": 2.0, "command": "win" },
//       { "at": 2.5, "command": "money", "argument": "500" },
//       { "at": 3.0, "ad": "finished" } ] }
// "at" is game time in seconds (or "frame": the frame number, 1 = the first frame). Touch
// positions are screen pixels, origin bottom-left. "tap" taps the button on the active object
// of that name through the UI's hit testing. "command" runs a debug command; "ad" answers the
// advertisement on screen (finished, skipped or failed) through the "ad" command.
class InputScript {
public:
    enum class Kind { Touch, Tap, Command };
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };

    struct Action {
        double at = 0.0;  // game time, seconds (when frame < 0)
        int frame = -1;   // frame number, or -1
        Kind kind = Kind::Command;
        int finger = 0;
        Phase phase = Phase::Began;
        Engine::Vec2 position{0.0f};
        std::string name;     // tap: object name; command: command name
        std::string argument; // command argument
    };

    // Reads a script. Returns false with an error naming the file and the field.
    static bool Load(const std::filesystem::path& file, InputScript& script, std::string& error);
    static bool Parse(const std::string& text, const std::string& fileName, InputScript& script, std::string& error);

    // Hands the touches to the world's input (a scripted backend) once, before the first frame.
    void Attach(Engine::World& world);
    // Runs taps and commands that fall due in the frame about to run (frame time dt).
    void BeforeFrame(Engine::World& world, float frameDeltaTime);

    const std::vector<Action>& Actions() const { return mActions; }
    bool Finished() const { return mNext >= mActions.size(); }

private:
    std::vector<Action> mActions; // taps and commands, sorted by time
    std::vector<Action> mTouches; // handed to the input backend
    size_t mNext = 0;
};

} // namespace WeldRun

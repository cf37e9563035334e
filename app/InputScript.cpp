/*
 * Reads a JSON input script and plays it into a world. Load and Parse check the document and split
 * its actions into segments, a new one after each wait, with touches and drags apart from the
 * other kinds. Attach comes before the first step and gives the first segment's touches to a
 * scripted backend. BeforeFrame runs what is due ahead of a step and, once a segment is done and
 * its wait is met, starts the next, whose times count from there. mOriginTime, mOriginFrame and
 * mNext belong to the current segment. AtEnd checks the digest of the last step.
 */
#include "app/InputScript.h"

#include "app/StateDigest.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace WeldRun {
namespace {

using nlohmann::json;

// The bounds of what a script may ask for, so its work stays bounded whatever its numbers say.
struct Limits {
    Engine::Vec2 screen{0.0f}; // the largest screen the script names (or the default one)
    size_t touches = 0;        // touch events so far, drags expanded
};

std::string Figure(double value) { return fmt::format("{:g}", value); }

// A finite number from `low` to `high` under `key`; the error names the field and the range.
bool ReadNumber(const json& object, const char* key, double low, double high, double& out, const std::string& where,
                std::string& error) {
    const auto found = object.find(key);
    // A missing field or one that is not a number becomes NaN. The test below is written so that
    // NaN fails it, which lets one message serve for missing, mistyped and out-of-range values.
    const double value = found != object.end() && found->is_number() ? found->get<double>() : std::nan("");
    if (!(value >= low && value <= high)) { // NaN and infinities fail too
        error = where + "." + key + ": expected a number from " + Figure(low) + " to " + Figure(high);
        return false;
    }
    out = value;
    return true;
}

// A whole number from `low` to `high` (read at full width: 4294967297 is not 1).
bool ReadWhole(const json& object, const char* key, int64_t low, int64_t high, int64_t& out, const std::string& where,
               std::string& error) {
    const auto found = object.find(key);
    bool inRange = false;
    // The parser stores non-negative whole numbers as unsigned, and is_number_integer is true for
    // those too, so this branch comes first. Comparing with high before the cast keeps a value
    // past the signed range from wrapping; high must not be negative. A value such as 1.0 is a
    // float and fails both branches.
    if (found != object.end() && found->is_number_unsigned()) {
        const uint64_t value = found->get<uint64_t>();
        inRange = value <= static_cast<uint64_t>(high) && static_cast<int64_t>(value) >= low;
        out = static_cast<int64_t>(value);
    } else if (found != object.end() && found->is_number_integer()) {
        const int64_t value = found->get<int64_t>();
        inRange = value >= low && value <= high;
        out = value;
    }
    if (!inRange) error = where + "." + key + ": expected a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high);
    return inRange;
}

// A point on the screen, or within one screen's width and height beyond its edges (a pointer
// dragged out of the window).
bool ReadPoint(const json& object, const char* key, const Limits& limits, Engine::Vec2& out, const std::string& where,
               std::string& error) {
    const auto found = object.find(key);
    const Engine::Vec2 screen = limits.screen;
    const auto within = [](const json& value, float size) {
        if (!value.is_number()) return false;
        const double v = value.get<double>();
        // On a screen 720 wide this takes -720 to 1440.
        return v >= -size && v <= 2.0 * size;
    };
    if (found == object.end() || !found->is_array() || found->size() != 2 || !within((*found)[0], screen.x) ||
        !within((*found)[1], screen.y)) {
        error = where + "." + key + ": expected [x, y] in pixels of the " + Figure(screen.x) + "x" +
                Figure(screen.y) + " screen, at most a screen beyond its edges";
        return false;
    }
    out = {(*found)[0].get<float>(), (*found)[1].get<float>()};
    return true;
}

bool ReadCoordinate(const json& object, const char* key, float size, float& out, const std::string& where,
                    std::string& error) {
    double value = 0.0;
    if (!ReadNumber(object, key, -size, 2.0 * size, value, where, error)) {
        error += " (pixels of the screen, at most a screen beyond its edges)";
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// { "width": pixels, "height": pixels, "dpi": dots per inch (optional) }
bool ParseScreen(const json& value, const std::string& where, Engine::Vec2& size, float& dpi, std::string& error) {
    // The default density stands when the script gives no dpi. The caller's size and dpi are
    // written once every field has passed.
    double width = 0, height = 0, density = Engine::DefaultInputBackend::cDefaultDpi;
    if (!value.is_object()) {
        error = where + ": expected { \"width\": pixels, \"height\": pixels, \"dpi\": number }";
        return false;
    }
    if (!ReadNumber(value, "width", 1, InputScript::cMaxScreenPixels, width, where, error) ||
        !ReadNumber(value, "height", 1, InputScript::cMaxScreenPixels, height, where, error) ||
        (value.contains("dpi") && !ReadNumber(value, "dpi", 1, 10000, density, where, error)))
        return false;
    size = {static_cast<float>(width), static_cast<float>(height)};
    dpi = static_cast<float>(density);
    return true;
}

bool ParsePhase(const std::string& text, InputScript::Phase& phase) {
    static const std::pair<const char*, InputScript::Phase> cPhases[] = {
        {"began", InputScript::Phase::Began},           {"moved", InputScript::Phase::Moved},
        {"stationary", InputScript::Phase::Stationary}, {"ended", InputScript::Phase::Ended},
        {"canceled", InputScript::Phase::Canceled},     {"cancelled", InputScript::Phase::Canceled}};
    for (const auto& [name, value] : cPhases)
        if (text == name) {
            phase = value;
            return true;
        }
    return false;
}

// The count runs over the whole script, since one Limits serves all its actions. Callers count
// before they push, so a drag past the limit is refused before it is expanded.
bool CountTouches(size_t count, Limits& limits, const std::string& where, std::string& error) {
    limits.touches += count;
    if (limits.touches <= InputScript::cMaxTouches) return true;
    error = where + ": the script comes to more than " + std::to_string(InputScript::cMaxTouches) + " touch events";
    return false;
}

// Touches and drags go to the touches list, the rest to actions. The first key found in the order
// tested below decides the kind: an item with both a touch and a tap is a touch.
bool ParseAction(const json& item, const std::string& where, Limits& limits, std::vector<InputScript::Action>& actions,
                 std::vector<InputScript::Action>& touches, std::string& error) {
    if (!item.is_object()) {
        error = where + ": expected an object";
        return false;
    }
    InputScript::Action action;
    // A frame wins over a time when both are given, and the time is then not read. A negative
    // frame is what marks an action as timed in seconds.
    if (item.contains("frame")) {
        if (!ReadWhole(item, "frame", 1, InputScript::cMaxFrame, action.frame, where, error)) return false;
    } else if (!item.contains("at")) {
        error = where + ": needs \"at\" (seconds) or \"frame\"";
        return false;
    } else if (!ReadNumber(item, "at", 0.0, InputScript::cMaxRunSeconds, action.at, where, error)) {
        return false;
    }

    if (item.contains("touch")) {
        const json& touch = item["touch"];
        const std::string at = where + ".touch";
        int64_t finger = 0;
        if (!touch.is_object()) {
            error = at + ": expected { \"finger\", \"phase\", \"x\", \"y\" }";
            return false;
        }
        if (!ReadWhole(touch, "finger", 0, InputScript::cMaxFinger, finger, at, error)) return false;
        const auto phase = touch.find("phase");
        if (phase == touch.end() || !phase->is_string() || !ParsePhase(phase->get<std::string>(), action.phase)) {
            error = at + ".phase: expected began, moved, stationary, ended or canceled";
            return false;
        }
        if (!ReadCoordinate(touch, "x", limits.screen.x, action.position.x, at, error) ||
            !ReadCoordinate(touch, "y", limits.screen.y, action.position.y, at, error) ||
            !CountTouches(1, limits, at, error))
            return false;
        action.kind = InputScript::Kind::Touch;
        action.finger = static_cast<int>(finger);
        touches.push_back(action);
        return true;
    }
    if (item.contains("drag")) {
        // A drag expands into began, one move per 1/60 s, and ended.
        const json& drag = item["drag"];
        const std::string at = where + ".drag";
        int64_t finger = 0;
        double duration = 0;
        Engine::Vec2 from, to;
        if (!drag.is_object()) {
            error = at + ": expected { \"finger\", \"from\", \"to\", \"duration\" }";
            return false;
        }
        if (!ReadWhole(drag, "finger", 0, InputScript::cMaxFinger, finger, at, error) ||
            !ReadPoint(drag, "from", limits, from, at, error) || !ReadPoint(drag, "to", limits, to, at, error) ||
            !ReadNumber(drag, "duration", 0.0, InputScript::cMaxDragSeconds, duration, at, error))
            return false;
        if (action.frame >= 0) {
            error = at + ": a drag is timed with \"at\", not \"frame\"";
            return false;
        }
        // A drag of 0.5 s gives 30 moves, 32 events with its began and ended. One of 0 s still
        // gets a move, which also keeps the divisions below from dividing by zero.
        const int steps = std::max(1, static_cast<int>(std::lround(duration * 60.0)));
        if (!CountTouches(static_cast<size_t>(steps) + 2, limits, at, error)) return false;
        action.kind = InputScript::Kind::Touch;
        action.finger = static_cast<int>(finger);
        action.phase = InputScript::Phase::Began;
        action.position = from;
        touches.push_back(action);
        for (int i = 1; i <= steps; ++i) {
            InputScript::Action move = action;
            // Times and positions come from i rather than from the move before, so rounding does
            // not pile up. For 30 moves from x 100 to 400 over 0.5 s, move 15 falls at 0.25 s on x
            // 250, and the last one lands on the end point.
            move.at = action.at + duration * i / steps;
            move.phase = InputScript::Phase::Moved;
            move.position = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            touches.push_back(move);
        }
        InputScript::Action end = action;
        // The release is timed 1/60 s after the last move, a step later than the move that reaches
        // the end point.
        end.at = action.at + duration + 1.0 / 60.0;
        end.phase = InputScript::Phase::Ended;
        end.position = to;
        touches.push_back(end);
        return true;
    }
    if (item.contains("tap")) {
        if (!item["tap"].is_string()) {
            error = where + ".tap: expected an object name";
            return false;
        }
        action.kind = InputScript::Kind::Tap;
        action.name = item["tap"].get<std::string>();
    } else if (item.contains("command")) {
        if (!item["command"].is_string()) {
            error = where + ".command: expected a command name";
            return false;
        }
        action.kind = InputScript::Kind::Command;
        action.name = item["command"].get<std::string>();
        if (item.contains("argument")) {
            const json& argument = item["argument"];
            // A number, boolean or object is passed on as its JSON text: 3 becomes "3".
            action.argument = argument.is_string() ? argument.get<std::string>() : argument.dump();
        }
    } else if (item.contains("ad")) {
        if (!item["ad"].is_string()) {
            error = where + ".ad: expected finished, skipped or failed";
            return false;
        }
        // An advertisement's answer is replayed as the debug command ad, the form in which
        // InputRecorder received it.
        action.kind = InputScript::Kind::Command;
        action.name = "ad";
        action.argument = item["ad"].get<std::string>();
    } else if (item.contains("screen")) {
        // The screen changed size (a window resized) before this frame.
        if (action.frame < 0) {
            error = where + ".screen: a change of screen is timed with \"frame\"";
            return false;
        }
        // For this kind, position carries the size of the screen, and SetScreen reads it back as
        // such.
        if (!ParseScreen(item["screen"], where + ".screen", action.position, action.dpi, error)) return false;
        action.kind = InputScript::Kind::Screen;
        // The name has to be non-empty: RunDue takes an action with an empty name as already run.
        // The same holds for reached below.
        action.name = "screen";
    } else if (item.contains("reached")) {
        // The recorded session's digest after this many steps: the replay checks its own there.
        if (action.frame < 0 || !item["reached"].is_string()) {
            error = where + ".reached: expected a digest, timed with \"frame\"";
            return false;
        }
        action.kind = InputScript::Kind::Reached;
        action.name = "reached";
        action.argument = item["reached"].get<std::string>();
    } else {
        error = where + ": expected one of touch, drag, tap, command, ad, screen, reached";
        return false;
    }
    actions.push_back(action);
    return true;
}

// A copy beside the script: {"file": plain file name, "hash": text}. Names with folders in them
// are refused, so a recording cannot make the game read files elsewhere.
bool ReadCopy(const json& item, const std::string& where, const std::filesystem::path& folder,
              std::filesystem::path& file, std::string& hash, std::string& error) {
    // On a value that is not an object find gives end(), so the type can be tested together with
    // the fields.
    const auto name = item.find("file");
    const auto digest = item.find("hash");
    if (!item.is_object() || name == item.end() || !name->is_string() || digest == item.end() || !digest->is_string()) {
        error = where + ": expected { \"file\": name, \"hash\": text }";
        return false;
    }
    const std::string text = name->get<std::string>();
    if (text.empty() || text == "." || text == ".." || text.find_first_of("/\\") != std::string::npos) {
        error = where + ".file: expected a file name beside the script, without folders";
        return false;
    }
    file = folder / text;
    hash = digest->get<std::string>();
    return true;
}

// Seed, screen and recording are each optional, and one left out keeps the caller's value. The
// copies named under recording are looked for in the script's own folder.
bool ParseStart(const json& document, const std::string& fileName, int64_t& seed, Engine::Vec2& screen, float& dpi,
                InputScript::Recording& recording, std::string& error) {
    if (document.contains("seed")) {
        const json& value = document["seed"];
        // A whole number of 2^63 or more turns negative when read as int64_t, so the comparison
        // with zero refuses it.
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 0xffffffffLL) {
            error = fileName + ": seed: expected a whole number from 0 to 4294967295";
            return false;
        }
        seed = value.get<int64_t>();
    }
    if (document.contains("screen") && !ParseScreen(document["screen"], fileName + ": screen", screen, dpi, error))
        return false;
    if (document.contains("recording")) {
        const json& value = document["recording"];
        const std::string where = fileName + ": recording";
        const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
        // The preferences key must be present but may be null, which is how InputRecorder notes a
        // session that began without any.
        if (!value.is_object() || !value.contains("remoteConfig") || !value.contains("preferences")) {
            error = where + ": expected \"remoteConfig\" and \"preferences\"";
            return false;
        }
        if (!ReadCopy(value["remoteConfig"], where + ".remoteConfig", folder, recording.remoteConfig,
                      recording.remoteConfigHash, error))
            return false;
        if (!value["preferences"].is_null() && !ReadCopy(value["preferences"], where + ".preferences", folder,
                                                         recording.preferences, recording.preferencesHash, error))
            return false;
        recording.present = true;
        if (value.contains("build")) {
            const json& build = value["build"];
            // A build text that is missing or not a string is read as empty and does not refuse
            // the script.
            const auto text = [&build](const char* key) {
                const auto found = build.find(key);
                return found != build.end() && found->is_string() ? found->get<std::string>() : std::string();
            };
            if (!build.is_object()) {
                error = where + ".build: expected { \"version\", \"revision\", \"content\" }";
                return false;
            }
            recording.build = {text("version"), text("revision"), text("content")};
        }
    }
    return true;
}

// A recording is written as it is made, one action a line; when the game was killed it lacks its
// end. Cuts it after the last whole action and closes it; empty when that does not help.
std::string ClosedRecording(const std::string& text) {
    // Limits the mending to recordings; a hand-written script with a slip in it gets its parse
    // error. The key is searched for as text because the document does not parse.
    if (text.find("\"recording\"") == std::string::npos) return {};
    // The text as it stands (it ends with a whole action), else cut after its last whole line.
    std::string cut = text;
    // The first try closes the text as it is; each later one drops one more line from the end. A
    // file cut inside a line, say after "frame": 61, fails first, loses that line, then loses the
    // comma left on the line before, and parses with the brackets added. A file cut right after
    // the list's opening bracket closes to an empty list.
    for (int tries = 0; tries < 4; ++tries) {
        std::string closed = cut;
        while (!closed.empty() && (closed.back() == ',' || std::isspace(static_cast<unsigned char>(closed.back()))))
            closed.pop_back();
        closed += "\n]}\n";
        if (json::accept(closed)) return closed;
        const size_t lineEnd = cut.find_last_of('\n');
        if (lineEnd == std::string::npos) return {};
        cut.resize(lineEnd);
    }
    return {};
}

Engine::TouchPhase ToTouchPhase(InputScript::Phase phase) {
    switch (phase) {
    case InputScript::Phase::Began:
        return Engine::TouchPhase::Began;
    case InputScript::Phase::Moved:
        return Engine::TouchPhase::Moved;
    case InputScript::Phase::Stationary:
        return Engine::TouchPhase::Stationary;
    case InputScript::Phase::Ended:
        return Engine::TouchPhase::Ended;
    case InputScript::Phase::Canceled:
        return Engine::TouchPhase::Canceled;
    }
    return Engine::TouchPhase::Canceled;
}

} // namespace

void InputScript::Attach(Engine::World& world) {
    const bool anyTouch = std::any_of(mSegments.begin(), mSegments.end(),
                                      [](const Segment& segment) { return !segment.touches.empty(); });
    // With no touches and no screen of its own the script leaves the world's input as it is.
    if (!anyTouch && mScreenSize.x <= 0.0f) return;
    auto backend = std::make_unique<Engine::ScriptedInputBackend>();
    if (mScreenSize.x > 0.0f) {
        backend->SetScreenSize(mScreenSize);
        backend->SetDpi(mDpi);
    }
    // The flag and the backend are set before StartSegment: AddTouches does nothing while the flag
    // is false, and it looks the backend up in the world.
    mPlaysTouches = anyTouch;
    world.GetInput().SetBackend(std::move(backend));
    StartSegment(world, 0.0, 0);
}

// Makes a moment of the clock the zero for the current segment's times and frames. The bounds of
// -1 s and frame 0 let every touch of the segment through, those at 0 s too, since frames in a
// script start at 1.
void InputScript::StartSegment(Engine::World& world, double time, int64_t frame) {
    mOriginTime = time;
    mOriginFrame = frame;
    mNext = 0;
    mWaited = 0.0;
    if (mSegment < mSegments.size()) AddTouches(world, mSegments[mSegment].touches, -1.0, 0);
}

// Gives null when the world's backend is of another kind and no override has been made; AddTouches
// then adds nothing.
Engine::ScriptedInputBackend* InputScript::TouchBackend(Engine::World& world) const {
    if (mWindowTouches) return mWindowTouches.get();
    return dynamic_cast<Engine::ScriptedInputBackend*>(&world.GetInput().Backend());
}

void InputScript::AddTouches(Engine::World& world, const std::vector<Action>& touches, double afterTime,
                             int64_t afterFrame) {
    if (!mPlaysTouches) return;
    Engine::ScriptedInputBackend* backend = TouchBackend(world);
    if (!backend) return;
    for (const Action& touch : touches) {
        // Turns the segment's own frames and seconds into the clock's: with origin frame 120,
        // frame 5 becomes 125. A touch timed in seconds gets frame -1. Touches at or before the
        // given bounds are left out, as their moment has passed.
        const int64_t frame = touch.frame >= 0 ? mOriginFrame + touch.frame : -1;
        const double time = mOriginTime + touch.at;
        if (frame >= 0 ? frame <= afterFrame : time <= afterTime) continue;
        backend->Add({time, touch.finger, ToTouchPhase(touch.phase), touch.position, static_cast<int>(frame)});
    }
}

// A window puts its own input in place of the script's backend: the script's touches are then
// played over it (the window's own pointer waits until they are done).
void InputScript::KeepTouchesPlaying(Engine::World& world) {
    if (!mPlaysTouches) return;
    Engine::Input& input = world.GetInput();
    if (!mWindowTouches) {
        // While the scripted backend is still in place nothing is needed. The first call that
        // finds another one makes the override, and mWindowTouches being set keeps that from
        // happening again.
        if (dynamic_cast<Engine::ScriptedInputBackend*>(&input.Backend())) return;
        mWindowTouches = std::make_unique<Engine::ScriptedInputBackend>();
        input.SetTouchOverride(mWindowTouches.get());
        Engine::Log::Info("script: its touches are played over the window's; the pointer is taken back after them");
        // The touches not due yet (before the first step: all of them, those at 0 s too).
        const Engine::Clock& clock = world.GetClock();
        const double after = clock.FrameCount() == 0 ? -1.0 : clock.Time() + Engine::Clock::cTimeEpsilon;
        if (mSegment < mSegments.size()) AddTouches(world, mSegments[mSegment].touches, after, clock.FrameCount());
        return;
    }
    // The pointer is given back when the script has finished, no touch is pending and no finger is
    // down, so a scripted gesture is not broken off. mWindowTouches is kept afterwards, because
    // SetScreen takes it as the sign that a window is in charge.
    if (Finished() && mWindowTouches->PendingCount() == 0 && input.TouchCount() == 0) {
        input.SetTouchOverride(nullptr);
        mPlaysTouches = false; // nothing more to play
    }
}

// Covers the first segment alone: frames in later ones count from the moment a wait is met, which
// is not known beforehand. Actions timed in seconds have a negative frame and leave the result at
// 0.
int64_t InputScript::LastFrame() const {
    int64_t last = 0;
    const Segment& first = mSegments.front();
    for (const auto* list : {&first.actions, &first.touches})
        for (const Action& action : *list)
            last = std::max<int64_t>(last, action.frame);
    return last;
}

const std::string& InputScript::WaitingFor() const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string cNone;
    if (mSegment >= mSegments.size()) return cNone;
    return mSegments[mSegment].waitFor;
}

bool InputScript::Load(const std::filesystem::path& file, InputScript& script, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the input script '" + file.string() + "'";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Mending is tried on text that does not parse. If it does not help, the original text goes to
    // Parse, so the error is about the file as it stands.
    if (!json::accept(text.str())) {
        const std::string closed = ClosedRecording(text.str());
        if (!closed.empty()) {
            Engine::Log::Warning("the recording '{}' was cut short; it replays up to its last whole action",
                                 file.string());
            return Parse(closed, file.string(), script, error);
        }
    }
    return Parse(text.str(), file.string(), script, error);
}

bool InputScript::Parse(const std::string& text, const std::string& fileName, InputScript& script, std::string& error) {
    // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = fileName + ": not valid JSON";
        return false;
    }
    if (!document.is_object() || !document.contains("actions") || !document["actions"].is_array()) {
        error = fileName + ": expected an object with an \"actions\" list";
        return false;
    }
    // The whole script is read into this local and moved out at the end, so a failed parse leaves
    // the caller's script untouched. The code below relies on a new InputScript already holding
    // one segment.
    InputScript parsed;
    if (!ParseStart(document, fileName, parsed.mSeed, parsed.mScreenSize, parsed.mDpi, parsed.mRecording, error))
        return false;
    const json& actions = document["actions"];
    // Touches are bounded by the largest screen the script names.
    Limits limits;
    limits.screen = parsed.mScreenSize.x > 0.0f ? parsed.mScreenSize : Engine::DefaultInputBackend::cDefaultScreenSize;
    // A pass of its own before the actions are parsed, as a touch may stand ahead of the larger
    // screen in the file. Width and height grow apart: 1280x720 and 720x1280 together allow
    // 1280x1280. Values out of range are merely clamped here; refusing them is left to
    // ParseScreen.
    for (const json& item : actions)
        if (item.is_object() && item.contains("screen") && item["screen"].is_object()) {
            const json& screen = item["screen"];
            for (const auto& [key, size] : {std::pair{"width", &limits.screen.x}, std::pair{"height", &limits.screen.y}})
                if (screen.contains(key) && screen[key].is_number())
                    *size = std::max(*size, static_cast<float>(std::clamp(screen[key].get<double>(), 0.0,
                                                                          cMaxScreenPixels)));
        }
    for (size_t i = 0; i < actions.size(); ++i) {
        const std::string where = fileName + ": actions[" + std::to_string(i) + "]";
        const json& item = actions[i];
        if (item.is_object() && item.contains("wait")) {
            Segment& segment = parsed.mSegments.back();
            if (!item["wait"].is_string() || item["wait"].get<std::string>().empty()) {
                error = where + ".wait: expected an object name";
                return false;
            }
            segment.waitFor = item["wait"].get<std::string>();
            if (item.contains("at") && !ReadNumber(item, "at", 0.0, cMaxRunSeconds, segment.waitAt, where, error))
                return false;
            if (item.contains("timeout") &&
                !ReadNumber(item, "timeout", 0.001, cMaxRunSeconds, segment.waitTimeout, where, error))
                return false;
            // Starts the segment for what follows the wait. Growing the vector can move its
            // elements, so the segment reference must not be used past this point.
            parsed.mSegments.emplace_back();
            continue;
        }
        Segment& segment = parsed.mSegments.back();
        if (!ParseAction(item, where, limits, segment.actions, segment.touches, error)) return false;
    }
    // The sort is stable, so actions with the same frame or time run in the order the file gives
    // them.
    auto byTime = [](const Action& a, const Action& b) {
        if ((a.frame >= 0) != (b.frame >= 0)) return a.frame >= 0; // frame-timed first; resolved per frame anyway
        return a.frame >= 0 ? a.frame < b.frame : a.at < b.at;
    };
    for (Segment& segment : parsed.mSegments)
        std::stable_sort(segment.actions.begin(), segment.actions.end(), byTime);
    script = std::move(parsed);
    return true;
}

// Works with the step about to run: its number, and the time the clock will show after it. After
// 59 steps of 1/60 s at normal speed that is frame 60 and 1.0 s, so an action at 1 s runs before
// step 60. The epsilon takes up rounding in the sums.
void InputScript::BeforeFrame(Engine::World& world, float frameDeltaTime) {
    KeepTouchesPlaying(world);
    const Engine::Clock& clock = world.GetClock();
    const int64_t frame = clock.FrameCount() + 1;
    const double time = clock.Time() + static_cast<double>(frameDeltaTime) * clock.TimeScale();
    constexpr double cEpsilon = 1e-6;
    // Loops because one frame can finish several segments when their waits are already met; it
    // leaves as soon as something has to wait.
    while (mSegment < mSegments.size()) {
        if (!RunDue(world, time, frame)) return;
        const Segment& segment = mSegments[mSegment];
        if (segment.waitFor.empty()) {
            ++mSegment;
            return;
        }
        // Until its own time has come the wait is not tested and its timeout does not run.
        if (mOriginTime + segment.waitAt > time + cEpsilon) return;
        if (!WaitMet(world)) {
            // The frame's time is added without the clock's scale, so a wait also times out in a
            // game whose time stands still.
            mWaited += frameDeltaTime;
            if (mWaited > segment.waitTimeout) {
                Engine::Log::Error("script wait: '{}' did not show within {} s; the run ends here", segment.waitFor,
                                   segment.waitTimeout);
                world.RequestQuit();
                // Moving past the last segment ends the script, so none of its remaining actions
                // run on a screen they were not meant for.
                mSegment = mSegments.size();
            }
            return;
        }
        // The next segment counts from the frame about to run, so its actions at 0 run in it.
        ++mSegment;
        // For a wait met before step 300 the origin frame is 299, so an action of the new segment
        // with frame 1 is due at once, in step 300.
        StartSegment(world, clock.Time(), frame - 1);
    }
}

// Returns true once nothing in the segment is left to run. Actions not yet due are passed over
// instead of ending the scan, since the sort puts frame-timed ones ahead of those timed in seconds
// and either may come due first.
bool InputScript::RunDue(Engine::World& world, double time, int64_t frame) {
    constexpr double cEpsilon = 1e-6;
    std::vector<Action>& actions = mSegments[mSegment].actions;
    // Actions are few; scanning the rest keeps frame- and time-timed actions apart simply.
    for (size_t i = mNext; i < actions.size(); ++i) {
        Action& action = actions[i];
        if (action.name.empty()) continue; // already run
        const bool due =
            action.frame >= 0 ? mOriginFrame + action.frame <= frame : mOriginTime + action.at <= time + cEpsilon;
        if (!due) continue;
        // A digest is checked once its step has run, before the next one.
        if (action.kind == Kind::Reached && mOriginFrame + action.frame >= frame) continue;
        if (action.kind == Kind::Tap)
            (mTaps ? *mTaps : mOwnTaps).Tap(world, action.name);
        else if (action.kind == Kind::Screen)
            SetScreen(world, action);
        else if (action.kind == Kind::Reached)
            CheckReached(world, action);
        else
            world.Commands().Run(action.name, action.argument);
        // An empty name marks the action as run. Its kind stays, which AtEnd needs to count the
        // checkpoints.
        action.name.clear();
    }
    // Moves past the finished actions at the front; those done further back are skipped by their
    // empty name until the ones before them have run.
    while (mNext < actions.size() && actions[mNext].name.empty())
        ++mNext;
    return mNext >= actions.size();
}

void InputScript::SetScreen(Engine::World& world, const Action& screen) {
    // A window keeps its own size; headless, the scripted screen takes the recorded one.
    if (mWindowTouches) return;
    if (auto* backend = dynamic_cast<Engine::ScriptedInputBackend*>(&world.GetInput().Backend())) {
        backend->SetScreenSize(screen.position);
        backend->SetDpi(screen.dpi);
    }
}

void InputScript::CheckReached(Engine::World& world, const Action& reached) {
    // After the first difference later digests are not compared, so one warning is given and
    // mReachedMatched stays at the matches before it.
    if (mReachedDiffered) return;
    const std::string digest = StateDigest(world);
    if (digest == reached.argument) {
        ++mReachedMatched;
        return;
    }
    mReachedDiffered = true;
    Engine::Log::Warning("replay: after step {} the recording shows '{}' but the replay '{}'; it plays on, no longer "
                         "as recorded",
                         world.GetClock().FrameCount(), reached.argument, digest);
}

// A digest for step 600 is tested by BeforeFrame ahead of step 601. When the run ends at 600 that
// call does not come, so the digest is tested here. Just the current segment qualifies, because
// mOriginFrame is its origin.
void InputScript::AtEnd(Engine::World& world) {
    const int64_t last = world.GetClock().FrameCount();
    int checkpoints = 0;
    for (size_t s = mSegment; s < mSegments.size(); ++s)
        for (Action& action : mSegments[s].actions) {
            if (action.kind != Kind::Reached || action.name.empty()) continue;
            if (s == mSegment && mOriginFrame + action.frame == last) {
                CheckReached(world, action);
                action.name.clear();
            }
        }
    // Counts the checkpoints of every segment, run or not, so the message also shows when a run
    // ended before some of them.
    for (const Segment& segment : mSegments)
        for (const Action& action : segment.actions)
            if (action.kind == Kind::Reached) ++checkpoints;
    if (checkpoints > 0 && !mReachedDiffered)
        Engine::Log::Info("replay: the state matched the recording at {} of its {} checkpoints", mReachedMatched,
                          checkpoints);
}

// A plain object has merely to be found; one with a Button must also be tappable, told by an empty
// reason, so that a tap scripted right after the wait can land.
bool InputScript::WaitMet(Engine::World& world) const {
    Engine::GameObject* target = world.GetScene().Find(mSegments[mSegment].waitFor);
    if (!target) return false;
    if (!target->GetComponent<Engine::Button>()) return true;
    return world.UI().WhyNotTappable(*target).empty();
}

} // namespace WeldRun

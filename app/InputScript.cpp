/*
 * Reads a JSON input script and plays it into a world. Load mends a recording that was cut short,
 * and Parse splits the actions into segments, a new one after each wait, keeping touches apart
 * from taps and commands. Attach installs the scripted input backend and StartSegment hands it a
 * segment's touches, shifted to the segment's start. BeforeFrame then runs the due taps and
 * commands through RunDue and passes a wait once WaitMet agrees. Times and frames in the script
 * count from the start of their own segment, so the two origins must be set before anything in it
 * is judged due.
 */
#include "app/InputScript.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace WeldRun {
namespace {

using nlohmann::json;

bool ReadNumber(const json& object, const char* key, double& out, const std::string& where, std::string& error) {
    const auto found = object.find(key);
    // On failure out keeps its value, which lets callers put a default in it first. The where text
    // names the place, such as "run.json: actions[3].touch", so the message ends in the exact key.
    if (found == object.end() || !found->is_number()) {
        error = where + "." + key + ": expected a number";
        return false;
    }
    out = found->get<double>();
    return true;
}

bool ReadPoint(const json& object, const char* key, Engine::Vec2& out, const std::string& where, std::string& error) {
    const auto found = object.find(key);
    // The length is checked before the elements are read, so a list that is too short is never
    // indexed past its end.
    if (found == object.end() || !found->is_array() || found->size() != 2 || !(*found)[0].is_number() ||
        !(*found)[1].is_number()) {
        error = where + "." + key + ": expected [x, y]";
        return false;
    }
    out = {(*found)[0].get<float>(), (*found)[1].get<float>()};
    return true;
}

bool ParsePhase(const std::string& text, InputScript::Phase& phase) {
    static const std::pair<const char*, InputScript::Phase> cPhases[] = {
        {"began", InputScript::Phase::Began},           {"moved", InputScript::Phase::Moved},
        {"stationary", InputScript::Phase::Stationary}, {"ended", InputScript::Phase::Ended},
        {"canceled", InputScript::Phase::Canceled},     {"cancelled", InputScript::Phase::Canceled}};
    // Both spellings of the last phase are read; InputRecorder writes "canceled".
    for (const auto& [name, value] : cPhases)
        if (text == name) {
            phase = value;
            return true;
        }
    return false;
}

// Sorts one item into a list: touch and drag go to touches for the input backend, while tap,
// command and ad go to actions for RunDue. When an item has more than one of these keys, the first
// in that order wins and the rest are ignored. Nothing is added to either list when the result is
// false.
bool ParseAction(const json& item, const std::string& where, std::vector<InputScript::Action>& actions,
                 std::vector<InputScript::Action>& touches, std::string& error) {
    if (!item.is_object()) {
        error = where + ": expected an object";
        return false;
    }
    InputScript::Action action;
    if (item.contains("frame")) {
        // The step number wins when both "frame" and "at" are given. A number written as 5.0 is
        // not an integer to the JSON library and is refused.
        if (!item["frame"].is_number_integer() || item["frame"].get<int>() < 1) {
            error = where + ".frame: expected a whole number from 1";
            return false;
        }
        action.frame = item["frame"].get<int>();
    } else if (!ReadNumber(item, "at", action.at, where, error)) {
        // Replaces ReadNumber's message, which would speak of "at" alone.
        error = where + ": needs \"at\" (seconds) or \"frame\"";
        return false;
    }

    if (item.contains("touch")) {
        const json& touch = item["touch"];
        const std::string at = where + ".touch";
        double finger = 0;
        if (!touch.is_object() || !ReadNumber(touch, "finger", finger, at, error)) return false;
        const auto phase = touch.find("phase");
        if (phase == touch.end() || !phase->is_string() || !ParsePhase(phase->get<std::string>(), action.phase)) {
            error = at + ".phase: expected began, moved, stationary, ended or canceled";
            return false;
        }
        double x = 0, y = 0;
        if (!ReadNumber(touch, "x", x, at, error) || !ReadNumber(touch, "y", y, at, error)) return false;
        action.kind = InputScript::Kind::Touch;
        action.finger = static_cast<int>(finger);
        action.position = {static_cast<float>(x), static_cast<float>(y)};
        touches.push_back(action);
        return true;
    }
    if (item.contains("drag")) {
        // A drag expands into began, one move per 1/60 s, and ended.
        const json& drag = item["drag"];
        const std::string at = where + ".drag";
        double finger = 0, duration = 0;
        Engine::Vec2 from, to;
        if (!drag.is_object() || !ReadNumber(drag, "finger", finger, at, error) ||
            !ReadPoint(drag, "from", from, at, error) || !ReadPoint(drag, "to", to, at, error) ||
            !ReadNumber(drag, "duration", duration, at, error))
            return false;
        // The moves are spread over seconds from the action's start time, and a step number gives
        // no such time.
        if (action.frame >= 0) {
            error = at + ": a drag is timed with \"at\", not \"frame\"";
            return false;
        }
        action.kind = InputScript::Kind::Touch;
        action.finger = static_cast<int>(finger);
        action.phase = InputScript::Phase::Began;
        action.position = from;
        touches.push_back(action);
        // Rounds to the nearest whole count and keeps at least one move: 0.5 s gives 30 moves,
        // while 0.001 s rounds to 0 and is raised to 1. This also keeps the divisions below from
        // dividing by zero.
        const int steps = std::max(1, static_cast<int>(std::lround(duration * 60.0)));
        for (int i = 1; i <= steps; ++i) {
            InputScript::Action move = action;
            // Each move is worked out from the start, not from the move before, so rounding does
            // not add up. In a drag at 2 s that lasts 0.5 s, move 15 of 30 comes at 2.25 s,
            // halfway between the two points.
            move.at = action.at + duration * i / steps;
            move.phase = InputScript::Phase::Moved;
            move.position = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            touches.push_back(move);
        }
        InputScript::Action end = action;
        // The finger lifts 1/60 s after the last move, so at the fixed step the two fall in
        // different frames; the drag above ends at about 2.517 s.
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
            // An argument that is not text is passed on as its JSON text: the number 3 becomes "3"
            // and true becomes "true".
            action.argument = argument.is_string() ? argument.get<std::string>() : argument.dump();
        }
    } else if (item.contains("ad")) {
        if (!item["ad"].is_string()) {
            error = where + ".ad: expected finished, skipped or failed";
            return false;
        }
        action.kind = InputScript::Kind::Command;
        // Stored as an ordinary command, the reverse of what InputRecorder::RecordCommand does
        // when it writes "ad".
        action.name = "ad";
        action.argument = item["ad"].get<std::string>();
    } else {
        error = where + ": expected one of touch, drag, tap, command, ad";
        return false;
    }
    actions.push_back(action);
    return true;
}

// A copy beside the script: {"file": plain file name, "hash": text}. Names with folders in them
// are refused, so a recording cannot make the game read files elsewhere.
bool ReadCopy(const json& item, const std::string& where, const std::filesystem::path& folder,
              std::filesystem::path& file, std::string& hash, std::string& error) {
    // On a value that is not an object, find gives end, so the type can be tested together with
    // the results below.
    const auto name = item.find("file");
    const auto digest = item.find("hash");
    if (!item.is_object() || name == item.end() || !name->is_string() || digest == item.end() || !digest->is_string()) {
        error = where + ": expected { \"file\": name, \"hash\": text }";
        return false;
    }
    const std::string text = name->get<std::string>();
    // Both kinds of slash are refused on every platform, so a script is accepted or refused alike
    // wherever it is read.
    if (text.empty() || text == "." || text == ".." || text.find_first_of("/\\") != std::string::npos) {
        error = where + ".file: expected a file name beside the script, without folders";
        return false;
    }
    // Only the path and the expected hash are kept; the copy is neither opened nor compared here.
    file = folder / text;
    hash = digest->get<std::string>();
    return true;
}

// Reads the optional head of a script. A part that is absent leaves its outputs as the caller set
// them, which is how Attach can later tell that no screen was given.
bool ParseStart(const json& document, const std::string& fileName, int64_t& seed, Engine::Vec2& screen, float& dpi,
                InputScript::Recording& recording, std::string& error) {
    if (document.contains("seed")) {
        const json& value = document["seed"];
        // The upper bound is the largest value of uint32_t, the type SetUpWorld casts the seed to.
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 0xffffffffLL) {
            error = fileName + ": seed: expected a whole number from 0 to 4294967295";
            return false;
        }
        seed = value.get<int64_t>();
    }
    if (document.contains("screen")) {
        const json& value = document["screen"];
        const std::string where = fileName + ": screen";
        // A screen without a dpi gets the default density of the engine's own backend.
        double width = 0, height = 0, density = Engine::DefaultInputBackend::cDefaultDpi;
        if (!value.is_object() || !ReadNumber(value, "width", width, where, error) ||
            !ReadNumber(value, "height", height, where, error))
            return false;
        if (value.contains("dpi") && !ReadNumber(value, "dpi", density, where, error)) return false;
        // The width must be at least 1 because Attach takes a width of 0 or less to mean that the
        // script has no screen.
        if (width < 1 || width > 100000 || height < 1 || height > 100000 || density <= 0 || density > 10000) {
            error = where + ": expected a width and height of 1-100000 pixels and a dpi of up to 10000";
            return false;
        }
        screen = {static_cast<float>(width), static_cast<float>(height)};
        dpi = static_cast<float>(density);
    }
    if (document.contains("recording")) {
        const json& value = document["recording"];
        const std::string where = fileName + ": recording";
        const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
        // Both keys must be there. A session that began without preferences says so with null, and
        // a missing key is an error.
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
        // Set last, so it is true only when each copy the script names has passed ReadCopy.
        recording.present = true;
    }
    return true;
}

// A recording is written as it is made, one action a line; when the game was killed it lacks its
// end. Cuts it after the last whole action and closes it; empty when that does not help.
std::string ClosedRecording(const std::string& text) {
    // Only text with this key is mended, so a slip in a handwritten script is reported as bad JSON
    // and not quietly trimmed.
    if (text.find("\"recording\"") == std::string::npos) return {};
    std::string cut = text;
    // Each try drops one more line from the end. A half-written action goes in the first try. If
    // the file stops after the line with the closing "]", the first try still ends in that bracket
    // and fails, and the second removes it and succeeds.
    for (int tries = 0; tries < 3; ++tries) {
        const size_t lineEnd = cut.find_last_of('\n');
        if (lineEnd == std::string::npos) return {};
        cut.resize(lineEnd);
        std::string closed = cut;
        // JSON allows no comma before a closing bracket, so the one that led to the lost action
        // must go as well.
        while (!closed.empty() && (closed.back() == ',' || std::isspace(static_cast<unsigned char>(closed.back()))))
            closed.pop_back();
        // Closes the actions list and the outer object, the two that a recording's header leaves
        // open.
        closed += "\n]}\n";
        if (json::accept(closed)) return closed;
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
    // Reached only by a value outside the enum; such a touch ends and does not stay down.
    return Engine::TouchPhase::Canceled;
}

} // namespace

void InputScript::Attach(Engine::World& world) {
    const bool anyTouch = std::any_of(mSegments.begin(), mSegments.end(),
                                      [](const Segment& segment) { return !segment.touches.empty(); });
    // The scripted backend is needed to play touches or to give the game the recorded screen. With
    // neither, the world keeps the input it has.
    if (!anyTouch && mScreenSize.x <= 0.0f) return;
    auto backend = std::make_unique<Engine::ScriptedInputBackend>();
    if (mScreenSize.x > 0.0f) {
        backend->SetScreenSize(mScreenSize);
        backend->SetDpi(mDpi);
    }
    // StartSegment hands over no touches until this is set, and it looks for the backend in the
    // world, so both lines must come before the call.
    mPlaysTouches = true;
    world.GetInput().SetBackend(std::move(backend));
    StartSegment(world, 0.0, 0);
}

void InputScript::StartSegment(Engine::World& world, double time, int64_t frame) {
    // The place in the script is reset before the early returns, because taps, commands and waits
    // need it even in a segment without touches.
    mOriginTime = time;
    mOriginFrame = frame;
    mNext = 0;
    mWaited = 0.0;
    if (!mPlaysTouches || mSegment >= mSegments.size() || mSegments[mSegment].touches.empty()) return;
    // A window puts its own input in place of the script's: its touches then cannot be played.
    auto* backend = dynamic_cast<Engine::ScriptedInputBackend*>(&world.GetInput().Backend());
    if (!backend) {
        // The flag keeps the warning to one line, however many later segments have touches.
        if (!mTouchesLost) Engine::Log::Warning("script: touches are played in headless runs only; these are skipped");
        mTouchesLost = true;
        return;
    }
    // A touch timed by step is shifted by the frame origin, and one timed in seconds gets -1 as
    // its frame. With an origin of 2 s, a touch at 0.5 is handed over for 2.5 s.
    for (const Action& touch : mSegments[mSegment].touches)
        backend->Add({mOriginTime + touch.at, touch.finger, ToTouchPhase(touch.phase), touch.position,
                      touch.frame >= 0 ? static_cast<int>(mOriginFrame + touch.frame) : -1});
}

// Looks at the first segment alone, because later ones count from a moment known only while
// playing. Actions timed in seconds do not raise the result, so it is 0 when none in that segment
// names a frame.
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
    // Tested first, so text that already parses is never trimmed.
    if (!json::accept(text.str())) {
        const std::string closed = ClosedRecording(text.str());
        if (!closed.empty()) {
            Engine::Log::Warning("the recording '{}' was cut short; it replays up to its last whole action",
                                 file.string());
            return Parse(closed, file.string(), script, error);
        }
    }
    // When mending did not help, the text goes to Parse as it was read, which then reports it as
    // invalid.
    return Parse(text.str(), file.string(), script, error);
}

bool InputScript::Parse(const std::string& text, const std::string& fileName, InputScript& script, std::string& error) {
    // The last argument turns exceptions off: bad text gives a discarded value, tested next.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = fileName + ": not valid JSON";
        return false;
    }
    if (!document.is_object() || !document.contains("actions") || !document["actions"].is_array()) {
        error = fileName + ": expected an object with an \"actions\" list";
        return false;
    }
    // Filled on the side and moved into script at the very end, so a script that fails to parse
    // leaves the caller's object untouched.
    InputScript parsed;
    if (!ParseStart(document, fileName, parsed.mSeed, parsed.mScreenSize, parsed.mDpi, parsed.mRecording, error))
        return false;
    const json& actions = document["actions"];
    for (size_t i = 0; i < actions.size(); ++i) {
        const std::string where = fileName + ": actions[" + std::to_string(i) + "]";
        const json& item = actions[i];
        if (item.is_object() && item.contains("wait")) {
            // A wait closes the current segment and opens the next. The items A, wait, B give two
            // segments: the first holds A and the wait, the second holds B and waits for nothing.
            Segment& segment = parsed.mSegments.back();
            // An empty name is refused because an empty waitFor is how BeforeFrame knows the last
            // segment.
            if (!item["wait"].is_string() || item["wait"].get<std::string>().empty()) {
                error = where + ".wait: expected an object name";
                return false;
            }
            segment.waitFor = item["wait"].get<std::string>();
            if (item.contains("at") && !ReadNumber(item, "at", segment.waitAt, where, error)) return false;
            if (item.contains("timeout") &&
                (!ReadNumber(item, "timeout", segment.waitTimeout, where, error) || segment.waitTimeout <= 0.0)) {
                error = where + ".timeout: expected seconds above 0";
                return false;
            }
            parsed.mSegments.emplace_back();
            continue;
        }
        // Taken anew for each item, since a wait may have opened another segment in between.
        Segment& segment = parsed.mSegments.back();
        if (!ParseAction(item, where, segment.actions, segment.touches, error)) return false;
    }
    auto byTime = [](const Action& a, const Action& b) {
        if ((a.frame >= 0) != (b.frame >= 0)) return a.frame >= 0; // frame-timed first; resolved per frame anyway
        return a.frame >= 0 ? a.frame < b.frame : a.at < b.at;
    };
    // The sort is stable, so actions due at the same moment run in the order the file lists them.
    // RunDue relies on this, as it goes through the list from front to back.
    for (Segment& segment : parsed.mSegments)
        std::stable_sort(segment.actions.begin(), segment.actions.end(), byTime);
    script = std::move(parsed);
    return true;
}

void InputScript::BeforeFrame(Engine::World& world, float frameDeltaTime) {
    const Engine::Clock& clock = world.GetClock();
    // The step has not run yet, so frame and time are moved on to the ones it will have. The time
    // scale is included, so actions timed in seconds slow down with the game.
    const int64_t frame = clock.FrameCount() + 1;
    const double time = clock.Time() + static_cast<double>(frameDeltaTime) * clock.TimeScale();
    constexpr double cEpsilon = 1e-6;
    while (mSegment < mSegments.size()) {
        // A wait is looked at only once all the actions before it have run. The loop lets one call
        // pass several waits that are already met.
        if (!RunDue(world, time, frame)) return;
        const Segment& segment = mSegments[mSegment];
        if (segment.waitFor.empty()) {
            // The last segment is finished. The index now lies past the end, which makes later
            // calls do nothing and WaitingFor answer with an empty name.
            ++mSegment;
            return;
        }
        if (mOriginTime + segment.waitAt > time + cEpsilon) return;
        if (!WaitMet(world)) {
            // Counted in unscaled time, so a game slowed to a stop still reaches the timeout. The
            // count begins once waitAt has been reached, and StartSegment sets it back to 0.
            mWaited += frameDeltaTime;
            if (mWaited > segment.waitTimeout) {
                Engine::Log::Error("script wait: '{}' did not show within {} s; the run ends here", segment.waitFor,
                                   segment.waitTimeout);
                world.RequestQuit();
                // Ends the script as well, so that no later action runs and the error is logged
                // once.
                mSegment = mSegments.size();
            }
            return;
        }
        // The next segment counts from the frame about to run, so its actions at 0 run in it.
        ++mSegment;
        // With 299 frames done the origin becomes 299, so an action at frame 1 is due in frame
        // 300, on the loop's next pass.
        StartSegment(world, clock.Time(), frame - 1);
    }
}

bool InputScript::RunDue(Engine::World& world, double time, int64_t frame) {
    constexpr double cEpsilon = 1e-6;
    std::vector<Action>& actions = mSegments[mSegment].actions;
    // Actions are few; scanning the rest keeps frame- and time-timed actions apart simply.
    for (size_t i = mNext; i < actions.size(); ++i) {
        Action& action = actions[i];
        // An emptied name is the mark of an action that has run. Entries stay in the list, so
        // indexes hold while it is scanned.
        if (action.name.empty()) continue; // already run
        // Due means now or earlier, so an action whose moment was passed while nothing ran still
        // gets its turn. The small margin covers summed float times: an action at 0.5 s is due at
        // 0.4999995.
        const bool due =
            action.frame >= 0 ? mOriginFrame + action.frame <= frame : mOriginTime + action.at <= time + cEpsilon;
        if (!due) continue;
        if (action.kind == Kind::Tap) {
            Engine::GameObject* target = world.GetScene().Find(action.name);
            // Told before the tap is made, so the observer hears of it ahead of whatever the tap
            // sets off, and also when the object is missing.
            if (mTapObserver) mTapObserver(action.name);
            // A missing target is logged and the action still counts as run, so the script does
            // not hang on it.
            if (!target)
                Engine::Log::Error("script tap: no active object named '{}'", action.name);
            else
                world.UI().Tap(*target); // logs why when the tap cannot reach the button
        } else {
            world.Commands().Run(action.name, action.argument);
        }
        action.name.clear();
    }
    // Moves past the finished entries at the front only. If entries 0 and 2 have run but 1 has
    // not, mNext stops at 1, and 2 is later skipped by its empty name.
    while (mNext < actions.size() && actions[mNext].name.empty())
        ++mNext;
    return mNext >= actions.size();
}

bool InputScript::WaitMet(Engine::World& world) const {
    Engine::GameObject* target = world.GetScene().Find(mSegments[mSegment].waitFor);
    if (!target) return false;
    // An object without a button only has to be found. A button must also have nothing that keeps
    // it from being tapped, so a tap placed right after the wait can reach it.
    if (!target->GetComponent<Engine::Button>()) return true;
    return world.UI().WhyNotTappable(*target).empty();
}

} // namespace WeldRun

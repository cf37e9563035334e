/*
 * Writes a session as a JSON script while it is played. Open copies the start files and opens the
 * output; Attach listens for debug commands. BeforeStep then writes the touches of the step just
 * done, while commands and taps are written as they come, timed for the next step. Whichever of
 * these comes first writes the header, and WriteAction puts the separators between actions. Finish
 * adds the last touches, a quit and a digest and closes the list, so it has to come after the last
 * step.
 */
#include "app/InputRecorder.h"

#include "app/StateDigest.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugCommands.h"
#include "engine/input/Input.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <iterator>
#include <sstream>

namespace WeldRun {
namespace {

constexpr int64_t cFlushSteps = 60; // a second of play

// These words are the ones ParsePhase in InputScript.cpp reads back; change both together.
const char* PhaseName(Engine::TouchPhase phase) {
    switch (phase) {
    case Engine::TouchPhase::Began:
        return "began";
    case Engine::TouchPhase::Moved:
        return "moved";
    case Engine::TouchPhase::Stationary:
        return "stationary";
    case Engine::TouchPhase::Ended:
        return "ended";
    case Engine::TouchPhase::Canceled:
        return "canceled";
    }
    return "canceled";
}

bool ReadText(const std::filesystem::path& file, std::string& text) {
    // Binary, so the text that is hashed and copied is the file's own bytes, line ends included.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

std::string Quoted(std::string_view text) { return nlohmann::json(std::string(text)).dump(); }

} // namespace

bool InputRecorder::Open(const std::filesystem::path& file, const Start& start, std::string& error) {
    mFile = file;
    mSeed = start.seed;
    const std::string name = file.filename().string();
    if (name.empty()) {
        error = "--record: expected a file name, not '" + file.string() + "'";
        return false;
    }
    // A session without a remote configuration file plays the defaults, as an empty one does.
    std::string remoteConfig;
    if (!ReadText(start.remoteConfig, remoteConfig)) remoteConfig = "{}\n";
    mRemoteConfigCopy = name + ".remote-config.json";
    mRemoteConfigHash = TextHashHex(remoteConfig);
    const std::filesystem::path folder = file.parent_path();
    if (!WriteText(folder / mRemoteConfigCopy, remoteConfig)) {
        error = "--record: cannot write '" + (folder / mRemoteConfigCopy).string() + "'";
        return false;
    }
    std::string preferences;
    if (ReadText(start.preferences, preferences)) {
        mPreferencesCopy = name + ".preferences.json";
        mPreferencesHash = TextHashHex(preferences);
        if (!WriteText(folder / mPreferencesCopy, preferences)) {
            error = "--record: cannot write '" + (folder / mPreferencesCopy).string() + "'";
            return false;
        }
    }
    // Opened after the copies: if one of them fails, IsOpen stays false and the other methods
    // write nothing.
    mOut.open(file, std::ios::binary | std::ios::trunc);
    if (!mOut) {
        error = "--record: cannot write '" + file.string() + "'";
        return false;
    }
    mLine.reserve(256);
    return true;
}

void InputRecorder::Attach(Engine::World& world) {
    world.Commands().SetRunListener([this, &world](std::string_view name, std::string_view argument) {
        if (name != "dump") RecordCommand(world, name, argument); // dump only writes a file
    });
}

void InputRecorder::RecordCommand(Engine::World& world, std::string_view name, std::string_view argument) {
    if (!IsOpen()) return;
    if (!mHeaderWritten) WriteHeader(world);
    // A command run between steps belongs to the step to come: after 12 steps it is written with
    // frame 13, and the replay runs it before its own step 13.
    const int64_t frame = world.GetClock().FrameCount() + 1;
    // ParseAction turns this short form back into the command ad with the answer as its argument.
    if (name == "ad") {
        WriteAction(frame, fmt::format("\"ad\": {}", Quoted(argument)));
        return;
    }
    if (name == "quit") mQuitWritten = true;
    if (argument.empty())
        WriteAction(frame, fmt::format("\"command\": {}", Quoted(name)));
    else
        WriteAction(frame, fmt::format("\"command\": {}, \"argument\": {}", Quoted(name), Quoted(argument)));
}

void InputRecorder::WriteHeader(Engine::World& world) {
    mScreen = world.GetInput().ScreenSize();
    mDpi = world.GetInput().Dpi();
    mOut << "{\n";
    mOut << fmt::format("  \"seed\": {},\n", mSeed);
    mOut << fmt::format("  \"screen\": {{ \"width\": {}, \"height\": {}, \"dpi\": {} }},\n", mScreen.x, mScreen.y,
                        mDpi);
    mOut << fmt::format("  \"recording\": {{ \"remoteConfig\": {{ \"file\": {}, \"hash\": \"{}\" }},\n",
                        Quoted(mRemoteConfigCopy), mRemoteConfigHash);
    mOut << fmt::format("                 \"build\": {{ \"version\": {}, \"revision\": {}, \"content\": {} }},\n",
                        Quoted(mBuild.version), Quoted(mBuild.revision), Quoted(mBuild.content));
    if (mPreferencesCopy.empty())
        mOut << "                 \"preferences\": null },\n";
    else
        mOut << fmt::format("                 \"preferences\": {{ \"file\": {}, \"hash\": \"{}\" }} }},\n",
                            Quoted(mPreferencesCopy), mPreferencesHash);
    // The list is left open until Finish closes it. ClosedRecording in InputScript.cpp mends a cut
    // file by adding the closing brackets, so the actions must stay the last member.
    mOut << "  \"actions\": [";
    mHeaderWritten = true;
}

void InputRecorder::WriteAction(int64_t frame, std::string_view body) {
    if (!mHeaderWritten) return; // nothing happens before the first step
    mLine.clear();
    // The comma goes in front of the next action, not behind this one, so what has been written so
    // far ends on a whole action and the finished list has no trailing comma.
    fmt::format_to(std::back_inserter(mLine), "{}\n    {{ \"frame\": {}, {} }}", mFirstAction ? "" : ",", frame, body);
    mOut.write(mLine.data(), static_cast<std::streamsize>(mLine.size()));
    mFirstAction = false;
}

void InputRecorder::WriteTouches(Engine::World& world) {
    const int64_t step = world.GetClock().FrameCount();
    // Both BeforeStep and Finish come here; the guard keeps a step from being written twice, and
    // step 0 has nothing to write.
    if (step <= mTouchesWrittenFor) return;
    mTouchesWrittenFor = step;
    const Engine::Vec2 screen = world.GetInput().ScreenSize();
    const float dpi = world.GetInput().Dpi();
    if (screen != mScreen || dpi != mDpi) {
        mScreen = screen;
        mDpi = dpi;
        WriteAction(step, fmt::format("\"screen\": {{ \"width\": {}, \"height\": {}, \"dpi\": {} }}", screen.x,
                                      screen.y, dpi));
    }
    for (const Engine::Touch& touch : world.GetInput().Touches()) {
        if (touch.phase == Engine::TouchPhase::Stationary) continue; // a finger held still needs no event
        WriteAction(step, fmt::format("\"touch\": {{ \"finger\": {}, \"phase\": \"{}\", \"x\": {}, \"y\": {} }}",
                                      touch.fingerId, PhaseName(touch.phase), touch.position.x, touch.position.y));
    }
}

void InputRecorder::BeforeStep(Engine::World& world) {
    if (!IsOpen()) return;
    if (!mHeaderWritten) WriteHeader(world);
    WriteTouches(world);
    const int64_t step = world.GetClock().FrameCount();
    // The first flush falls at step 60. The digest goes in after that step's touches and before
    // the flush, so the flushed text ends with a checkpoint.
    if (step - mLastFlush >= cFlushSteps) {
        WriteReached(world);
        mOut.flush();
        mLastFlush = step;
    }
}

void InputRecorder::WriteReached(Engine::World& world) {
    const int64_t step = world.GetClock().FrameCount();
    // Frames in a script start at 1, so a session with no step gets no digest.
    if (step > 0) WriteAction(step, fmt::format("\"reached\": {}", Quoted(StateDigest(world))));
}

void InputRecorder::RecordTap(Engine::World& world, const std::string& name) {
    if (!IsOpen()) return;
    if (!mHeaderWritten) WriteHeader(world);
    WriteAction(world.GetClock().FrameCount() + 1, fmt::format("\"tap\": {}", Quoted(name)));
}

bool InputRecorder::Finish(Engine::World& world) {
    // Dropped even when nothing was recorded, since the listener refers to this recorder and to
    // the world.
    world.Commands().SetRunListener({});
    if (!IsOpen()) return true;
    if (!mHeaderWritten) WriteHeader(world);
    WriteTouches(world);
    const int64_t last = world.GetClock().FrameCount();
    // The replay runs a command before the step it is timed for, and FixedStepLoop still takes
    // that step, so a quit at the last step lets it run.
    if (!mQuitWritten && last > 0) WriteAction(last, "\"command\": \"quit\"");
    WriteReached(world);
    mOut << "\n  ]\n}\n";
    mOut.flush();
    // A stream's error state sticks, so this one test after the flush covers the writes before it.
    const bool written = static_cast<bool>(mOut);
    mOut.close();
    if (!written) {
        Engine::Log::Error("--record: the recording '{}' could not be written whole", mFile.string());
        return false;
    }
    Engine::Log::Info("recorded {} steps into '{}'; replay with --headless --script", last, mFile.string());
    return true;
}

} // namespace WeldRun

#ifdef WELDRUN_HAS_WINDOW
#include "WindowTestSupport.h"

#include "app/GameSetup.h"
#include "app/InputRecorder.h"
#include "app/SessionTaps.h"
#include "app/StateDigest.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"
#include "support/GameRun.h"

#include <nlohmann/json.hpp>
#include <fmt/format.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>


namespace {

using namespace WeldRun;

// One mouse event of the session: pushed into SDL's queue before step `step - 1` runs, so the
// window reads it just before step `step` (window units, y down).
struct MouseEvent {
    int step;
    Uint32 type;
    int x, y;
};

// A game world set up for a window session, recorded into `recording`.
class WindowRecording : public ::testing::Test {
protected:
    void Start(int frames, uint32_t seed, const char* name) {
        options.frames = frames;
        options.seed = seed;
        options.mute = true;
        options.dataDir = work.Path() / "data";
        world = std::make_unique<Engine::World>(Engine::WorldDesc{options.dataDir, {}});
        ASSERT_TRUE(SetUpWorld(options, *world, context));
        recording = work.Path() / name;
        std::string error;
        ASSERT_TRUE(recorder.Open(
            recording, {seed, options.dataDir / "remote-config.json", options.dataDir / "preferences.json"}, error))
            << error;
        recorder.Attach(*world);
    }

    TestSupport::TempFolder work;
    RunOptions options;
    std::unique_ptr<GameContext> context; // outlives the world
    std::unique_ptr<Engine::World> world;
    InputRecorder recorder;
    std::filesystem::path recording;
};

// The game in a real window, played through SDL's event queue: a quick click on the start
// button (press and release in one frame), a long drag that steers left and right, and a quick
// tap on the road. The recording of that session, and a script of the same touches, replay
// headless (at other frame times too) to the window's digest.
TEST_F(WindowRecording, ADrivenWindowSessionReplaysHeadlessToTheSameDigest) {
    SKIP_WITHOUT_XVFB();
    Start(420, 9, "window.json");
    Engine::World& world = *this->world;

    std::vector<MouseEvent> played;
    const auto push = [&](int step, Uint32 type, int x, int y) {
        WindowTest::PushMouse(type, x, y);
        played.push_back({step, type, x, y});
    };
    Engine::Vec2 screen{0.0f};
    float dpi = 0.0f;
    bool startFound = false;
    const int result = RunWindowed(options, world, [&](Engine::World& w) {
        recorder.BeforeStep(w);
        const int next = static_cast<int>(w.GetClock().FrameCount()) + 2; // the step that reads what is pushed now
        screen = w.GetInput().ScreenSize();
        dpi = w.GetInput().Dpi();
        if (next == 91) {
            for (const Engine::UIDrawItem& item : w.UI().CollectDrawables()) {
                if (item.object->Name() != "StartButton" || !item.button) continue;
                const Engine::Vec2 pixel = w.UI().CanvasToScreen(item.rect.Center());
                const int x = static_cast<int>(std::lround(pixel.x)),
                          y = static_cast<int>(std::lround(screen.y - pixel.y));
                push(next, SDL_MOUSEBUTTONDOWN, x, y);
                push(next, SDL_MOUSEBUTTONUP, x, y);
                startFound = true;
                break;
            }
        }
        if (next == 120) push(next, SDL_MOUSEBUTTONDOWN, 270, 700);
        if (next > 120 && next < 300 && next % 5 == 0)
            push(next, SDL_MOUSEMOTION, 270 + static_cast<int>(std::lround(90.0 * std::sin(next * 0.05))), 700);
        if (next == 300) push(next, SDL_MOUSEBUTTONUP, 250, 700);
        if (next == 330) {
            push(next, SDL_MOUSEBUTTONDOWN, 400, 500);
            push(next, SDL_MOUSEBUTTONUP, 400, 500);
        }
    });
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(startFound) << "no start button on the screen";
    ASSERT_TRUE(recorder.Finish(world));
    const std::string digest = StateDigest(world);
    const nlohmann::json windowDump = world.Dump().Build();
    ASSERT_EQ(windowDump["character"]["started"], true) << "the quick click missed the start button";

    // The recording, headless, in a new data folder.
    const std::string replay = std::string("'") + WELDRUN_BINARY + "' --headless --data-dir '" +
                               (work.Path() / "replay").string() + "' --dump-state '" +
                               (work.Path() / "replay.json").string() + "' --script '" + recording.string() +
                               "' > /dev/null 2> '" + (work.Path() / "replay.log").string() + "'";
    ASSERT_EQ(std::system(replay.c_str()), 0) << TestSupport::ReadFile(work.Path() / "replay.log");
    EXPECT_EQ(nlohmann::json::parse(TestSupport::ReadFile(work.Path() / "replay.json"))["digest"], digest);

    // The same touches written as a script, played headless at 30 Hz, 144 Hz and uneven frames.
    std::string actions;
    for (const MouseEvent& event : played) {
        const char* phase = event.type == SDL_MOUSEBUTTONDOWN ? "began"
                            : event.type == SDL_MOUSEMOTION   ? "moved"
                                                              : "ended";
        actions += fmt::format(
            "{}{{ \"frame\": {}, \"touch\": {{ \"finger\": 0, \"phase\": \"{}\", \"x\": {}, \"y\": {} }} }}",
            actions.empty() ? "" : ",\n", event.step, phase, event.x, screen.y - static_cast<float>(event.y));
    }
    const std::filesystem::path script = work.Path() / "script.json";
    TestSupport::WriteFile(script, fmt::format(R"({{ "seed": 9, "screen": {{ "width": {}, "height": {}, "dpi": {} }},
        "actions": [ {} ] }})",
                                               screen.x, screen.y, dpi, actions));
    for (const char* frameTime : {"--fixed-dt 0.0333333333", "--fixed-dt 0.0069444444", "--uneven-dt 3"}) {
        SCOPED_TRACE(frameTime);
        const std::filesystem::path run = work.Path() / (std::string("script-") + (frameTime + 2));
        std::filesystem::create_directories(run);
        const TestSupport::GameRun played = TestSupport::RunWeldrun(
            run, options.frames, run / "data", std::string(frameTime) + " --script '" + script.string() + "'");
        ASSERT_EQ(played.exitCode, 0) << played.log;
        EXPECT_EQ(played.dump["digest"], digest);
    }
}

// The game in a real window played with the mouse, the window resized in the middle of a drag
// and the drag going on at the new size: the recording holds the change of screen at its step,
// and its headless replay ends in the window's state.
TEST_F(WindowRecording, AResizedWindowSessionReplaysToItsDigest) {
    SKIP_WITHOUT_XVFB();
    Start(360, 4, "resized.json");
    Engine::World& world = *this->world;

    SessionTaps taps;
    taps.SetObserver([this](Engine::World& w, const std::string& name) { recorder.RecordTap(w, name); });
    Engine::Vec2 first{0.0f}, last{0.0f};
    const int result = RunWindowed(options, world, [&](Engine::World& w) {
        recorder.BeforeStep(w);
        const int next = static_cast<int>(w.GetClock().FrameCount()) + 2;
        const Engine::Vec2 screen = w.GetInput().ScreenSize();
        if (next == 2) first = screen;
        last = screen;
        if (next == 91) taps.Tap(w, "StartButton"); // through the session's recorded tap path
        if (next == 120) WindowTest::PushMouse(SDL_MOUSEBUTTONDOWN, 270, 700);
        if (next > 120 && next < 320 && next % 4 == 0)
            WindowTest::PushMouse(SDL_MOUSEMOTION,
                                  static_cast<int>(screen.x * 0.5f + 80.0f * std::sin(static_cast<float>(next) * 0.05f)),
                                  static_cast<int>(screen.y * 0.7f));
        if (next == 200) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 720, 1000);
        if (next == 320) WindowTest::PushMouse(SDL_MOUSEBUTTONUP, 300, 700);
    });
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(recorder.Finish(world));
    ASSERT_NE(first, last) << "the window did not change size";
    const std::string text = TestSupport::ReadFile(recording);
    EXPECT_NE(text.find(fmt::format("\"screen\": {{ \"width\": {}, \"height\": {}", last.x, last.y)),
              std::string::npos)
        << "the new size is recorded";
    const std::string digest = StateDigest(world);
    ASSERT_EQ(world.Dump().Build()["character"]["started"], true) << digest;

    const TestSupport::GameRun replayed =
        TestSupport::RunWeldrun(work.Path(), options.frames, work.Path() / "replay", "--script '" + recording.string() + "'");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.log;
    EXPECT_EQ(replayed.dump["digest"], digest);
    EXPECT_EQ(replayed.log.find("no longer as recorded"), std::string::npos) << replayed.log;
}

// The game as a player runs it, in a window, recording, killed (SIGKILL) while a finger is held
// down after a drag: the recording replays up to its last flushed step, and there it shows the
// state the window recorded.
TEST_F(WindowRecording, AWindowKilledMidDragReplaysToItsLastFlushedStep) {
    SKIP_WITHOUT_XVFB();
    const std::filesystem::path script = work.Path() / "drag.json";
    TestSupport::WriteFile(script, R"({ "seed": 21, "actions": [
        { "wait": "StartButton" },
        { "at": 0.5, "tap": "StartButton" },
        { "at": 1.0, "touch": { "finger": 0, "phase": "began", "x": 270, "y": 300 } },
        { "at": 1.5, "touch": { "finger": 0, "phase": "moved", "x": 330, "y": 300 } },
        { "at": 2.0, "touch": { "finger": 0, "phase": "moved", "x": 240, "y": 300 } },
        { "at": 600, "touch": { "finger": 0, "phase": "ended", "x": 240, "y": 300 } } ] })");
    recording = work.Path() / "killed.json";
    const std::string binary = WELDRUN_BINARY, data = (work.Path() / "data").string(), scriptText = script.string(),
                      recordingText = recording.string();
    std::vector<const char*> argv = {binary.c_str(), "--mute",   "--data-dir", data.c_str(), "--script",
                                     scriptText.c_str(), "--record", recordingText.c_str(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = (work.Path() / "window.log").string();
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &files, nullptr, const_cast<char* const*>(argv.data()), environ), 0);
    posix_spawn_file_actions_destroy(&files);

    // Killed once a few seconds of the held finger are flushed (the finger went down near step 130).
    const std::regex cReached(R"re("frame": (\d+), "reached": ("[^"]*"))re");
    int64_t lastReached = 0;
    std::string lastDigest;
    const auto readLastReached = [&] {
        std::string text = TestSupport::ReadFile(recording);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), cReached); it != std::sregex_iterator(); ++it) {
            lastReached = std::stoll((*it)[1]);
            lastDigest = nlohmann::json::parse((*it)[2].str()).get<std::string>();
        }
        return text;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (lastReached < 480 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        readLastReached();
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string text = readLastReached();
    ASSERT_GE(lastReached, 480) << TestSupport::ReadFile(work.Path() / "window.log");
    ASSERT_EQ(text.find("\"phase\": \"ended\""), std::string::npos) << "the finger is still down";
    ASSERT_NE(text.find("\"phase\": \"began\""), std::string::npos) << text.substr(0, 2000);

    const TestSupport::GameRun replayed =
        TestSupport::RunWeldrun(work.Path(), 0, work.Path() / "replay", "--script '" + recording.string() + "'");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.log;
    EXPECT_NE(replayed.log.find("was cut short"), std::string::npos) << replayed.log;
    EXPECT_EQ(replayed.log.find("no longer as recorded"), std::string::npos) << replayed.log;
    EXPECT_EQ(replayed.dump["frame"].get<int64_t>(), lastReached) << "the replay runs to the last flushed step";
    EXPECT_EQ(replayed.dump["digest"], lastDigest);
    EXPECT_EQ(replayed.dump["character"]["started"], true);
}

} // namespace
#endif

#ifdef WELDRUN_HAS_WINDOW
#include "WindowTestSupport.h"

#include "app/GameSetup.h"
#include "app/InputRecorder.h"
#include "app/StateDigest.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"
#include "support/GameRun.h"

#include <fmt/format.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace WeldRun;

// One mouse event of the session: pushed into SDL's queue before step `step - 1` runs, so the
// window reads it just before step `step` (window units, y down).
struct MouseEvent {
    int step;
    Uint32 type;
    int x, y;
};

// The game in a real window, played through SDL's event queue: a quick click on the start
// button (press and release in one frame), a long drag that steers left and right, and a quick
// tap on the road. The recording of that session, and a script of the same touches, replay
// headless (at other frame times too) to the window's digest.
TEST(WindowRecording, ADrivenWindowSessionReplaysHeadlessToTheSameDigest) {
    SKIP_WITHOUT_XVFB();
    TestSupport::TempFolder work;
    RunOptions options;
    options.frames = 420;
    options.seed = 9;
    options.mute = true;
    options.dataDir = work.Path() / "data";
    std::unique_ptr<GameContext> context;
    Engine::World world(Engine::WorldDesc{options.dataDir, {}});
    ASSERT_TRUE(SetUpWorld(options, world, context));

    InputRecorder recorder;
    std::string error;
    const std::filesystem::path recording = work.Path() / "window.json";
    ASSERT_TRUE(recorder.Open(recording,
                              {9, options.dataDir / "remote-config.json", options.dataDir / "preferences.json"}, error))
        << error;
    recorder.Attach(world);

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

} // namespace
#endif

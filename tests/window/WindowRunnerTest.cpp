#ifdef WELDRUN_HAS_WINDOW
#include "WindowTestSupport.h"

#include "engine/World.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace WeldRun;

// A world on a private data folder, and a run of the window with a hook that sees each frame
// number (1 for the hook before the first step).
class WindowRun : public ::testing::Test {
protected:
    WindowRun() : mWorld(Engine::WorldDesc{mData.Path(), {}}) {}

    int Run(int frames, std::function<void(Engine::World&, int frame)> hook) {
        RunOptions options;
        options.frames = frames;
        int frame = 0;
        return RunWindowed(options, mWorld, [&](Engine::World& world) { hook(world, ++frame); });
    }
    Engine::World& World() { return mWorld; }
    const std::filesystem::path& Data() const { return mData.Path(); }

private:
    TestSupport::TempFolder mData;
    Engine::World mWorld;
};

using WindowTest::PushKey;
using WindowTest::PushMouse;

TEST(WindowRunnerNoDisplay, ReturnsNoDisplayWithoutTouchingTheWorld) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(name); // NOLINT(concurrency-mt-unsafe): the test's own thread is the only one yet
    }
    TestSupport::TempFolder data;
    Engine::World world(Engine::WorldDesc{data.Path(), {}});
    bool hookRan = false;
    const int result = RunWindowed(RunOptions{}, world, [&](Engine::World&) { hookRan = true; });
    for (size_t i = 0; i < saved.size(); ++i)
        if (saved[i]) setenv(names[i], saved[i]->c_str(), 1); // NOLINT(concurrency-mt-unsafe): the world is gone

    EXPECT_EQ(result, cNoDisplay);
    EXPECT_FALSE(hookRan);
    EXPECT_EQ(world.GetClock().FrameCount(), 0);
}

// Each way out ends the loop cleanly (exit code 0) right after the frame that asked for it.
TEST_F(WindowRun, QuitsOnEscapeWindowCloseOrRequest) {
    SKIP_WITHOUT_XVFB();
    struct Case {
        const char* name;
        std::function<void(Engine::World&)> ask;
    };
    const Case cases[] = {
        {"Esc", [](Engine::World&) { PushKey(SDLK_ESCAPE); }},
        {"window close",
         [](Engine::World&) {
             SDL_Event event{};
             event.type = SDL_QUIT;
             SDL_PushEvent(&event);
         }},
        {"World::RequestQuit", [](Engine::World& world) { world.RequestQuit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder data;
        Engine::World world(Engine::WorldDesc{data.Path(), {}});
        RunOptions options; // no frame limit
        int frame = 0;
        const int result = RunWindowed(options, world, [&](Engine::World& w) {
            if (++frame == 3) c.ask(w);
            if (frame == 30) {
                ADD_FAILURE() << "the window did not quit";
                w.RequestQuit();
            }
        });
        EXPECT_EQ(result, 0);
        // Events are read at the start of the next frame; a request is honoured after its frame.
        EXPECT_EQ(world.GetClock().FrameCount(), 3);
    }
}

// Whatever the display's frame times, the game advances in whole steps of 1/60 s.
TEST_F(WindowRun, RunsTheGivenNumberOfFixedSteps) {
    SKIP_WITHOUT_XVFB();
    std::vector<float> frameTimes;
    EXPECT_EQ(Run(5, [&](Engine::World& world, int) { frameTimes.push_back(world.GetClock().UnscaledDeltaTime()); }),
              0);
    EXPECT_EQ(World().GetClock().FrameCount(), 5);
    ASSERT_EQ(frameTimes.size(), 5u);
    for (size_t i = 1; i < frameTimes.size(); ++i)
        EXPECT_EQ(frameTimes[i], 1.0f / 60.0f);
}

TEST_F(WindowRun, F12WritesNumberedScreenshotsIntoTheDataFolder) {
    SKIP_WITHOUT_XVFB();
    // Two presses read before one step ask for two pictures, taken on two rendered frames.
    EXPECT_EQ(Run(12,
                  [](Engine::World&, int frame) {
                      if (frame == 1 || frame == 2) PushKey(SDLK_F12);
                  }),
              0);
    EXPECT_TRUE(std::filesystem::is_regular_file(Data() / "screenshot-0001.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(Data() / "screenshot-0002.png"));
    EXPECT_FALSE(std::filesystem::exists(Data() / "screenshot-0003.png"));
}

// A drag with the mouse, pushed into SDL's queue: finger 0 begins, moves by the mouse's
// motion (y up), stays put while the mouse rests, and ends on release.
TEST_F(WindowRun, MouseDragBecomesTheTouchesOfFingerZero) {
    SKIP_WITHOUT_XVFB();
    std::vector<std::vector<Engine::Touch>> seen; // touches of frames 1..N, read before the next frame
    const int result = Run(7, [&](Engine::World& world, int frame) {
        if (frame > 1) seen.push_back(world.GetInput().Touches());
        switch (frame) {
        case 1:
            PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
            break;
        case 3:
            PushMouse(SDL_MOUSEMOTION, 130, 180);
            break;
        case 5:
            PushMouse(SDL_MOUSEBUTTONUP, 130, 180);
            break;
        default:
            break;
        }
    });
    ASSERT_EQ(result, 0);
    ASSERT_EQ(seen.size(), 6u);
    const float height = World().GetInput().ScreenSize().y;
    ASSERT_GT(height, 0.0f);

    struct Expected {
        std::optional<Engine::TouchPhase> phase; // nullopt: no touch that frame
        Engine::Vec2 position;
        Engine::Vec2 delta;
    };
    using Engine::TouchPhase;
    const Expected expected[] = {
        {std::nullopt, {}, {}}, // frame 1: nothing yet
        {TouchPhase::Began, {100.0f, height - 200.0f}, {0.0f, 0.0f}},
        {TouchPhase::Stationary, {100.0f, height - 200.0f}, {0.0f, 0.0f}},
        {TouchPhase::Moved, {130.0f, height - 180.0f}, {30.0f, 20.0f}},
        {TouchPhase::Stationary, {130.0f, height - 180.0f}, {0.0f, 0.0f}},
        {TouchPhase::Ended, {130.0f, height - 180.0f}, {0.0f, 0.0f}},
    };
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        if (!expected[i].phase) {
            EXPECT_TRUE(seen[i].empty());
            continue;
        }
        ASSERT_EQ(seen[i].size(), 1u);
        const Engine::Touch& touch = seen[i][0];
        EXPECT_EQ(touch.fingerId, 0);
        EXPECT_EQ(touch.phase, *expected[i].phase);
        EXPECT_FLOAT_EQ(touch.position.x, expected[i].position.x);
        EXPECT_FLOAT_EQ(touch.position.y, expected[i].position.y);
        EXPECT_FLOAT_EQ(touch.deltaPosition.x, expected[i].delta.x);
        EXPECT_FLOAT_EQ(touch.deltaPosition.y, expected[i].delta.y);
    }
}

// The window out of the player's view asks the game for a pause: another window focused, the
// window minimised or hidden; each request goes with its opposite, and none is left once the
// window has closed.
TEST_F(WindowRun, LosingFocusMinimisingOrHidingAsksForAPauseUntilTheWindowIsBackInFront) {
    auto push = [](Uint8 windowEvent) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        SDL_PushEvent(&event);
    };
    const struct {
        Uint8 away, back;
        Engine::PauseReason reason;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, Engine::PauseReason::Unfocused},
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, Engine::PauseReason::Minimised},
        {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, Engine::PauseReason::Minimised},
    };
    std::vector<std::string> wrong;
    Run(static_cast<int>(std::size(cases)) * 10 + 5, [&](Engine::World& world, int frame) {
        const int index = (frame - 1) / 10, at = (frame - 1) % 10;
        if (index >= static_cast<int>(std::size(cases))) return;
        const auto& c = cases[index];
        if (at == 1) push(c.away);
        if (at == 4 && !world.Pauses().Has(c.reason)) wrong.push_back("no pause after event " + std::to_string(c.away));
        if (at == 5) push(c.back);
        if (at == 8 && world.Pauses().Any()) wrong.push_back("a pause left after event " + std::to_string(c.back));
    });
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    EXPECT_FALSE(World().Pauses().Any());
}

// With another window focused, the click that brings the game to the front also reaches it
// (SDL's click-through), so one click on a button is a tap and not only a focus.
TEST_F(WindowRun, TheClickThatFocusesTheWindowReachesTheGame) {
    std::optional<std::string> clickThrough; // SDL's own text is gone once the window has closed
    Run(2, [&](Engine::World&, int) {
        if (const char* hint = SDL_GetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH)) clickThrough = hint;
    });
    ASSERT_TRUE(clickThrough.has_value()) << "not set: the focusing click is dropped";
    EXPECT_EQ(*clickThrough, "1");
}

} // namespace
#endif

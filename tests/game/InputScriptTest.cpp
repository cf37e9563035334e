// Input scripts that wait for something to show: the actions after a wait are held back until the
// named object is active and are timed from that frame; a wait that is never met ends the run
// with an error instead of leaving it hanging.
#include "support/WorldFixture.h"

#include "app/InputScript.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugCommands.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class InputScriptTest : public TestSupport::WorldFixture {
protected:
    InputScriptTest() {
        World().Commands().Register("mark", "", "", [this](std::string_view argument) {
            marks.push_back({std::string(argument), World().GetClock().FrameCount() + 1});
        });
    }
    void Load(const std::string& text) {
        std::string error;
        ASSERT_TRUE(WeldRun::InputScript::Parse(text, "script.json", script, error)) << error;
        script.Attach(World());
    }
    // One frame as the runners play it: the script first, then the world.
    void Play(int frames) {
        for (int i = 0; i < frames && !World().QuitRequested(); ++i) {
            script.BeforeFrame(World(), cFrameTime);
            World().Step(cFrameTime);
        }
    }

    struct Mark {
        std::string name;
        int64_t frame;
    };
    std::vector<Mark> marks;
    WeldRun::InputScript script;
};

TEST_F(InputScriptTest, ActionsAfterAWaitRunOnlyOnceTheObjectShowsAndCountFromThere) {
    Engine::GameObject& panel = Scene().CreateObject("Panel");
    panel.SetActive(false);
    Load(R"({ "actions": [
        { "at": 0.1, "command": "mark", "argument": "before" },
        { "wait": "Panel", "timeout": 30 },
        { "at": 0.0, "command": "mark", "argument": "shown" },
        { "at": 0.5, "command": "mark", "argument": "later" },
        { "at": 0.25, "touch": { "finger": 0, "phase": "began", "x": 10, "y": 20 } } ] })");
    Play(120);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].name, "before");
    EXPECT_EQ(script.WaitingFor(), "Panel");
    EXPECT_EQ(World().GetInput().TouchCount(), 0u) << "the touch after the wait is held back too";

    panel.SetActive(true); // shows during frame 120; the wait is met before frame 121
    Play(1);               // actions at 0 run in the very next frame
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1].name, "shown");
    EXPECT_EQ(marks[1].frame, 121);
    Play(13);
    EXPECT_EQ(World().GetInput().TouchCount(), 0u);
    Play(1); // 0.25 s (15 frames) after the frame the wait was met in: frame 135
    ASSERT_EQ(World().GetInput().TouchCount(), 1u);
    EXPECT_EQ(World().GetInput().GetTouch(0).phase, Engine::TouchPhase::Began);
    Play(60);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[2].name, "later");
    EXPECT_EQ(marks[2].frame, 150) << "0.5 s (30 frames) after the frame the wait was met in";
    EXPECT_TRUE(script.Finished());
}

TEST_F(InputScriptTest, AWaitThatIsNeverMetLogsWhatItWaitedForAndEndsTheRun) {
    Engine::Log::Capture log;
    Load(R"({ "actions": [
        { "wait": "Nothing", "timeout": 1 },
        { "at": 0.0, "command": "mark", "argument": "never" } ] })");
    Play(600);
    EXPECT_TRUE(World().QuitRequested());
    EXPECT_LE(World().GetClock().FrameCount(), 62);
    EXPECT_TRUE(log.Contains("script wait: 'Nothing' did not show within 1 s", Engine::Log::Level::Error));
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(script.Finished());
}

// The window replaces the input backend after the script attached its own: the touches of later
// steps are skipped with a warning rather than handed to a backend that is gone.
TEST_F(InputScriptTest, TouchesAfterAWaitAreSkippedWhenTheInputIsNoLongerTheScripts) {
    Engine::Log::Capture log;
    Scene().CreateObject("Panel");
    Load(R"({ "actions": [
        { "wait": "Panel", "at": 0.1 },
        { "at": 0.1, "touch": { "finger": 0, "phase": "began", "x": 10, "y": 20 } },
        { "at": 0.2, "command": "mark", "argument": "after" } ] })");
    World().GetInput().SetBackend(std::make_unique<Engine::DefaultInputBackend>());
    Play(30);
    EXPECT_EQ(World().GetInput().TouchCount(), 0u);
    EXPECT_TRUE(log.Contains("touches are played in headless runs only", Engine::Log::Level::Warning));
    ASSERT_EQ(marks.size(), 1u) << "taps and commands still run";
}

TEST_F(InputScriptTest, BadWaitsAreReportedWithTheirPlace) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({ "actions": [ { "wait": 3 } ] })", "script.json: actions[0].wait: expected an object name"},
        {R"({ "actions": [ { "wait": "" } ] })", "script.json: actions[0].wait: expected an object name"},
        {R"({ "actions": [ { "at": 1, "tap": "A" }, { "wait": "A", "timeout": 0 } ] })",
         "script.json: actions[1].timeout: expected seconds above 0"},
        {R"({ "actions": [ { "wait": "A", "at": "soon" } ] })", "script.json: actions[0].at: expected a number"},
    };
    for (const auto& c : cases) {
        WeldRun::InputScript parsed;
        std::string error;
        EXPECT_FALSE(WeldRun::InputScript::Parse(c.text, "script.json", parsed, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

} // namespace

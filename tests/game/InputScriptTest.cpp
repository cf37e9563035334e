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

// Plays parsed scripts against a fixture world frame by frame and reads the outcome from the marks
// a test command leaves, the touches the world sees and the script's own account of its state. A
// test first loads a script, which parses and attaches it, and then plays frames; 60 frames make a
// second, so expected frame numbers can be exact. The last two tests play nothing: they parse
// texts directly and compare the error word for word.
class InputScriptTest : public TestSupport::WorldFixture {
protected:
    InputScriptTest() {
        World().Commands().Register("mark", "", "", [this](std::string_view argument) {
            // The command runs before the coming frame is counted, so one is added to name that
            // frame: after 120 played frames the count is 120 and the mark says 121. The argument
            // is copied because a string_view does not own its text.
            marks.push_back({std::string(argument), World().GetClock().FrameCount() + 1});
        });
    }
    // A failed assertion leaves Load alone, not the calling test, so after a parse error the
    // script stays unattached and the test's later checks still run.
    void Load(const std::string& text) {
        std::string error;
        ASSERT_TRUE(WeldRun::InputScript::Parse(text, "script.json", script, error)) << error;
        script.Attach(World());
    }
    // One frame as the runners play it: the script first, then the world.
    void Play(int frames) {
        // The count is an upper limit: a quit request stops the loop, which is how Play(600) can
        // end near frame 60.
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
    // The touch at 0.25 stands after the mark at 0.5, so this also shows that actions go by their
    // time and not by their place in the list.
    Load(R"({ "actions": [
        { "at": 0.1, "command": "mark", "argument": "before" },
        { "wait": "Panel", "timeout": 30 },
        { "at": 0.0, "command": "mark", "argument": "shown" },
        { "at": 0.5, "command": "mark", "argument": "later" },
        { "at": 0.25, "touch": { "finger": 0, "phase": "began", "x": 10, "y": 20 } } ] })");
    // 120 frames are 2 s: longer than the 0.5 s of the last mark, so a held action timed from the
    // start would have run by now, yet far from the 30 s timeout.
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
    // Ends at frame 195, well past the last mark, which is due in frame 120 + 30 = 150; the stored
    // frame number, not the moment of checking, proves the timing.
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
    // 600 frames are ten times the timeout, so a wait that did not end the run would play them all
    // and break the frame limit below.
    Play(600);
    EXPECT_TRUE(World().QuitRequested());
    // 1 s is 60 frames, so the run may go at most two frames past the timeout.
    EXPECT_LE(World().GetClock().FrameCount(), 62);
    EXPECT_TRUE(log.Contains("script wait: 'Nothing' did not show within 1 s", Engine::Log::Level::Error));
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(script.Finished());
}

// The window replaces the input backend after the script attached its own: the script's touches
// (of the first stretch and after a wait) are played over the window's, which gets the pointer
// back once they are done.
TEST_F(InputScriptTest, TouchesArePlayedOverAWindowsInputAndThenGiveItBack) {
    Scene().CreateObject("Panel");
    Load(R"({ "actions": [
        { "frame": 2, "touch": { "finger": 0, "phase": "began", "x": 10, "y": 20 } },
        { "frame": 3, "touch": { "finger": 0, "phase": "ended", "x": 10, "y": 20 } },
        { "wait": "Panel", "at": 0.1 },
        { "at": 0.1, "touch": { "finger": 0, "phase": "began", "x": 30, "y": 40 } },
        { "at": 0.2, "touch": { "finger": 0, "phase": "ended", "x": 30, "y": 40 } },
        { "at": 0.2, "command": "mark", "argument": "after" } ] })");
    World().GetInput().SetBackend(std::make_unique<Engine::DefaultInputBackend>());
    // The finger goes down in frame 2 and lifts in frame 3, so the touch has to be read exactly
    // here.
    Play(2);
    ASSERT_EQ(World().GetInput().TouchCount(), 1u) << "the first stretch's touch";
    EXPECT_EQ(World().GetInput().GetTouch(0).position, Engine::Vec2(10.0f, 20.0f));
    bool later = false;
    // The second touch is held from 0.1 to 0.2 s, about 6 frames, so it is looked for after each
    // of 30 frames rather than in one exact frame. The position has to match too, as the first
    // touch could also give a count of 1.
    for (int i = 0; i < 30; ++i) {
        Play(1);
        later = later || (World().GetInput().TouchCount() == 1 &&
                          World().GetInput().GetTouch(0).position == Engine::Vec2(30.0f, 40.0f));
    }
    EXPECT_TRUE(later) << "the touch after the wait";
    ASSERT_EQ(marks.size(), 1u) << "taps and commands still run";
    EXPECT_TRUE(script.Finished());
    Play(2);
    EXPECT_EQ(World().GetInput().TouchCount(), 0u) << "the window's own input is back";
}

TEST_F(InputScriptTest, BadWaitsAreReportedWithTheirPlace) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({ "actions": [ { "wait": 3 } ] })", "script.json: actions[0].wait: expected an object name"},
        {R"({ "actions": [ { "wait": "" } ] })", "script.json: actions[0].wait: expected an object name"},
        {R"({ "actions": [ { "at": 1, "tap": "A" }, { "wait": "A", "timeout": 0 } ] })",
         "script.json: actions[1].timeout: expected a number from 0.001 to 28800"},
        {R"({ "actions": [ { "wait": "A", "at": "soon" } ] })",
         "script.json: actions[0].at: expected a number from 0 to 28800"},
    };
    for (const auto& c : cases) {
        WeldRun::InputScript parsed;
        std::string error;
        EXPECT_FALSE(WeldRun::InputScript::Parse(c.text, "script.json", parsed, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A few bytes must not make a script expand without bound, run for hours or put a touch at
// infinity: frames, times, durations, fingers and positions are bounded, each error names the field.
TEST_F(InputScriptTest, NumbersOutOfBoundsAreRefusedWithTheFieldNamed) {
    // Each drag lasts 600 s, 36000 frames. At one event a frame, 27 of them come to 972000 and the
    // 28th passes 1000000 with 1008000, which is why the error names index 27.
    std::string manyDrags;
    for (int i = 0; i < 28; ++i)
        manyDrags += std::string(i ? "," : "") +
                     R"({ "at": 1, "drag": { "finger": 0, "from": [1, 1], "to": [2, 2], "duration": 600 } })";
    // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits; 1e39 is beyond the largest
    // float. The frame and time limits agree, as 28800 s at 60 frames a second are 1728000 frames.
    // Positions may lie one screen outside: a height of 960 allows -960 to 1920, so -1000 is
    // refused.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {R"({ "actions": [ { "frame": 4294967297, "command": "quit" } ] })",
         "s.json: actions[0].frame: expected a whole number from 1 to 1728000"},
        {R"({ "actions": [ { "frame": 2147483647, "command": "quit" } ] })",
         "s.json: actions[0].frame: expected a whole number from 1 to 1728000"},
        {R"({ "actions": [ { "frame": 1.5, "command": "quit" } ] })",
         "s.json: actions[0].frame: expected a whole number from 1 to 1728000"},
        {R"({ "actions": [ { "at": -1, "command": "quit" } ] })", "s.json: actions[0].at: expected a number from 0 to 28800"},
        {R"({ "actions": [ { "at": 0, "drag": { "finger": 0, "from": [1, 1], "to": [2, 2], "duration": 1e7 } } ] })",
         "s.json: actions[0].drag.duration: expected a number from 0 to 600"},
        {R"({ "actions": [ { "at": 0, "touch": { "finger": 0, "phase": "began", "x": 1e39, "y": 5 } } ] })",
         "s.json: actions[0].touch.x: expected a number from -1080 to 2160 (pixels of the screen, at most a screen "
         "beyond its edges)"},
        {R"({ "screen": { "width": 540, "height": 960 },
              "actions": [ { "at": 0, "touch": { "finger": 0, "phase": "began", "x": 5, "y": -1000 } } ] })",
         "s.json: actions[0].touch.y: expected a number from -960 to 1920 (pixels of the screen, at most a screen "
         "beyond its edges)"},
        {R"({ "actions": [ { "at": 0, "touch": { "finger": 1e39, "phase": "began", "x": 1, "y": 5 } } ] })",
         "s.json: actions[0].touch.finger: expected a whole number from 0 to 31"},
        {R"({ "actions": [ { "at": 0, "drag": { "finger": 0, "from": [1, 1e39], "to": [2, 2], "duration": 1 } } ] })",
         "s.json: actions[0].drag.from: expected [x, y] in pixels of the 1080x1920 screen, at most a screen beyond its "
         "edges"},
        {R"({ "screen": { "width": 1e39, "height": 960 }, "actions": [] })",
         "s.json: screen.width: expected a number from 1 to 100000"},
        {R"({ "actions": [ { "wait": "A", "timeout": 1e39 } ] })",
         "s.json: actions[0].timeout: expected a number from 0.001 to 28800"},
        {R"({ "actions": [ { "frame": 2, "screen": { "width": 540, "height": 0 } } ] })",
         "s.json: actions[0].screen.height: expected a number from 1 to 100000"},
        {R"({ "actions": [ )" + manyDrags + " ] }", "s.json: actions[27].drag: the script comes to more than 1000000 touch events"},
    };
    for (const auto& c : cases) {
        WeldRun::InputScript parsed;
        std::string error;
        EXPECT_FALSE(WeldRun::InputScript::Parse(c.text, "s.json", parsed, error)) << c.text.substr(0, 200);
        EXPECT_EQ(error, c.error) << c.text.substr(0, 200);
    }
    // A recording's screen change makes room for touches on the larger screen.
    WeldRun::InputScript parsed;
    std::string error;
    // On the first screen x ends at 1080 and y at 1920, so (2000, 3000) would be refused; after
    // the change the limits are 2160 and 3840.
    EXPECT_TRUE(WeldRun::InputScript::Parse(R"({ "screen": { "width": 540, "height": 960 }, "actions": [
        { "frame": 2, "screen": { "width": 1080, "height": 1920 } },
        { "frame": 3, "touch": { "finger": 0, "phase": "began", "x": 2000, "y": 3000 } } ] })",
                                            "s.json", parsed, error))
        << error;
}

} // namespace

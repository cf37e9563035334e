/*
 * Plays scripted touch events into the world's input one fixed frame at a time and checks the
 * touch list that game code would read after each step. A test fills a ScriptedInputBackend, hands
 * it to the world's Input through Script, then alternates Step with checks of phase, position and
 * delta. An event stamped Frame(n) is due in the n-th step, so the steps taken so far are the
 * clock of a test. The touch list carries over between frames: a delta is measured from the
 * position of the frame before, and a lifted finger stays listed for the one frame that reports
 * its end.
 */
#include "support/WorldFixture.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"

#include <vector>

using namespace Engine;

namespace {

// Time of frame n (1-based) at the fixture's fixed frame time.
double Frame(int n) { return n / 60.0; }

class InputTest : public TestSupport::WorldFixture {
protected:
    Input& In() { return World().GetInput(); }
    ScriptedInputBackend& Script(const std::vector<TouchEvent>& events = {}) {
        auto backend = std::make_unique<ScriptedInputBackend>(events);
        // The reference is taken before the move, because the unique_ptr no longer points at the
        // backend afterwards. Tests use it to add events or change the screen while Input holds
        // the backend.
        ScriptedInputBackend& reference = *backend;
        In().SetBackend(std::move(backend));
        return reference;
    }
    void ExpectTouch(size_t index, int finger, TouchPhase phase, Vec2 position, Vec2 delta) {
        // A failed ASSERT leaves only this helper, not the calling test, but it does keep GetTouch
        // from being asked for an index past the end.
        ASSERT_LT(index, In().TouchCount());
        const Touch& touch = In().GetTouch(index);
        EXPECT_EQ(touch.fingerId, finger);
        EXPECT_EQ(touch.phase, phase) << ToString(touch.phase);
        EXPECT_EQ(touch.position, position);
        EXPECT_EQ(touch.deltaPosition, delta);
    }
};

TEST_F(InputTest, DefaultBackendHasNoTouchesAndAPortraitPhoneScreen) {
    Step(3);
    EXPECT_EQ(In().TouchCount(), 0u);
    EXPECT_EQ(In().ScreenSize(), Vec2(1080.0f, 1920.0f));
    EXPECT_FLOAT_EQ(In().Dpi(), 440.0f);

    ScriptedInputBackend& script = Script();
    script.SetScreenSize({540.0f, 960.0f});
    script.SetDpi(160.0f);
    Step();
    EXPECT_EQ(In().ScreenSize(), Vec2(540.0f, 960.0f));
    EXPECT_FLOAT_EQ(In().Dpi(), 160.0f);
}

TEST_F(InputTest, PhasesAndDeltasAcrossFrames) {
    // Frame 4 has no event on purpose: a finger that is held without news must turn Stationary
    // with a zero delta instead of repeating its last move.
    Script({{Frame(2), 0, TouchPhase::Began, {100, 200}},
            {Frame(3), 0, TouchPhase::Moved, {110, 230}},
            {Frame(5), 0, TouchPhase::Ended, {120, 230}}});
    Step();
    EXPECT_EQ(In().TouchCount(), 0u);
    Step();
    ExpectTouch(0, 0, TouchPhase::Began, {100, 200}, {0, 0});
    Step();
    ExpectTouch(0, 0, TouchPhase::Moved, {110, 230}, {10, 30});
    Step();
    ExpectTouch(0, 0, TouchPhase::Stationary, {110, 230}, {0, 0});
    Step();
    // The delta spans the quiet frame: 120 - 110 = 10 in x and 230 - 230 = 0 in y. The lift's own
    // position counts as movement.
    ExpectTouch(0, 0, TouchPhase::Ended, {120, 230}, {10, 0});
    EXPECT_EQ(In().TouchCount(), 1u);
    Step();
    EXPECT_EQ(In().TouchCount(), 0u);
}

TEST_F(InputTest, FingersAreListedInTouchDownOrder) {
    // Finger 3 goes down before finger 1, so a list sorted by finger id would fail here.
    Script({{Frame(1), 3, TouchPhase::Began, {10, 10}},
            {Frame(2), 1, TouchPhase::Began, {50, 50}},
            {Frame(3), 3, TouchPhase::Canceled, {12, 10}},
            {Frame(5), 3, TouchPhase::Began, {70, 70}}});
    Step(2);
    ASSERT_EQ(In().TouchCount(), 2u);
    ExpectTouch(0, 3, TouchPhase::Stationary, {10, 10}, {0, 0});
    ExpectTouch(1, 1, TouchPhase::Began, {50, 50}, {0, 0});
    Step();
    ExpectTouch(0, 3, TouchPhase::Canceled, {12, 10}, {2, 0});
    ExpectTouch(1, 1, TouchPhase::Stationary, {50, 50}, {0, 0});
    Step();
    ASSERT_EQ(In().TouchCount(), 1u);
    // The canceled finger was still listed in frame 3 with its phase. One frame later it is gone,
    // and finger 1 moves up to index 0.
    EXPECT_EQ(In().FindTouch(3), nullptr);
    ASSERT_NE(In().FindTouch(1), nullptr);
    Step();
    // Finger 3 comes back down: after finger 1, which is still held.
    ASSERT_EQ(In().TouchCount(), 2u);
    EXPECT_EQ(In().GetTouch(0).fingerId, 1);
    ExpectTouch(1, 3, TouchPhase::Began, {70, 70}, {0, 0});
}

TEST_F(InputTest, EventsOfOneFrameMerge) {
    struct Case {
        const char* name;
        std::vector<TouchEvent> frame3; // finger 0 is down at (0, 0) since frame 2
        TouchPhase phase;
        Vec2 position;
        Vec2 delta;
    };
    const double t = Frame(3);
    const Case cases[] = {
        {"two moves", {{t, 0, TouchPhase::Moved, {5, 0}}, {t, 0, TouchPhase::Moved, {9, 4}}}, TouchPhase::Moved, {9, 4}, {9, 4}},
        {"move then lift", {{t, 0, TouchPhase::Moved, {5, 0}}, {t, 0, TouchPhase::Ended, {7, 1}}}, TouchPhase::Ended, {7, 1}, {7, 1}},
        {"stationary keeps the move", {{t, 0, TouchPhase::Moved, {5, 0}}, {t, 0, TouchPhase::Stationary, {5, 0}}}, TouchPhase::Moved, {5, 0}, {5, 0}},
        {"cancel", {{t, 0, TouchPhase::Moved, {5, 0}}, {t, 0, TouchPhase::Canceled, {6, 0}}}, TouchPhase::Canceled, {6, 0}, {6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Event times are absolute, so each row needs a world whose clock begins again; otherwise
        // Frame(2) would already have passed.
        Restart();
        std::vector<TouchEvent> events{{Frame(2), 0, TouchPhase::Began, {0, 0}}};
        events.insert(events.end(), c.frame3.begin(), c.frame3.end());
        Script(events);
        Step(3);
        ASSERT_EQ(In().TouchCount(), 1u);
        // Position and delta are equal in every row because the finger stood at (0, 0) in frame 2.
        // In "two moves" the delta is the whole way to (9, 4), not the last leg from (5, 0), which
        // would be (4, 4).
        ExpectTouch(0, 0, c.phase, c.position, c.delta);
    }
}

TEST_F(InputTest, PressAndMoveInOneFrameIsABeganAtTheLastPosition) {
    Script({{Frame(1), 0, TouchPhase::Began, {0, 0}}, {Frame(1), 0, TouchPhase::Moved, {30, 40}}});
    Step();
    ASSERT_EQ(In().TouchCount(), 1u);
    // Began outranks the later move, and the delta is zero because the finger had no position in
    // an earlier frame to measure from.
    ExpectTouch(0, 0, TouchPhase::Began, {30, 40}, {0, 0});
}

TEST_F(InputTest, PressAndLiftInOneFrameShowTheLiftAFrameLater) {
    // A quick click: the press shows first, so whoever reads the touches sees a whole tap.
    Script({{Frame(1), 1, TouchPhase::Began, {5, 5}}, {Frame(1), 1, TouchPhase::Ended, {6, 5}},
            {Frame(1), 2, TouchPhase::Began, {50, 50}}, {Frame(1), 2, TouchPhase::Canceled, {50, 50}}});
    Step();
    ASSERT_EQ(In().TouchCount(), 1u); // the second finger's events wait behind the first lift
    ExpectTouch(0, 1, TouchPhase::Began, {5, 5}, {0, 0});
    Step();
    ASSERT_EQ(In().TouchCount(), 2u);
    ExpectTouch(0, 1, TouchPhase::Ended, {6, 5}, {1, 0});
    // Finger 2's press shares this frame with finger 1's late lift, but its own cancel must wait
    // again. Events all stamped for frame 1 therefore take three steps to play.
    ExpectTouch(1, 2, TouchPhase::Began, {50, 50}, {0, 0});
    Step();
    ASSERT_EQ(In().TouchCount(), 1u);
    ExpectTouch(0, 2, TouchPhase::Canceled, {50, 50}, {0, 0});
    Step();
    EXPECT_EQ(In().TouchCount(), 0u);
}

TEST_F(InputTest, PressAfterALiftInTheSameFrameWaitsAFrame) {
    Script({{Frame(1), 0, TouchPhase::Began, {0, 0}},
            {Frame(2), 0, TouchPhase::Ended, {0, 0}},
            {Frame(2), 0, TouchPhase::Began, {20, 0}},
            {Frame(2), 1, TouchPhase::Began, {50, 0}}});
    Step(2);
    ASSERT_EQ(In().TouchCount(), 1u);
    // Finger 0's second press cannot share a frame with its lift. Finger 1's press is held back
    // too, although nothing blocks it, because events keep their order in the queue.
    ExpectTouch(0, 0, TouchPhase::Ended, {0, 0}, {0, 0});
    Step();
    ASSERT_EQ(In().TouchCount(), 2u);
    ExpectTouch(0, 0, TouchPhase::Began, {20, 0}, {0, 0});
    ExpectTouch(1, 1, TouchPhase::Began, {50, 0}, {0, 0});
}

TEST_F(InputTest, EventsForAFingerThatIsNotDownAreLoggedAndIgnored) {
    Log::Capture capture;
    Script({{Frame(1), 4, TouchPhase::Moved, {1, 1}}, {Frame(2), 4, TouchPhase::Ended, {1, 1}}});
    Step(2);
    EXPECT_EQ(In().TouchCount(), 0u);
    EXPECT_EQ(capture.Count(Log::Level::Error), 2u);
    EXPECT_TRUE(capture.Contains("finger 4 Moved while it is not down", Log::Level::Error));
}

TEST_F(InputTest, TimedEventsFollowGameTimeFramedEventsTheFrameCount) {
    ScriptedInputBackend& script = Script();
    script.Add({Frame(2), 0, TouchPhase::Began, {1, 2}});
    script.Add({Frame(1), 0, TouchPhase::Began, {9, 9}}); // sorted before the first
    // The frame number decides here and the time of 0.0 is ignored; taken as a time, it would be
    // due at once instead of in the third step.
    script.Add({0.0, 1, TouchPhase::Began, {5, 5}, /*frame*/ 3});
    Step();
    ExpectTouch(0, 0, TouchPhase::Began, {9, 9}, {0, 0});
    {
        Log::Capture capture;
        Step();
        ExpectTouch(0, 0, TouchPhase::Moved, {1, 2}, {-8, -7}); // a second Began of a held finger moves it
        EXPECT_TRUE(capture.Contains("Began while already down", Log::Level::Error));
    }
    // Paused game: game time stands still, so a timed event waits; a framed one still comes.
    World().GetClock().SetTimeScale(0.0f);
    // Game time still stands at Frame(2) after two steps, so this lift is not due in the third
    // step even though its number matches.
    script.Add({Frame(3), 0, TouchPhase::Ended, {1, 2}});
    Step();
    ASSERT_EQ(In().TouchCount(), 2u);
    ExpectTouch(0, 0, TouchPhase::Stationary, {1, 2}, {0, 0});
    ExpectTouch(1, 1, TouchPhase::Began, {5, 5}, {0, 0});
    World().GetClock().SetTimeScale(1.0f);
    // With the scale back at 1, this fourth step is the one that brings game time to Frame(3) and
    // releases the lift.
    Step();
    ExpectTouch(0, 0, TouchPhase::Ended, {1, 2}, {0, 0});
    EXPECT_EQ(script.PendingCount(), 0u);
}

} // namespace

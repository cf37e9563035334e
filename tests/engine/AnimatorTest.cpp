/*
 * Checks the animator state machine by playing a small JSON-built controller frame by frame and
 * reading back states, times and fired events. The fixture puts one Animator on a scene object and
 * records its events through a listener. A test usually picks a state with Play or sets a
 * parameter or trigger, then calls Step, because transitions and events happen while time
 * advances, not inside those calls. Recorded events add up over a whole test, so later counts
 * include earlier ones. The JSON tests at the end need no world and check the text of loading
 * errors instead.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <fstream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// The shapes the game uses: a character (run/weld by an integer, a fall from anywhere), a chest
// whose opening ends in an event, and a needle swinging over multiplier zones.
const char* cControllerJson = R"({
  "layers": ["Base", "Face"],
  "parameters": [ { "name": "State", "default": 0 } ],
  "triggers": [ "Open", "Fall" ],
  "states": [
    { "name": "Run", "length": 0.5, "loop": true },
    { "name": "Weld", "length": 0.5, "loop": true },
    { "name": "Falling", "length": 1.0 },
    { "name": "Closed", "length": 1.0 },
    { "name": "Opening", "length": 0.5 },
    { "name": "Opened", "length": 1.0, "loop": true },
    { "name": "Swing", "length": 1.0, "loop": true },
    { "name": "Blink", "length": 2.0, "loop": true, "layer": 1 }
  ],
  "transitions": [
    { "from": "Run", "to": "Weld", "conditions": [ { "parameter": "State", "equals": 1 } ] },
    { "from": "Weld", "to": "Run", "conditions": [ { "parameter": "State", "equals": 0 } ] },
    { "from": "*", "to": "Falling", "conditions": [ { "trigger": "Fall" } ] },
    { "from": "Closed", "to": "Opening", "conditions": [ { "trigger": "Open" } ] },
    { "from": "Opening", "to": "Closed", "conditions": [ { "trigger": "Open" } ] },
    { "from": "Opening", "to": "Opened", "exitTime": 1.0 }
  ],
  "events": [
    { "state": "Opening", "time": 1.0, "name": "ChestOpened" },
    { "state": "Swing", "time": 0.5, "name": "ZoneCenter" },
    { "state": "Swing", "time": 0.0, "name": "ZoneLeft" }
  ]
})";

// Parses the shared JSON into a new controller for each fixture. The check is EXPECT because
// ASSERT returns without a value and so cannot be used in a function that returns one.
std::shared_ptr<const AnimatorController> MakeController() {
    auto controller = std::make_shared<AnimatorController>();
    std::string error;
    EXPECT_TRUE(AnimatorController::FromJson(nlohmann::json::parse(cControllerJson), *controller, error)) << error;
    return controller;
}

// Builds the animated object before each test body, so a test starts with the controller assigned
// and the listener attached but no frame stepped.
class AnimatorTest : public TestSupport::WorldFixture {
protected:
    AnimatorTest() {
        object = &Scene().CreateObject("Chest");
        animator = &object->AddComponent<Animator>();
        animator->controller = MakeController();
        // Listening starts before any Step, so an event at time 0 of a state is recorded too.
        animator->AddEventListener([this](const AnimatorEvent& event) { events.push_back(event); });
    }
    // Counts matches since the start of the test. A check for "no more events" therefore repeats
    // the old total instead of expecting 0.
    int CountEvents(std::string_view name) const {
        int count = 0;
        for (const AnimatorEvent& event : events) count += event.name == name ? 1 : 0;
        return count;
    }

    GameObject* object = nullptr;
    Animator* animator = nullptr;
    std::vector<AnimatorEvent> events;
};

TEST(NameHashTest, IsFnv1a32) {
    // The static_assert also requires NameHash to work at compile time, while the two checks below
    // call it with longer names.
    static_assert(NameHash("") == 0x811c9dc5u);
    EXPECT_EQ(NameHash("a"), 0xe40c292cu);
    EXPECT_EQ(NameHash("foobar"), 0xbf9cf968u);
}

// No Step comes first: the queries must already see the first state listed for each layer, Run on
// layer 0 and Blink on layer 1.
TEST_F(AnimatorTest, StartsInEachLayersDefaultStateWithParameterDefaults) {
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_TRUE(animator->IsInState("Run", 0));
    EXPECT_TRUE(animator->IsInState("Blink", 1));
    EXPECT_EQ(animator->GetInteger("State"), 0);
    EXPECT_EQ(animator->CurrentStateName(0), "Run");
}

TEST_F(AnimatorTest, IntegerConditionSwitchesBothWays) {
    // State is still at its default of 0 here, so the condition for Weld does not hold and a frame
    // changes nothing.
    Step();
    EXPECT_TRUE(animator->IsInState("Run"));
    animator->SetInteger("State", 1);
    Step();
    EXPECT_TRUE(animator->IsInState("Weld"));
    // The frame that takes the transition leaves the new state at time 0; none of that frame's
    // time is added to it.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    EXPECT_TRUE(animator->IsInState("Blink", 1)); // the other layer keeps its own state
    Step(10);
    EXPECT_TRUE(animator->IsInState("Weld"));
    // The same parameter is set by hash this time, so both ways of naming it must reach one value.
    animator->SetInteger(NameHash("State"), 0);
    Step();
    EXPECT_TRUE(animator->IsInState("Run"));
}

// Builds a two-state controller per case with one condition from A to B and checks whether B is
// reached. The cases where the value equals the threshold show that "greater" and "less" are
// strict: 2 against 2 fires neither.
TEST_F(AnimatorTest, EveryComparisonMode) {
    struct Case {
        const char* mode;
        int threshold;
        int value;
        bool fires;
    };
    const Case cases[] = {
        {"equals", 2, 2, true},   {"equals", 2, 3, false},  {"notEquals", 2, 3, true}, {"notEquals", 2, 2, false},
        {"greater", 2, 3, true},  {"greater", 2, 2, false}, {"less", 2, 1, true},      {"less", 2, 2, false},
    };
    for (const Case& c : cases) {
        // Doubled braces are fmt's escape for literal ones. The two single pairs take the mode as
        // the JSON key and the threshold as its value, for example "greater":2.
        const std::string text = fmt::format(
            R"({{"parameters":[{{"name":"N"}}],"states":[{{"name":"A","length":1}},{{"name":"B","length":1}}],
                "transitions":[{{"from":"A","to":"B","conditions":[{{"parameter":"N","{}":{}}}]}}]}})",
            c.mode, c.threshold);
        auto controller = std::make_shared<AnimatorController>();
        std::string error;
        ASSERT_TRUE(AnimatorController::FromJson(nlohmann::json::parse(text), *controller, error)) << error;
        Animator& tested = Scene().CreateObject(c.mode).AddComponent<Animator>();
        tested.controller = controller;
        tested.SetInteger("N", c.value);
        // Advances just this animator by hand. 0.1 s is far from the end of the 1 s state A, so a
        // switch can come from the condition alone.
        tested.Advance(0.1f);
        EXPECT_EQ(tested.IsInState("B"), c.fires) << c.mode << " " << c.threshold << " vs " << c.value;
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByOneTransition) {
    // Closed is the state whose way out waits for Open; from the default Run the trigger would
    // find no transition to use it.
    animator->Play("Closed");
    animator->SetTrigger("Open");
    EXPECT_TRUE(animator->IsTriggerSet(NameHash("Open")));
    Step();
    EXPECT_TRUE(animator->IsInState("Opening"));
    EXPECT_FALSE(animator->IsTriggerSet(NameHash("Open")));
    Step(); // Opening -> Closed also waits for Open: the consumed trigger must not fire it
    EXPECT_TRUE(animator->IsInState("Opening"));

    // Setting and resetting with no frame between must leave nothing behind for the next Step,
    // although Opening has a transition waiting for Open.
    animator->SetTrigger("Open");
    animator->ResetTrigger("Open");
    Step();
    EXPECT_TRUE(animator->IsInState("Opening"));
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButNeverReentersItsTarget) {
    for (const char* from : {"Run", "Weld", "Opened"}) {
        // Play also takes the animator out of Falling again after the previous pass, so each pass
        // really starts from the named state.
        animator->Play(from);
        animator->SetTrigger("Fall");
        Step();
        EXPECT_TRUE(animator->IsInState("Falling")) << from;
    }
    // Lets Falling run for about 0.1 s, so that a restart would show as a drop in the time
    // compared below.
    Step(6);
    const float time = animator->NormalizedTime();
    EXPECT_GT(time, 0.0f);
    animator->SetTrigger("Fall");
    Step();
    EXPECT_TRUE(animator->IsInState("Falling"));
    EXPECT_GT(animator->NormalizedTime(), time); // not restarted
    EXPECT_TRUE(animator->IsInState("Blink", 1)); // only the target's layer moves
}

TEST_F(AnimatorTest, OneShotEndEventFiresOnceThenExitTimeTransition) {
    animator->Play("Opening");
    Step(29); // 0.483 s of a 0.5 s state
    EXPECT_EQ(CountEvents("ChestOpened"), 0);
    EXPECT_TRUE(animator->IsInState("Opening"));
    // Two more frames make 31, or 0.517 s, which passes the end of the 0.5 s state.
    Step(2);
    ASSERT_EQ(CountEvents("ChestOpened"), 1);
    EXPECT_TRUE(animator->IsInState("Opened")); // the end event came first, in the same step
    const AnimatorEvent& event = events.back();
    EXPECT_EQ(event.nameHash, NameHash("ChestOpened"));
    // The event names the state it belongs to, Opening, even though the animator has already moved
    // on to Opened.
    EXPECT_EQ(event.stateHash, NameHash("Opening"));
    EXPECT_EQ(event.layer, 0);
    EXPECT_EQ(event.animator, animator);
    // Two more seconds of the looping Opened must not repeat the event of the state that was left.
    Step(120);
    EXPECT_EQ(CountEvents("ChestOpened"), 1);

    animator->Play("Closed"); // a one-shot with no way out holds at its end
    // 90 frames are 1.5 s of a 1 s state, so the time has to stop at 1 instead of reaching 1.5.
    Step(90);
    EXPECT_TRUE(animator->IsInState("Closed"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerPassIncludingTheStart) {
    animator->Play("Swing");
    Step(140); // 2.33 passes: starts at 0, 1, 2; centres at 0.5, 1.5
    EXPECT_EQ(CountEvents("ZoneLeft"), 3);
    EXPECT_EQ(CountEvents("ZoneCenter"), 2);
    EXPECT_NEAR(animator->NormalizedTime(), 140.0f / 60.0f, 1e-3f); // loops keep counting past 1
    // Guards the indexing below; the order shows that starts and centres alternate and are not
    // grouped by name.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0].name, "ZoneLeft");
    EXPECT_EQ(events[1].name, "ZoneCenter");
    EXPECT_EQ(events[2].name, "ZoneLeft");
}

TEST_F(AnimatorTest, PlayAtNormalizedTimeFiresThePointItLandsOnNextStep) {
    // Layer -1 names no particular layer, and Swing still starts on the one it belongs to.
    animator->Play(NameHash("Swing"), -1, 0.5f);
    EXPECT_TRUE(animator->IsInState(NameHash("Swing")));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    EXPECT_TRUE(events.empty()); // never inside Play
    Step();
    EXPECT_EQ(CountEvents("ZoneCenter"), 1);
    // Starting at 0.5 skips the start of the pass, so the event at time 0 must not be made up for.
    EXPECT_EQ(CountEvents("ZoneLeft"), 0);

    const float time = animator->NormalizedTime();
    animator->Play(NameHash("Swing"), 0, -1.0f); // already there: keeps the time
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), time);
    animator->Play(NameHash("Opening"), 0, 3.0f); // a one-shot clamps to its end
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
}

// Goes through the ways to stop an animator one after another, each time comparing with the last
// time that was reached. Speed, enabled and active state are restored before the next check, so
// one hold cannot hide another.
TEST_F(AnimatorTest, SpeedZeroTimeScaleZeroDisabledAndInactiveHoldTime) {
    animator->Play("Swing");
    Step(6);
    const float time = animator->NormalizedTime();

    animator->speed = 0.0f;
    Step(10);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), time);
    animator->speed = 2.0f;
    Step(6);
    // Six frames are 0.1 s; at double speed that is 0.2 s, or 0.2 of the 1 s Swing.
    EXPECT_NEAR(animator->NormalizedTime(), time + 0.2f, 1e-4f);

    const float moved = animator->NormalizedTime();
    animator->SetEnabled(false);
    Step(10);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), moved);
    animator->SetEnabled(true);
    object->SetActive(false);
    Step(10);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), moved);
    object->SetActive(true);
    // This scales the clock of the whole world, unlike the settings above, which belong to the
    // animator or its object.
    World().GetClock().SetTimeScale(0.0f);
    Step(10);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), moved);
}

TEST_F(AnimatorTest, UnknownStateOrParameterLogsTheHashAndChangesNothing) {
    Log::Capture capture;
    animator->Play(0xdeadbeefu);
    // A bare hash has no name to print, so the message must give it in hex, together with the
    // object's name to show where the call came from.
    EXPECT_TRUE(capture.Contains("0xdeadbeef", Log::Level::Error));
    EXPECT_TRUE(capture.Contains("Chest", Log::Level::Error));
    EXPECT_TRUE(animator->IsInState("Run"));

    animator->Play("Blink", 0); // exists, but on layer 1
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_TRUE(capture.Contains("'Blink'", Log::Level::Error));

    // Clearing first makes the count below cover just the next two calls, one error for each.
    capture.Clear();
    animator->SetInteger("Open", 3); // a trigger, not an integer
    animator->SetTrigger("Nope");
    EXPECT_EQ(capture.Count(Log::Level::Error), 2u);
}

TEST_F(AnimatorTest, ListenerPlayingAnotherStateEndsThatLayersStep) {
    // This listener is added beside the fixture's recording one, so the event is still counted
    // while the state changes under it.
    animator->AddEventListener([this](const AnimatorEvent& event) {
        if (event.name == "ZoneLeft") animator->Play("Weld");
    });
    animator->Play("Swing");
    // ZoneLeft sits at time 0, so the first frame fires it and Play runs in the middle of the
    // step. The animator must stay in Weld and not go on with Swing.
    Step();
    EXPECT_TRUE(animator->IsInState("Weld"));
    EXPECT_EQ(CountEvents("ZoneLeft"), 1);
    EXPECT_EQ(CountEvents("ZoneCenter"), 0);
}

TEST_F(AnimatorTest, ReplacingTheControllerRebindsAndDestroyUnregisters) {
    // Leaves a value on the old controller's parameter, which the replacement does not have.
    animator->SetInteger("State", 1);
    auto other = std::make_shared<AnimatorController>();
    other->AddState("Idle", 1.0f, true);
    animator->controller = other;
    // No Step comes between the assignment and these queries, so the new controller has to take
    // effect at once; the layer count drops from 2 to 1.
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->LayerCount(), 1);

    EXPECT_EQ(World().Animators().Count(), 1u);
    Scene().Destroy(*object);
    // Destruction completes during a frame, so the count is read after this Step.
    Step();
    EXPECT_EQ(World().Animators().Count(), 0u);
}

// Each case breaks one field, and the error must begin with the path to it. List positions count
// from 0: when two states are called A, the second is blamed, as states[1].name. A fault that
// belongs to no single field names the whole entry, as with a "*" transition that has neither a
// condition nor an exit time.
TEST(AnimatorJsonTest, BadFieldsAreNamed) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"([])", "(root)"},
        {R"({})", "states"},
        {R"({"states":[{"name":"A"}]})", "states[0].length"},
        {R"({"states":[{"name":"A","length":0}]})", "states[0].length"},
        {R"({"states":[{"name":"A","length":1},{"name":"A","length":1}]})", "states[1].name"},
        {R"({"states":[{"name":"A","length":1,"loop":"yes"}]})", "states[0].loop"},
        {R"({"states":[{"name":"A","length":1}],"transitions":[{"from":"A","to":"B","exitTime":1}]})",
         "transitions[0].to"},
        {R"({"states":[{"name":"A","length":1}],"transitions":[{"from":"*","to":"A"}]})", "transitions[0]"},
        {R"({"states":[{"name":"A","length":1}],"transitions":[{"from":"A","to":"A","conditions":[{"parameter":"N","equals":1}]}]})",
         "transitions[0].conditions[0].parameter"},
        {R"({"parameters":[{"name":"N"}],"states":[{"name":"A","length":1}],"transitions":[{"from":"A","to":"A","conditions":[{"parameter":"N"}]}]})",
         "transitions[0].conditions[0]"},
        {R"({"parameters":[{"name":"N","default":1.5}],"states":[{"name":"A","length":1}]})", "parameters[0].default"},
        {R"({"states":[{"name":"A","length":1}],"events":[{"state":"A","time":1.5,"name":"E"}]})", "events[0].time"},
        {R"({"states":[{"name":"A","length":1}],"events":[{"state":"Z","time":0.5,"name":"E"}]})", "events[0].state"},
    };
    for (const Case& c : cases) {
        AnimatorController controller;
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(c.json), controller, error)) << c.json;
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // prefix test; the colon stops a longer path from passing for a shorter one.
        EXPECT_EQ(error.rfind(std::string(c.field) + ":", 0), 0u) << "expected '" << c.field << "', got: " << error;
    }
}

TEST(AnimatorJsonTest, LoadFileNamesTheFile) {
    TestSupport::TempFolder folder;
    const auto file = folder.Path() / "chest.json";
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before LoadFile opens it.
    std::ofstream(file) << R"({"states":[{"name":"A","length":-1}]})";
    Log::Capture capture;
    EXPECT_EQ(AnimatorController::LoadFile(file), nullptr);
    EXPECT_TRUE(capture.Contains("chest.json: states[0].length", Log::Level::Error));
}

} // namespace

// Level tutorials: the steps of a level run one after another on the tutorial panel, each ended by
// a finish (optionally only for given keys); a step may put the mask over a world point.
//
// Most cases build their own steps in the running level 1, fill its InGameTutorialManager's list
// and run that service's start-up step again. The last cases play level 1's own steps.
#include "support/GameFixture.h"

#include "engine/camera/CameraBrain.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "engine/debug/DebugCommands.h"
#include "engine/World.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/tutorial/InGameTutorialManager.h"
#include "gameplay/tutorial/TestTutorial.h"
#include "gameplay/tutorial/Tutorial.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/tutorial/TutorialMaskUIItem.h"
#include "gameplay/tutorial/TutorialPanel.h"
#include "gameplay/tutorial/TutorialUI.h"
#include "ui/framework/ButtonClick.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

using namespace Zalt::InGame;
using Zalt::Core::TutorialManager;
using Zalt::Core::TutorialMaskUIItem;
using Zalt::Core::TutorialPanel;
using Zalt::Core::TutorialUI;

namespace {

// A target for the steps' callbacks: records which operation ran, in order.
class CallbackRecorder : public Engine::Component {
public:
    void Before() { calls.push_back("before"); }
    void After() { calls.push_back("after"); }
    void Finished() { calls.push_back("finished"); }
    std::vector<std::string> calls;
};

class TutorialTest : public TestSupport::GameFixture {
protected:
    void SetUp() override {
        Zalt::Core::ClickMethods::Register<CallbackRecorder>("Before", &CallbackRecorder::Before);
        Zalt::Core::ClickMethods::Register<CallbackRecorder>("After", &CallbackRecorder::After);
        Zalt::Core::ClickMethods::Register<CallbackRecorder>("Finished", &CallbackRecorder::Finished);
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
        ASSERT_NE(Steps(), nullptr);
        ASSERT_NE(Panel(), nullptr);
    }

    InGameTutorialManager* Steps() { return Game().GetInGameManager<InGameTutorialManager>(); }
    TutorialManager& Core() { return *Service<TutorialManager>(); }
    TutorialPanel* Panel() { return Core().GetPanel(); }
    TutorialMaskUIItem& Mask() { return *Panel()->FindItem<TutorialMaskUIItem>(); }
    std::vector<TutorialUI*> Texts() { return Panel()->GetTutorialList(); }

    // The index of the one text item that shows, or -1 when none does (-2 when several do).
    int ShownText() {
        int shown = -1;
        const std::vector<TutorialUI*> texts = Texts();
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i]->GetGameObject().ActiveSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    std::string TextOf(int index) { return Texts()[static_cast<size_t>(index)]->GetText(); }
    std::string CurrentKey() {
        Tutorial* step = Steps()->GetCurrentTutorial();
        return step ? step->UniqueKey : std::string("(none)");
    }

    Tutorial& MakeStep(const std::string& key, const std::string& explain) {
        Engine::GameObject& object = Scene().CreateObject("TestStep" + key);
        Tutorial& step = object.AddComponent<Tutorial>();
        step.UniqueKey = key;
        step._explain = explain;
        return step;
    }
    // Replaces the level's steps and runs the tutorial service's start-up step again.
    void Restart(std::vector<Tutorial*> steps) {
        Steps()->_tutorialList = std::move(steps);
        World().Routines().Start(*Steps(), Steps()->Initialize());
        Step();
    }
    void ThreeSteps() { Restart({&MakeStep("A", "step a"), &MakeStep("B", "step b"), &MakeStep("C", "step c")}); }

    Engine::Vec2 MaskCentre() { return Mask().GetGameObject().GetComponent<Engine::UIRect>()->CanvasRect().Center(); }
    // A point `ahead` metres in front of the live view, shifted right by `right` metres.
    Engine::Vec3 InView(float ahead, float right = 0.0f) {
        const Engine::CameraState view = World().Cameras().Output();
        return view.position + view.rotation * Engine::Vec3(right, 0.0f, ahead);
    }
};

TEST_F(TutorialTest, FinishingWithoutKeysWalksTheStepsThenEmptiesTheList) {
    ThreeSteps();
    struct Expect {
        bool panelOpen;
        std::string key;
        int shown;
        std::string text;
    };
    // Level start, then after each Finish(false) without keys.
    const std::vector<Expect> expected{
        {true, "A", 0, "step a"}, {true, "B", 1, "step b"}, {true, "C", 2, "step c"}, {false, "(none)", 2, "step c"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("after " + std::to_string(i) + " finishes");
        if (i > 0) Steps()->Finish(false);
        const Expect& e = expected[i];
        EXPECT_EQ(Panel()->IsPanelOpen(), e.panelOpen);
        EXPECT_EQ(CurrentKey(), e.key);
        EXPECT_EQ(ShownText(), e.shown);
        EXPECT_EQ(TextOf(e.shown), e.text);
    }
    EXPECT_EQ(Steps()->GetTutorialCounter(), 0);
    EXPECT_TRUE(Steps()->_tutorialList.empty());

    // Over: neither a finish nor a start opens anything again.
    Steps()->Finish(false);
    Steps()->StartTutorial();
    EXPECT_FALSE(Panel()->IsPanelOpen());
    EXPECT_FALSE(Steps()->IsActiveTutorial("A"));
}

TEST_F(TutorialTest, FinishingWithWaitLeavesTheNextStepForAnExplicitStart) {
    ThreeSteps();
    EXPECT_TRUE(Steps()->IsActiveTutorial("A"));
    EXPECT_FALSE(Steps()->IsActiveTutorial("B"));

    Steps()->Finish(true);
    EXPECT_FALSE(Panel()->IsPanelOpen());
    EXPECT_EQ(CurrentKey(), "B");
    EXPECT_FALSE(Steps()->IsActiveTutorial("B")) << "a waiting step is not active";
    EXPECT_EQ(TextOf(1), "") << "the next step has not started";
    Step(30);
    EXPECT_FALSE(Panel()->IsPanelOpen());

    Steps()->StartTutorial();
    EXPECT_TRUE(Panel()->IsPanelOpen());
    EXPECT_TRUE(Steps()->IsActiveTutorial("B"));
    EXPECT_EQ(ShownText(), 1);
    EXPECT_EQ(TextOf(1), "step b");
}

TEST_F(TutorialTest, AKeyListFinishesOnlyTheStepItNames) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        bool finishes;
    };
    const std::vector<Case> cases{
        {"another step's key", {"Tutorial2"}, false},
        {"an empty list", {}, false},
        {"the current key among others", {"Tutorial2", "A"}, true},
        {"keys are case-sensitive", {"a"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeSteps();
        Steps()->Finish(false, &c.keys);
        EXPECT_EQ(CurrentKey(), c.finishes ? "B" : "A");
        EXPECT_TRUE(Panel()->IsPanelOpen());
        EXPECT_EQ(ShownText(), c.finishes ? 1 : 0);
    }
}

TEST_F(TutorialTest, AMaskStepPutsTheRingOverItsWorldPointFollowsItAndRemovesItAtTheFinish) {
    Step(240); // the level's opening camera blend settles, so the view stands still below
    Engine::GameObject& point = Scene().CreateObject("MaskPoint");
    point.GetTransform().SetPosition(InView(10.0f));
    Tutorial& masked = MakeStep("Seam", "on the seam");
    masked.EnableMask = true;
    masked._worldPositionForUiMask = &point.GetTransform();
    Restart({&MakeStep("Plain", "no mask"), &masked});
    EXPECT_FALSE(Mask().IsItemOpen()) << "a step without a mask leaves it closed";

    Steps()->Finish(false);
    ASSERT_TRUE(Mask().IsItemOpen());
    // A point on the view's axis is at the centre of the screen, so of the canvas.
    EXPECT_NEAR(MaskCentre().x, 540.0f, 1.0f);
    EXPECT_NEAR(MaskCentre().y, 960.0f, 1.0f);

    // The view moves on (or the point does): the ring stays over the point.
    point.GetTransform().SetPosition(InView(10.0f, 2.0f));
    Step(2);
    Engine::Vec2 expected{0.0f};
    ASSERT_TRUE(Core().WorldToCanvas(point.GetTransform().Position(), expected));
    EXPECT_GT(expected.x, 640.0f) << "world right is screen right";
    EXPECT_NEAR(MaskCentre().x, expected.x, 1.0f);
    EXPECT_NEAR(MaskCentre().y, expected.y, 1.0f);

    Steps()->Finish(false);
    EXPECT_FALSE(Mask().IsItemOpen());
    EXPECT_FALSE(Panel()->IsPanelOpen());
}

TEST_F(TutorialTest, CallbacksRunAroundTheStepAndABadBindingIsAnError) {
    auto& recorder = Scene().CreateObject("Recorder").AddComponent<CallbackRecorder>();
    Tutorial& step = MakeStep("A", "a");
    step._callbackBeforeStartTutorial = {&recorder, "Before"};
    step._callbackAfterStartTutorial = {&recorder, "After"};
    step._callbackAfterFinish = {&recorder, "Finished"};
    Tutorial& broken = MakeStep("B", "b");
    broken._callbackAfterStartTutorial = {&recorder, "NoSuchOperation"};
    Restart({&step, &broken});
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"before", "after"}));

    Engine::Log::Capture log;
    Steps()->Finish(false);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"before", "after", "finished"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::Log::Level::Error);
    EXPECT_NE(log.Lines()[0].text.find("NoSuchOperation"), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(CurrentKey(), "B") << "the step runs regardless";
}

TEST_F(TutorialTest, TwoStepsWithOneKeyAreALevelDataError) {
    Tutorial& first = MakeStep("Same", "first");
    Tutorial& second = MakeStep("Same", "second");
    Engine::Log::Capture log;
    Restart({&first, &second});
    int errors = 0;
    for (const auto& line : log.Lines())
        if (line.level == Engine::Log::Level::Error && line.text.find("'Same'") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Steps()->FindTutorial("Same"), &first);
    EXPECT_EQ(CurrentKey(), "Same");
}

TEST_F(TutorialTest, ALevelWithoutStepsOpensNothing) {
    Core().CloseTutorialPanel();
    Restart({});
    EXPECT_FALSE(Panel()->IsPanelOpen());
    EXPECT_EQ(ShownText(), -1) << "the start-up hides every text";
    EXPECT_EQ(Steps()->GetCurrentTutorial(), nullptr);
    Steps()->Finish(false);
    Steps()->StartTutorial();
    EXPECT_FALSE(Panel()->IsPanelOpen());
}

TEST_F(TutorialTest, TheDelayedFinishEndsOnlyTutorial2Or3AndWaits) {
    auto& delayed = Scene().CreateObject("Delayed").AddComponent<TestTutorial>();
    struct Case {
        std::string key;
        bool finishes;
    };
    for (const Case& c : {Case{"Tutorial2", true}, Case{"Tutorial3", true}, Case{"Tutorial1", false}}) {
        SCOPED_TRACE(c.key);
        Restart({&MakeStep(c.key, "x"), &MakeStep("Next", "y")});
        delayed.SecondTutorialStart();
        Step(60);
        delayed.SecondTutorialStart(); // already waiting: no second routine, no later finish
        Step(110);                     // 2.83 s after the first call
        EXPECT_EQ(CurrentKey(), c.key);
        Step(10);
        EXPECT_FALSE(delayed.IsWaiting());
        EXPECT_EQ(CurrentKey(), c.finishes ? "Next" : c.key);
        EXPECT_EQ(Panel()->IsPanelOpen(), !c.finishes) << "the next step is not started";
        EXPECT_FALSE(Steps()->IsActiveTutorial("Next"));
    }
}

// Level 1's own steps, played by the character along the road: the first ends when the player
// has steered, the others at points of the road.
TEST_F(TutorialTest, LevelOneTeachesSteeringMoneyAndTheSeamAsTheCharacterRuns) {
    EXPECT_TRUE(Panel()->IsPanelOpen());
    EXPECT_EQ(CurrentKey(), "DragToSteer");
    EXPECT_EQ(TextOf(ShownText()), "DRAG TO STEER");
    EXPECT_FALSE(Mask().IsItemOpen());

    // The text sits high, clear of the start panel's START button.
    Engine::GameObject* start = Scene().Find("StartButton");
    ASSERT_NE(start, nullptr);
    const Engine::Rect button = start->GetComponent<Engine::UIRect>()->CanvasRect();
    const Engine::Rect text =
        Texts()[0]->GetGameObject().GetTransform().Parent()->GetGameObject().GetComponent<Engine::UIRect>()->CanvasRect();
    EXPECT_GT(text.min.y, button.max.y + 200.0f);
    EXPECT_GT(text.min.y, 1920.0f * 0.75f) << "in the top quarter of the screen";

    auto* characters = Game().GetInGameManager<InGameCharacterManager>();
    characters->StartCharacter();
    auto until = [&](float z) {
        return StepUntil([&] { return characters->GetCharacter()->GetPosition().z > z; }, 60 * 60);
    };
    struct Stage {
        float z; // metres along the road
        std::string key;
        std::string text;
        bool mask;
    };
    // The steering lesson stays however far the character runs until the player has steered.
    ASSERT_TRUE(until(30.0f));
    EXPECT_EQ(CurrentKey(), "DragToSteer");
    EXPECT_EQ(TextOf(ShownText()), "DRAG TO STEER");
    characters->SetHorizontalData(20.0f); // reference pixels a frame: 40 over two frames, not yet enough
    Step(2);
    characters->SetToZero();
    Step(3);
    EXPECT_EQ(CurrentKey(), "DragToSteer") << "a nudge of 40 reference pixels is not steering yet";
    characters->SetHorizontalData(-20.0f);
    Step(2);
    characters->SetToZero();
    Step();
    const std::vector<Stage> stages{
        {31.0f, "CollectMoney", "COLLECT MONEY, MISS THE RED BLOCKS, THROW IT INTO THE GATES", false},
        {96.0f, "WeldSeam", "KEEP THE TORCH ON THE SEAM", true},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.key);
        ASSERT_TRUE(until(stage.z));
        EXPECT_EQ(CurrentKey(), stage.key);
        EXPECT_TRUE(Steps()->IsActiveTutorial(stage.key));
        EXPECT_EQ(TextOf(ShownText()), stage.text);
        EXPECT_EQ(Mask().IsItemOpen(), stage.mask);
    }
    ASSERT_TRUE(until(128.0f));
    EXPECT_TRUE(Steps()->_tutorialList.empty());
    EXPECT_FALSE(Panel()->IsPanelOpen());
    EXPECT_FALSE(Mask().IsItemOpen());
}

// A player who steers only late: the money lesson, whose zone the character passed while the
// steering lesson waited, still shows, for three seconds, then the next lesson comes.
TEST_F(TutorialTest, ALessonWhoseZoneWasPassedEndsThreeSecondsAfterItShows) {
    auto* characters = Game().GetInGameManager<InGameCharacterManager>();
    characters->StartCharacter();
    ASSERT_TRUE(StepUntil([&] { return characters->GetCharacter()->GetPosition().z > 97.0f; }, 60 * 60));
    EXPECT_EQ(CurrentKey(), "DragToSteer");
    characters->SetHorizontalData(40.0f);
    Step(2);
    characters->SetToZero();
    Step();
    EXPECT_EQ(CurrentKey(), "CollectMoney");
    Step(60 * 3 - 20);
    EXPECT_EQ(CurrentKey(), "CollectMoney") << "it shows for three seconds";
    Step(30);
    EXPECT_EQ(CurrentKey(), "WeldSeam");
}

// The lesson banner lies under every panel that takes the screen, and clear of the unfolded
// settings elements, so it never hides a text or a button the player needs.
TEST_F(TutorialTest, TheBannerLiesUnderThePanelsThatTakeTheScreenAndClearOfTheSettings) {
    Engine::GameObject& banner = Texts()[0]->GetGameObject().GetTransform().Parent()->GetGameObject();
    auto drawIndex = [this](const Engine::GameObject& object) {
        const std::vector<Engine::UIDrawItem>& items = World().UI().CollectDrawables();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].object == &object && items[i].alpha > 0.0f) return static_cast<int>(i);
        return -1;
    };
    auto object = [this](const char* name) -> Engine::GameObject& {
        Engine::GameObject* found = Scene().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : Scene().CreateObject("missing");
    };
    auto overlaps = [](const Engine::Rect& a, const Engine::Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    ASSERT_TRUE(Panel()->IsPanelOpen());
    ASSERT_GE(drawIndex(banner), 0) << "the banner shows";

    ASSERT_TRUE(World().UI().Tap(object("SettingsButton")));
    const Engine::Rect bannerRect = banner.GetComponent<Engine::UIRect>()->CanvasRect();
    for (const char* element : {"SettingsButton", "HapticElement", "SoundElement", "RestartElement"}) {
        EXPECT_FALSE(overlaps(bannerRect, object(element).GetComponent<Engine::UIRect>()->CanvasRect())) << element;
        EXPECT_GT(drawIndex(object(element)), drawIndex(banner)) << element;
    }
    ASSERT_TRUE(World().UI().Tap(object("SettingsButton")));

    struct Case {
        const char* command;
        const char* argument;
        const char* over; // a text of the panel that comes up
    };
    const Case cases[] = {{"fail", "", "FailPanel"}, {"retry", "", nullptr}, {"chest", "3", "TapAndHoldText"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(World().Commands().Run(c.command, c.argument));
        if (!c.over) {
            ASSERT_TRUE(StepUntilPlaying());
            Game().GetInGameManager<InGameCharacterManager>()->StartCharacter();
            Step(10);
            continue;
        }
        Step(60);
        ASSERT_TRUE(Panel()->IsPanelOpen()) << "the lesson is still up";
        ASSERT_GE(drawIndex(object(c.over)), 0) << c.over;
        EXPECT_GT(drawIndex(object(c.over)), drawIndex(banner)) << c.over << " is drawn over the banner";
    }
}

} // namespace

// In-level feedback in a running level: the weld texts and their streak, the money-stack and gem
// indicators, the placing of the gem counter, the multiplier boards and the shoot burst.
//
// The feedback services get the test's own texts and indicator objects; the character stands
// still (a weld speed of 0) over a test surface on the weld layer whose tag changes between welds.
#include "support/GameFixture.h"

#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/feedback/InGameScoreBoardManager.h"
#include "gameplay/feedback/InGameShowTextManager.h"
#include "gameplay/feedback/InGameUIManager.h"
#include "gameplay/feedback/ScoreBoard.h"
#include "gameplay/feedback/ShootParticle.h"
#include "gameplay/gates/GateTrigger.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/gates/SpriteScaler.h"
#include "gameplay/money/InGameCollectMoneyManager.h"
#include "gameplay/money/Money.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

using namespace Zalt::InGame;
using nlohmann::json;

namespace {

// Checks the feedback services inside a booted level, with objects whose places and scales the
// tests know. The fixture writes the remote configuration, boots to the playing state, puts its
// own texts and indicators into the services and restarts the indicator service so that it picks
// them up. Weld tests lay a slab under the character, change its tag to choose the kind of the
// next weld, and compare the texts with the character's weld counts. Timing is measured on the
// world's clock by stepping whole frames. The remaining tests call the indicator, board and burst
// code directly.
constexpr int cSeamLayer = 6;
// Slack for comparing times that are sums of many frame times.
constexpr double cTimeEps = 1e-5;
const Engine::Vec3 cCounterScale{0.8f}; // the gem counter's resting scale

// Returns the table as JSON text, not as an object, because it is stored as a string inside the
// outer configuration. For a member "L" and the value 0.5 it gives
// {"L":[{"Money":10,"Value":0.5}]}.
std::string OneEconomyEntry(const std::string& member, float value) {
    return json{{member, json::array({{{"Money", 10}, {"Value", value}}})}}.dump();
}

class FeedbackTest : public TestSupport::GameFixture {
protected:
    void SetUp() override { BootPlaying(); }
    // Virtual so that a derived fixture can change the configuration before the boot reads it.
    virtual json Remote() const {
        // The 0.2 is the number of seconds between welds and the 2.6 is what one centre weld pays;
        // the tests below calculate with both.
        return {{"WeldRateEconomy", OneEconomyEntry("WeldRateEconomyList", 0.2f)},
                {"IncomeEconomy", OneEconomyEntry("IncomeEconomyList", 2.6f)},
                {" WeldVertical", 0.0}}; // the key begins with a blank
    }
    // Kept apart from SetUp so that a test can shut down and boot a second level. The
    // configuration must be written before Boot, and the services can only be given their objects
    // once the level is playing.
    void BootPlaying() {
        WriteRemoteConfig(Remote());
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
        GiveOwnFeedbackObjects();
    }

    // Texts and indicators of the test's own, as the level's editor data would give them.
    void GiveOwnFeedbackObjects() {
        InGameShowTextManager& texts = Texts();
        texts._goodText = &HiddenText("GoodText", {0.0f, 3.0f, 0.0f});
        texts._mediumText = &HiddenText("MediumText", {1.0f, 3.0f, 0.0f});
        texts._badText = &HiddenText("BadText", {2.0f, 3.0f, 0.0f});

        InGameUIManager& ui = UI();
        mMoneyUI = &Scene().CreateObject("MoneyStackUI");
        ui._moneyHandStackUI = mMoneyUI;
        ui._moneyHandStackText = &mMoneyUI->AddComponent<Engine::WorldText>();
        mGemUI = &Scene().CreateObject("GemCounter");
        // The scale must be set before Initialize runs below, since that is when the service
        // stores it as the resting scale.
        mGemUI->GetTransform().SetLocalScale(cCounterScale);
        ui._weldHandGemUI = mGemUI;
        ui._weldHandGemUITransform = &mGemUI->GetTransform();
        ui._weldHandGemText = &mGemUI->AddComponent<Engine::WorldText>();
        mMoneyTrail = &Scene().CreateObject("MoneyTrail");
        mWeldTrail = &Scene().CreateObject("WeldTrail");
        ui._moneyHandTrail = mMoneyTrail;
        ui._weldHandTrail = mWeldTrail;
        // The level's own anchors are dropped, so that index i in the list is the test's anchor
        // for Power level i.
        ui._weldCanvas.clear();
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject& anchor = Scene().CreateObject("GemAnchor" + std::to_string(i));
            // The anchors lie at (0, 5, -1), (1, 6, -1) and (2, 7, -1), far enough apart for a
            // wrong choice to fail the position checks.
            anchor.GetTransform().SetPosition({static_cast<float>(i), 5.0f + static_cast<float>(i), -1.0f});
            ui._weldCanvas.push_back(&anchor.GetTransform());
        }
        // The service reads the counter's resting scale when it starts, so start it again now that
        // it has its objects.
        World().Routines().Start(ui, ui.Initialize());
        // Gives the restarted routine a frame to run before the test body begins.
        Step();
    }
    // The position given here is the place a shown text rises from and returns to. The object is
    // switched off last, once the text is attached.
    Engine::WorldText& HiddenText(const std::string& name, const Engine::Vec3& at) {
        Engine::GameObject& object = Scene().CreateObject(name);
        object.GetTransform().SetPosition(at);
        Engine::WorldText& text = object.AddComponent<Engine::WorldText>();
        object.SetActive(false);
        return text;
    }

    // This and the helpers below look their service up on every call instead of keeping it, so
    // they still work after a test has shut down and booted again.
    InGameCharacterManager* Manager() { return Game().GetInGameManager<InGameCharacterManager>(); }
    Character& Body() { return *Manager()->GetCharacter(); }
    InGameGateManager& Gates() { return *Game().GetInGameManager<InGameGateManager>(); }
    InGameShowTextManager& Texts() { return *Game().GetInGameManager<InGameShowTextManager>(); }
    InGameUIManager& UI() { return *Game().GetInGameManager<InGameUIManager>(); }
    template <class P> P& PoolOf() { return *Service<Zalt::Core::PoolManager>()->GetPool<P>(); }
    double Now() { return World().GetClock().Time(); }
    // Runs whole frames until the time has passed, so it may overshoot by part of a frame. The
    // 1e-9 keeps rounding in the clock from adding a frame: with frames of 1/60 s, 0.25 s takes 15
    // of them. A time of zero or less runs none.
    void StepFor(double seconds) {
        const double until = Now() + seconds;
        while (Now() < until - 1e-9)
            Step();
    }

    // A weldable slab at the character's feet; "Road" welds pass the interval and do nothing else.
    void WeldOver(const std::string& tag) {
        const Engine::Vec3 at = Body().GetPosition();
        mSurface = &Scene().CreateObject("TestWeldSurface");
        mSurface->SetLayer(cSeamLayer);
        mSurface->SetTag(tag);
        // The slab is 1 high and its centre sits 0.5 below the character's position, which puts
        // its upper face level with the feet.
        mSurface->GetTransform().SetPosition(at - Engine::Vec3(0.0f, 0.5f, 0.0f));
        mSurface->AddComponent<Engine::BoxCollider>(Engine::Vec3(6.0f, 1.0f, 6.0f));
        // The surface has to exist before welding opens, and the character is started before its
        // weld state is opened.
        Manager()->StartCharacter();
        Manager()->OpenWeld(nullptr);
    }
    int CentreWelds() { return Body().GetWeldCounts().center; }
    // Sums every kind of weld, so that a wait on this number ends whatever the surface's tag makes
    // of the weld.
    int Welds() {
        const WeldCounts& c = Body().GetWeldCounts();
        return c.center + c.edge + c.wrong + c.other + c.final;
    }
    // One weld on a surface of this tag, then back to "Road".
    void WeldOnce(const std::string& tag) {
        mSurface->SetTag(tag);
        const int before = Welds();
        // Welds come 0.2 s apart, so 60 frames are ample. A failed assertion leaves only this
        // helper, not the calling test.
        ASSERT_TRUE(StepUntil([&] { return Welds() > before; }, 60));
        // Switching back right after the counted weld, well before the next one is due, keeps a
        // second weld of the same kind from following.
        mSurface->SetTag("Road");
    }

    // These objects are made by the scene and not freed here. BootPlaying replaces the four
    // indicator pointers after a reboot; mSurface changes only in WeldOver.
    Engine::GameObject* mSurface = nullptr;
    Engine::GameObject* mMoneyUI = nullptr;
    Engine::GameObject* mGemUI = nullptr;
    Engine::GameObject* mMoneyTrail = nullptr;
    Engine::GameObject* mWeldTrail = nullptr;
};

// --- weld texts ----------------------------------------------------------------------------

TEST_F(FeedbackTest, GoodWeldsASecondApartClimbTheStreakAndAMissResetsIt) {
    struct Weld {
        const char* tag;
        const char* text;
        int streak; // good welds in a row afterwards
    };
    // Both rows run in the same level, so the second starts with a streak of 5 that its first weld
    // must clear. The fifth good weld shows that the wording stays at its top step while the count
    // goes on, and the edge weld shows that a near miss also resets it.
    const std::vector<std::vector<Weld>> rows = {{{"TrueAreaCenter", "GOOD", 1},
                                                  {"TrueAreaCenter", "EXCELLENT", 2},
                                                  {"TrueAreaCenter", "KEEP GOING!", 3},
                                                  {"TrueAreaCenter", "PERFECT!", 4},
                                                  {"TrueAreaCenter", "PERFECT!", 5}},
                                                 {{"WrongArea", "MISSED", 0},
                                                  {"TrueAreaCenter", "GOOD", 1},
                                                  {"TrueAreaCenter", "EXCELLENT", 2},
                                                  {"TrueAreaEdge", "MISSED", 0},
                                                  {"TrueAreaCenter", "GOOD", 1}}};
    WeldOver("Road");
    for (size_t row = 0; row < rows.size(); ++row) {
        for (const Weld& weld : rows[row]) {
            SCOPED_TRACE(testing::Message() << "row " << row << ": " << weld.tag << " " << weld.text);
            StepFor(1.05); // the cooldown of the last text runs out
            ASSERT_FALSE(Texts().IsShowingText());
            const int shown = Texts().TextsShown();
            WeldOnce(weld.tag);
            EXPECT_EQ(Texts().TextsShown(), shown + 1);
            // Only centre welds use the good text; edge and wrong welds both appear on the bad
            // one.
            const bool good = std::string(weld.tag) == "TrueAreaCenter";
            const Engine::WorldText* on = good ? Texts()._goodText : Texts()._badText;
            EXPECT_EQ(on->text, weld.text);
            EXPECT_TRUE(on->GetGameObject().ActiveSelf());
            EXPECT_EQ(Texts().GoodWeldCounter(), weld.streak);
        }
    }
    StepFor(1.05);
    // None of the tags used above leads to the medium text, so it is asked for directly. The
    // streak stands at 1 from the last row, so the 0 below is a real change.
    Texts().OpenSatisfyingText(1);
    EXPECT_EQ(Texts()._mediumText->text, "OKAY");
    EXPECT_EQ(Texts().GoodWeldCounter(), 0) << "a medium weld ends the streak too";
}

TEST_F(FeedbackTest, GoodWeldsAFifthOfASecondApartShowAtMostOneTextASecond) {
    WeldOver("TrueAreaCenter");
    std::vector<double> shownAt;
    std::vector<std::string> texts;
    // Long enough for three texts but not four: with the first at 0.2 s and gaps of 1.2 s they
    // come at 0.2, 1.4 and 2.6 s, and the next would be due at 3.8 s.
    const double until = Now() + 3.5;
    int shown = Texts().TextsShown();
    while (Now() < until) {
        Step();
        // Checked after each frame, so the recorded times are exact to one frame.
        if (Texts().TextsShown() != shown) {
            shown = Texts().TextsShown();
            shownAt.push_back(Now());
            texts.push_back(Texts()._goodText->text);
        }
    }
    // 3.5 s at 0.2 s per weld is 17.5, so 17 welds show that welding went on during the cooldowns
    // and only the texts were held back.
    EXPECT_GE(CentreWelds(), 17);
    EXPECT_EQ(texts, (std::vector<std::string>{"GOOD", "EXCELLENT", "KEEP GOING!"}));
    EXPECT_EQ(Texts().GoodWeldCounter(), static_cast<int>(shownAt.size())) << "only shown welds count";
    for (size_t i = 1; i < shownAt.size(); ++i) {
        const double gap = shownAt[i] - shownAt[i - 1];
        EXPECT_GE(gap, 1.0 - cTimeEps);
        // The upper bound is the one-second cooldown plus one weld interval of 0.2 s.
        EXPECT_LE(gap, 1.2 + cTimeEps) << "the first good weld after the cooldown shows";
    }
}

TEST_F(FeedbackTest, NoWeldTextInTheFinal) {
    WeldOver("TrueAreaCenter");
    // Called with no step after WeldOver, so no ordinary weld can show a text first.
    Manager()->StartFinal();
    // Despite its name this holds the count of final welds.
    const int centre = Body().GetWeldCounts().final;
    StepFor(1.0);
    // Without new welds in this second, the absence of texts would prove nothing.
    EXPECT_GT(Body().GetWeldCounts().final, centre);
    EXPECT_EQ(Texts().TextsShown(), 0);
    EXPECT_FALSE(Texts()._goodText->GetGameObject().ActiveSelf());
}

TEST_F(FeedbackTest, AShownTextRisesTwoMetresThenRestsHiddenAfterThreeQuartersOfASecond) {
    Engine::Transform& text = Texts()._goodText->GetTransform();
    // A copy, because the transform is about to move.
    const Engine::Vec3 rest = text.Position();
    WeldOver("Road");
    WeldOnce("TrueAreaCenter");
    const double shownAt = Now();
    ASSERT_TRUE(text.GetGameObject().ActiveSelf());
    float highest = 0.0f;
    // The height is followed frame by frame, as the peak lies somewhere inside the movement and
    // not at a known frame.
    while (Now() < shownAt + 0.7) {
        highest = std::max(highest, text.Position().y - rest.y);
        EXPECT_NEAR(text.Position().x, rest.x, 1e-5f);
        Step();
    }
    EXPECT_TRUE(text.GetGameObject().ActiveSelf());
    // Steps for whatever is left until a frame and a half past 0.75 s, so rounding can't put the
    // check on the wrong side of the hiding.
    StepFor(shownAt + 0.75 + 1.5 * cFrameTime - Now());
    highest = std::max(highest, text.Position().y - rest.y);
    // Frames may fall on either side of the exact peak, so slightly less than 2 is accepted here.
    EXPECT_GT(highest, 1.95f);
    EXPECT_LE(highest, 2.0f + 1e-4f);
    EXPECT_FALSE(text.GetGameObject().ActiveSelf());
    EXPECT_LT(glm::length(text.Position() - rest), 1e-5f) << "back at its resting place";
}

// Runs the same boot and welding setup with the weld reactions switched off in the remote
// configuration.
class FeedbackWithoutReactionsTest : public FeedbackTest {
protected:
    json Remote() const override {
        // Starts from the base configuration, so the weld interval and the standing character stay
        // the same and only the switch differs.
        json remote = FeedbackTest::Remote();
        remote["WeldReactionIndicator"] = json{{"WeldReactionIndicator", false}}.dump();
        return remote;
    }
};

TEST_F(FeedbackWithoutReactionsTest, TheSwitchOffShowsNoTextAndKeepsTheStreakAtZero) {
    WeldOver("Road");
    for (const char* tag : {"TrueAreaCenter", "WrongArea", "TrueAreaCenter"}) {
        StepFor(1.05);
        WeldOnce(tag);
    }
    // Both centre welds were counted, so the missing texts come from the switch and not from a
    // character that never welded.
    EXPECT_EQ(CentreWelds(), 2);
    EXPECT_EQ(Texts().TextsShown(), 0);
    EXPECT_EQ(Texts().GoodWeldCounter(), 0);
    EXPECT_FALSE(Texts()._goodText->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Texts()._badText->GetGameObject().ActiveSelf());
}

// --- indicators ----------------------------------------------------------------------------

TEST_F(FeedbackTest, ThreeNotesCollectedAndOneSpentAtAGateShowTwentyDollars) {
    auto* stack = Game().GetInGameManager<InGameCollectMoneyManager>();
    auto& notes = PoolOf<Zalt::Core::InGameMoneyPool>();
    stack->_stackAnchor = nullptr; // collected notes stay where they are put
    for (int i = 0; i < 3; ++i) {
        Money* money = notes.GetFromPool();
        // The note is placed on the character instead of walking the character to it, since the
        // character stands still here.
        money->SetPosition(Body().GetPosition() + Engine::Vec3(0.0f, 1.0f, 0.0f)); // in the character's volume
        Step(2);
    }
    ASSERT_EQ(stack->Count(), 3) << "each note touched by the character joins the stack";
    // Each note is worth $10, so three make $30 and losing one leaves $20.
    EXPECT_EQ(UI()._moneyHandStackText->text, "$30");

    ASSERT_FALSE(Gates().gates.empty());
    GateTrigger& gate = *Gates().gates.front();
    // Moves one stacked note onto the gate's income sprite, which makes the gate take it without
    // the character passing through.
    stack->_moneyList.front()->SetPosition(gate.GetIncomeSpriteScaler()->GetTransform().Position());
    Step();
    ASSERT_EQ(stack->Count(), 2) << "the gate took the note";
    EXPECT_EQ(UI()._moneyHandStackText->text, "$20");
    EXPECT_EQ(UI().StackMoney(), 20);
}

TEST_F(FeedbackTest, TheGemCounterShowsTheWholeGems) {
    for (int i = 0; i < 3; ++i)
        Body().WeldTextNumChange(1); // three paying centre welds of 2.6
    // Three times 2.6 is 7.8, compared with a tolerance because it is a float sum. The label cuts
    // the fraction off: "7", not "8".
    EXPECT_NEAR(Body().GetGem(), 7.8f, 1e-4f);
    EXPECT_EQ(UI()._weldHandGemText->text, "7");

    struct Case {
        float gems;
        const char* text;
    };
    // Each value is shown by itself and not subtracted from the one before: 12.9 after -3 gives
    // "12". Negative amounts show as "0".
    for (const Case& c : {Case{-3.0f, "0"}, Case{12.9f, "12"}, Case{0.99f, "0"}}) {
        UI().DecreaseEarnGemkUI(c.gems);
        EXPECT_EQ(UI()._weldHandGemText->text, c.text) << c.gems;
    }
}

TEST_F(FeedbackTest, OpeningAWeldStatePutsTheGemCounterAtThePowerAnchorAndPopsItIn) {
    // All four objects start in the opposite state, so every check below sees a real change.
    mMoneyUI->SetActive(true);
    mMoneyTrail->SetActive(true);
    mGemUI->SetActive(false);
    mWeldTrail->SetActive(false);
    // Must be set before OpenWeld, which places the counter; level 1 selects the second anchor, at
    // (1, 6, -1).
    Gates().Power = 1;
    Manager()->StartCharacter();
    Manager()->OpenWeld(nullptr);

    EXPECT_LT(glm::length(mGemUI->GetTransform().Position() - UI()._weldCanvas[1]->Position()), 1e-5f);
    EXPECT_TRUE(mGemUI->ActiveSelf());
    EXPECT_TRUE(mWeldTrail->ActiveSelf());
    EXPECT_FALSE(mMoneyUI->ActiveSelf());
    EXPECT_FALSE(mMoneyTrail->ActiveSelf());
    // No frame has run since OpenWeld, so the scale must already be zero or the counter would
    // flash at full size.
    EXPECT_EQ(mGemUI->GetTransform().LocalScale(), Engine::Vec3(0.0f));
    // Half of the 0.5 s animation, where the scale has to lie strictly between zero and its
    // resting value.
    StepFor(0.25);
    const float half = mGemUI->GetTransform().LocalScale().x;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, cCounterScale.x);
    StepFor(0.25 + cFrameTime);
    EXPECT_LT(glm::length(mGemUI->GetTransform().LocalScale() - cCounterScale), 1e-5f);
}

TEST_F(FeedbackTest, AGemCounterPopStartedTwiceStillEndsAtTheRestingScale) {
    // With a gap of 0 the second pop starts while the scale is still zero, with 10 frames while it
    // is partly grown. A pop that took the current scale as its goal would end too small in both
    // cases.
    for (int gapFrames : {0, 10}) {
        SCOPED_TRACE(gapFrames);
        UI().ChangeWeldCanvasPos();
        Step(gapFrames);
        UI().ChangeWeldCanvasPos();
        StepFor(0.5 + cFrameTime);
        EXPECT_LT(glm::length(mGemUI->GetTransform().LocalScale() - cCounterScale), 1e-5f);
    }
}

TEST_F(FeedbackTest, APowerLevelBeyondTheAnchorsUsesTheLastOneWithAnError) {
    // There are three anchors, so the highest valid level is 2.
    Gates().Power = 5;
    // The capture must exist before the call to see the error it logs.
    Engine::Log::Capture log;
    UI().ChangeWeldCanvasPos();
    EXPECT_TRUE(log.Contains("no gem counter anchor for Power level 5", Engine::Log::Level::Error));
    EXPECT_LT(glm::length(mGemUI->GetTransform().Position() - UI()._weldCanvas.back()->Position()), 1e-5f);
    EXPECT_TRUE(mGemUI->ActiveSelf());
}

// --- multiplier boards and the shoot burst -------------------------------------------------

TEST_F(FeedbackTest, BoardsCountUpToTheMiddlePointThenStartAgain) {
    struct Case {
        int points;
        std::vector<std::string> labels;
    };
    // The middle is half the number of points, rounded down. Ten points split into 5 and 5; seven
    // split into 3 and 4, so the odd board goes to the second run and only that one reaches x4.
    const Case cases[] = {{10, {"x1", "x2", "x3", "x4", "x5", "x1", "x2", "x3", "x4", "x5"}},
                          {7, {"x1", "x2", "x3", "x1", "x2", "x3", "x4"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        Shutdown(); // a level of its own: the counter starts at 1 once per level
        BootPlaying();
        // Looked up inside the loop, because each case runs in a newly booted level.
        auto& manager = *Game().GetInGameManager<InGameScoreBoardManager>();
        auto& boards = PoolOf<Zalt::Core::ScoreBoardPool>();
        manager._scoreBoardPoints.clear();
        for (int i = 0; i < c.points; ++i) {
            Engine::GameObject& point = Scene().CreateObject("BoardPoint");
            point.GetTransform().SetPosition({0.0f, 1.0f, 10.0f + 3.0f * static_cast<float>(i)});
            manager._scoreBoardPoints.push_back(&point.GetTransform());
        }
        // Initialize lays the boards out from the list of points, so it is started again once the
        // list has been replaced.
        World().Routines().Start(manager, manager.Initialize());
        Step();

        ASSERT_EQ(boards.HandedOutCount(), static_cast<size_t>(c.points));
        std::vector<std::string> labels;
        // Board i is compared with point i, so this relies on the pool listing its active boards
        // in the order they were handed out.
        for (size_t i = 0; i < boards.ActiveList().size(); ++i) {
            const ScoreBoard* board = boards.ActiveList()[i];
            labels.push_back(board->_text ? board->_text->text : "(no text)");
            // Boards stand 0.1 above their points.
            const Engine::Vec3 expected = manager._scoreBoardPoints[i]->Position() + Engine::Vec3(0.0f, 0.1f, 0.0f);
            EXPECT_LT(glm::length(board->GetTransform().Position() - expected), 1e-5f) << "board " << i;
        }
        EXPECT_EQ(labels, c.labels);

        // A second layout that kept the first boards would leave 20 handed out for ten points.
        manager.ScoreBoardArrangements();
        EXPECT_EQ(boards.HandedOutCount(), static_cast<size_t>(c.points)) << "the old boards went back first";
    }
}

TEST_F(FeedbackTest, AShootBurstGoesBackToItsPoolTwoSecondsAfterItIsTakenOrTriggered) {
    auto& bursts = PoolOf<Zalt::Core::ShootParticlePool>();
    // A burst counts as out only if the pool lists it and its object is active; the object is
    // looked at only when the list still holds it.
    auto isOut = [&](const ShootParticle* burst) {
        const auto& out = bursts.ActiveList();
        return std::find(out.begin(), out.end(), burst) != out.end() && burst->GetGameObject().ActiveSelf();
    };
    ShootParticle* burst = bursts.GetFromPool();
    ASSERT_NE(burst, nullptr);
    Engine::GameObject& point = Scene().CreateObject("ShootPoint");
    point.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    // Given a transform, the burst becomes its child and so follows the shoot point.
    burst->SetPosition(point.GetTransform());
    EXPECT_EQ(burst->GetTransform().Parent(), &point.GetTransform());
    EXPECT_LT(glm::length(burst->GetTransform().Position() - point.GetTransform().Position()), 1e-5f);

    StepFor(1.0);
    // Counted from the take, the trigger comes at 1.0 s, the first check at 2.9 s and the second
    // at 3.1 s. Still being out at 2.9 s shows that the timer of the take no longer applies.
    burst->TriggerShootParticle(); // starts the two seconds again
    StepFor(1.9);
    EXPECT_TRUE(isOut(burst));
    StepFor(0.2);
    EXPECT_FALSE(isOut(burst));

    // This one is never triggered, which shows that taking a burst starts the two seconds by
    // itself: out at 1.9 s, back at 2.1 s.
    ShootParticle* again = bursts.GetFromPool();
    StepFor(1.9);
    EXPECT_TRUE(isOut(again));
    StepFor(0.2);
    EXPECT_FALSE(isOut(again));
}

} // namespace

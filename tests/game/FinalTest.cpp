// The final section of a level: the variant's scenery, the three pay-out regimes driven weld by
// weld, the level end that follows, final boxes and the hexagon field of variant 4.
//
// Final welds are handed to the final manager directly, with the (unstarted) character stood at
// a known distance from the final point, the way the character's final weld calls it.
#include "support/GameFixture.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/feedback/InGameUIManager.h"
#include "liveops/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "progression/final/FourtFinalController.h"
#include "progression/final/HexagonStand.h"
#include "progression/final/InGameFinalManager.h"
#include "progression/final/SecondFinal.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/weldbar/WeldBarManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

using namespace Zalt::InGame;
using Lifecycle = Zalt::Core::GameManager::LifecycleState;
using nlohmann::json;

namespace {

json Record(const json& value) { return value.dump(); } // text keys carry their record as JSON text

class FinalTest : public TestSupport::GameFixture {
protected:
    // Boots on level 1 with the given remote values (text keys as records, "EnableFakeFinal" plain).
    void Play(const json& remote) {
        WriteRemoteConfig(remote);
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
        ASSERT_NE(Final(), nullptr);
    }
    static json Variant(int variant, bool fake = false) {
        return {{"LevelEnding", Record({{"LvlEnding", variant}})}, {"EnableFakeFinal", fake}};
    }
    InGameFinalManager* Final() { return Game().GetInGameManager<InGameFinalManager>(); }
    InGameCharacterManager* Characters() { return Game().GetInGameManager<InGameCharacterManager>(); }
    Engine::Transform& CharacterTransform() { return Characters()->GetCharacter()->GetTransform(); }
    int Money() { return Service<Zalt::Core::UpgradeManager>()->GetMoney(); }
    Engine::GameObject& Scenery(const std::string& path) {
        Engine::Transform* found = Final()->FinalStartPosition->Find("Section/" + path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetGameObject();
    }
    // A final weld with the character d metres behind the final point (d > 0) or past it (d < 0).
    void WeldAt(float d, float gems, const Engine::RaycastHit& hit = {}) {
        // Without a variant there is no final point: the section's start stands in.
        const Engine::Transform* point = Final()->FinalPoint() ? Final()->FinalPoint() : Final()->FinalStartPosition;
        CharacterTransform().SetPosition(point->Position() - Engine::Vec3(0.0f, 0.0f, d));
        Final()->FinalUpdate(CharacterTransform(), gems, hit);
    }
    Engine::RaycastHit HitOn(const std::string& path) {
        Engine::RaycastHit hit;
        hit.collider = Scenery(path).GetComponent<Engine::Collider>();
        EXPECT_NE(hit.collider, nullptr) << path;
        return hit;
    }
};

struct PayoutStep {
    float distance;
    int credited; // money added by this weld
    float pile;   // gems left to pay
};
struct PayoutCase {
    const char* name;
    bool fake;  // "EnableFakeFinal" with no "FakeFinal" entry for the level: the count-down
    int level;  // the save store's level number (the near step is 5 on level 1)
    float gems; // welded in the run, captured at the first final weld
    std::vector<PayoutStep> steps;
    bool levelEnds;
};

TEST_F(FinalTest, TheDistanceStepsDrainThePileTrickledAsMoneyOrCountedDownToOnePayment) {
    const std::vector<PayoutCase> cases = {
        {"trickle from far", false, 2, 100.0f, {{96.0f, 75, 25.0f}, {50.0f, 25, 0.0f}}, true},
        {"trickle steps by distance",
         false,
         2,
         200.0f,
         {{92.0f, 65, 135.0f}, {87.0f, 50, 85.0f}, {30.0f, 10, 75.0f}, {10.0f, 1, 74.0f}, {-10.0f, 1, 73.0f}},
         false},
        {"trickle near on level 1 goes below 0", false, 1, 3.0f, {{20.0f, 5, -2.0f}}, true},
        {"a far step pays the truncated rest", false, 2, 10.7f, {{60.0f, 10, 0.0f}}, true},
        {"count-down pays nothing before the stop", true, 2, 100.0f, {{96.0f, 0, 25.0f}, {50.0f, 100, 0.0f}}, true},
        {"count-down near steps", true, 2, 2.0f, {{5.0f, 0, 1.0f}, {5.0f, 2, 0.0f}}, true},
    };
    for (const PayoutCase& test : cases) {
        SCOPED_TRACE(test.name);
        Shutdown();
        Play(Variant(0, test.fake));
        ASSERT_EQ(Final()->CurrentRegime(),
                  test.fake ? InGameFinalManager::Regime::CountDown : InGameFinalManager::Regime::Trickle);
        Data().SetLevel(test.level);
        Game().GetInGameManager<InGameUIManager>()->OpenWeldGemAndCloseMoneyStackUI(); // as the final's trigger does
        const int start = Money();
        int expected = start;
        for (const PayoutStep& step : test.steps) {
            WeldAt(step.distance, test.gems);
            expected += step.credited;
            EXPECT_EQ(Money(), expected) << "at d " << step.distance;
            EXPECT_FLOAT_EQ(Final()->EarnGem(), step.pile) << "at d " << step.distance;
            if (!test.fake) { // the trickle shows what is left, never below 0
                EXPECT_EQ(World().Dump().Build()["weld"]["gemCounter"],
                          std::to_string(static_cast<int>(std::max(step.pile, 0.0f))));
            }
        }
        EXPECT_FLOAT_EQ(Final()->CurrentGem(), test.gems);
        EXPECT_EQ(Final()->LastFinalStarted(), test.levelEnds);
        EXPECT_EQ(Characters()->CharacterStateEnum == InGameCharacterManager::CharacterState::FinishFinal,
                  test.levelEnds);
    }
}

TEST_F(FinalTest, TheLevelEndsOnceTwoSecondsAfterThePileEmpties) {
    Play(Variant(0));
    WeldAt(50.0f, 10.0f);
    ASSERT_TRUE(Final()->LastFinalStarted());
    const int paid = Money();
    Final()->StartRoutine(Final()->LastFinal()); // a second start (variant 4's obstacle) ends nothing again
    Step(118);
    EXPECT_EQ(Game().GetLifecycleState(), Lifecycle::Playing) << "the win waits 2 s";
    Step(4);
    EXPECT_EQ(Game().GetLifecycleState(), Lifecycle::Won);
    Final()->Stop(); // late welds after the end credit nothing
    EXPECT_EQ(Money(), paid);
}

struct FixedStopCase {
    float weldBarAllPercent;
    float stopPast; // metres past the final point
};

TEST_F(FinalTest, TheFixedStopPaysTheWholePileAtAStepChosenByHalfTheWeldBar) {
    // Percent 60, Min 2, Max 5: a weld bar at 100 halves to 50 (< 60, two steps), at 130 to 65 (five).
    for (const FixedStopCase test : {FixedStopCase{100.0f, 15.527f}, FixedStopCase{130.0f, 28.337f}}) {
        SCOPED_TRACE(test.weldBarAllPercent);
        Shutdown();
        json remote = Variant(2, true);
        remote["FakeFinal"] =
            Record({{"FakeFinalList", {{{"LevelNumber", 1}, {"Percent", 60}, {"Min", 2}, {"Max", 5}}}}});
        Play(remote);
        ASSERT_EQ(Final()->CurrentRegime(), InGameFinalManager::Regime::FixedStop);
        Service<Zalt::Core::WeldBarManager>()->AllPercent = test.weldBarAllPercent;
        const Engine::RaycastHit zipper = HitOn("SecondEnd/ZipperPlate");
        const int start = Money();

        WeldAt(-(test.stopPast - 0.05f), 40.0f, zipper);
        Service<Zalt::Core::WeldBarManager>()->AllPercent = 0.0f; // taken at the first final weld only
        EXPECT_FLOAT_EQ(Final()->AllPercent(), test.weldBarAllPercent / 2.0f);
        EXPECT_FALSE(Final()->LastFinalStarted());
        EXPECT_EQ(Money(), start);
        EXPECT_FLOAT_EQ(Final()->EarnGem(), 0.0f) << "no capture before the stop";

        WeldAt(-(test.stopPast + 0.05f), 40.0f, zipper);
        EXPECT_TRUE(Final()->LastFinalStarted());
        EXPECT_EQ(Money(), start + 40);
        EXPECT_FALSE(Scenery("SecondEnd/ZipperPlate").GetComponent<Engine::Animator>()->Enabled())
            << "the zipper freezes at the stop";
    }
}

TEST_F(FinalTest, AFinalWeldOffTheVariantsSceneryChangesNothing) {
    struct Case {
        int variant;
        const char* scenery; // a weldable piece of that variant
    };
    for (const Case test : {Case{1, "FirstEnd/PayoutPlate"}, Case{2, "SecondEnd/ZipperPlate"},
                            Case{3, "ThirdEnd/ZipperPlate"}, Case{4, "FourthEnd/Field/Tile_1_0"}}) {
        SCOPED_TRACE(test.variant);
        Shutdown();
        Play(Variant(test.variant));
        const int start = Money();
        Engine::RaycastHit deck;
        deck.collider = Scenery("Deck/Plate").GetComponent<Engine::Collider>(); // no variant component
        for (const Engine::RaycastHit& hit : {Engine::RaycastHit{}, deck}) {
            WeldAt(10.0f, 30.0f, hit);
            EXPECT_FLOAT_EQ(Final()->EarnGem(), 0.0f) << "not even the capture";
            EXPECT_EQ(Money(), start);
            EXPECT_FALSE(Final()->LastFinalStarted());
        }
        WeldAt(30.0f, 30.0f, HitOn(test.scenery));
        if (test.variant == 4) {
            EXPECT_FLOAT_EQ(Final()->EarnGem(), 0.0f) << "the hexagon field pays nothing";
            EXPECT_EQ(Money(), start);
        } else {
            EXPECT_FLOAT_EQ(Final()->EarnGem(), 20.0f);
            EXPECT_EQ(Money(), start + 10);
        }
    }
}

TEST_F(FinalTest, EachVariantShowsItsOwnSceneryAndBoxGroup) {
    const std::vector<std::string> ends = {"ZeroEnd", "FirstEnd", "SecondEnd", "ThirdEnd", "FourthEnd"};
    for (int remote : {0, 1, 2, 3, 4, 7}) {
        SCOPED_TRACE(remote);
        Shutdown();
        Play(Variant(remote));
        // A variant past the five would leave every final weld doing nothing and the level
        // without an end: the default record's variant (2) plays instead.
        const int variant = remote == 7 ? 2 : remote;
        EXPECT_EQ(Final()->Variant(), variant);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Scenery(ends[i]).ActiveSelf(), i == variant) << ends[i];
        EXPECT_EQ(Final()->BoxGeneral->ActiveSelf(), variant != 4);
        EXPECT_EQ(Final()->BoxFourthEnd->ActiveSelf(), variant == 4);
    }
}

// Every level lists the boxes 1 to 10 and lays its own chest's box on the deck (level 6: box 2);
// a box opened before is gone.
TEST_F(FinalTest, BoxesUsedInEarlierLevelsStayGoneAndAHitBoxIsSavedAndFliesUp) {
    Play(Variant(0));
    for (const int saved : {2, 1}) {
        SCOPED_TRACE("saved box " + std::to_string(saved));
        Data().SetLevel(6);
        Data().SetValue<int>(InGameFinalManager::ChestBox, saved);
        Game().CreateNewLevel(true);
        ASSERT_TRUE(StepUntilPlaying());
        for (const auto* list : {&Final()->_chestList, &Final()->_chestListFourthEnd}) {
            ASSERT_EQ(list->size(), 10u);
            for (size_t i = 0; i < list->size(); ++i) {
                EXPECT_EQ((*list)[i]->GetGameObject().Name(), std::to_string(i + 1));
                EXPECT_EQ((*list)[i]->GetGameObject().ActiveSelf(), i == 1 && saved < 2) << "box " << i + 1;
            }
        }
    }

    Engine::Transform& box = *Final()->_chestList[1];
    const Engine::Vec3 start = box.Position();
    EXPECT_FALSE(Final()->IsBoxTriggered());
    Final()->SetBox(box);
    EXPECT_TRUE(Final()->IsBoxTriggered());
    EXPECT_EQ(Final()->GetBox(), 2);
    EXPECT_EQ(Data().GetValue<int>(InGameFinalManager::ChestBox), 2);
    Step(60);
    EXPECT_GT(box.Position().y, start.y);
    Step(61);
    EXPECT_NEAR(box.Position().y - start.y, 20.0f, 1e-3f) << "20 times its up in 2 s";

    Engine::GameObject& unnamed = Scene().CreateObject("Crate");
    Final()->SetBox(unnamed.GetTransform());
    EXPECT_EQ(Final()->GetBox(), 2) << "a box not named by its number is not saved";
}

TEST_F(FinalTest, AHexagonStandLosesAPointEveryThresholdPlusOneHitsAndSinksUntilItFalls) {
    Play(Variant(4));
    Step(2); // the stands' first frame
    auto* field = Scenery("FourthEnd/Field").GetComponent<FourtFinalController>();
    ASSERT_NE(field, nullptr);
    struct Case {
        int threshold;
        size_t stand;            // of the middle lane, with a count of 3
        std::vector<int> counts; // after each hit
    };
    for (const Case& test : {Case{0, 7, {2, 1, 0}}, Case{2, 8, {3, 3, 2, 2, 2, 1, 1, 1, 0}}}) {
        SCOPED_TRACE(test.threshold);
        HexagonStand& stand = *field->_firstList[test.stand];
        ASSERT_EQ(stand.Count, 3);
        const float startY = stand.MyTransform->Position().y;
        const std::vector<int> increase(80, test.threshold);
        for (size_t hit = 0; hit < test.counts.size(); ++hit) {
            const bool fell = stand.Handle(increase);
            EXPECT_EQ(stand.Count, test.counts[hit]) << "hit " << hit + 1;
            EXPECT_EQ(fell, test.counts[hit] == 0) << "hit " << hit + 1;
            if (hit == 0 && test.threshold == 0) {
                Step();
                EXPECT_NEAR(stand.MyTransform->Position().y, startY + 0.5f * (-3.0f / 2.0f), 1e-4f)
                    << "half way toward 3 / Count below the start";
                EXPECT_EQ(stand.CountText->text, "3") << "the count before the hit";
            }
        }
        EXPECT_FALSE(stand.GetGameObject().ActiveSelf());
        EXPECT_FALSE(stand.CountText->Enabled());
        EXPECT_FALSE(stand.Handle(increase)) << "a fallen stand takes no more hits";
    }
}

TEST_F(FinalTest, ALaneMovesOnTowardTheHitRowAndPastFallenStands) {
    Play(Variant(4));
    Step(2);
    auto* field = Scenery("FourthEnd/Field").GetComponent<FourtFinalController>();
    ASSERT_NE(field, nullptr);
    field->_increaseList.assign(80, 0);
    // Rows 0 to 3 hold stands of count 1: each hit fells one and the lane moves on.
    field->Trigger(0, 0);
    EXPECT_EQ(field->_countZero, 1);
    EXPECT_FALSE(field->_zeroList[0]->GetGameObject().ActiveSelf());
    // A hit on row 3 moves the lane one stand toward it, and fells that stand.
    field->Trigger(0, 3);
    EXPECT_EQ(field->_countZero, 3);
    EXPECT_FALSE(field->_zeroList[2]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(field->_zeroList[1]->GetGameObject().ActiveSelf()) << "skipped, still standing";
    EXPECT_EQ(field->_countfirst, 0);
    EXPECT_EQ(field->_countSecond, 0);
}

TEST_F(FinalTest, TheCharactersContactsSaveABoxAndTheObstacleEndsTheLevel) {
    Play(Variant(4));
    Characters()->StartCharacter();
    Characters()->StartFinal();
    // Two triggers just ahead of the character: a box named "4", then the hexagon field's obstacle.
    auto volume = [&](const std::string& name, const std::string& tag, float ahead) -> Engine::GameObject& {
        Engine::GameObject& object = Scene().CreateObject(name);
        object.SetTag(tag);
        object.GetTransform().SetPosition(Characters()->GetPosition() + Engine::Vec3(0.0f, 1.0f, ahead));
        object.AddComponent<Engine::BoxCollider>(Engine::Vec3(8.0f, 2.0f, 0.5f)).isTrigger = true;
        return object;
    };
    Engine::GameObject& box = volume("4", "FinalBox", 1.0f);
    const float boxY = box.GetTransform().Position().y;
    volume("Obstacle", "FinalObstacle", 4.0f);
    ASSERT_TRUE(StepUntil([&] { return Final()->IsBoxTriggered(); }, 60));
    EXPECT_EQ(Final()->GetBox(), 4);
    EXPECT_FALSE(Final()->LastFinalStarted());
    ASSERT_TRUE(StepUntil([&] { return Final()->LastFinalStarted(); }, 60));
    EXPECT_EQ(Characters()->CharacterStateEnum, InGameCharacterManager::CharacterState::FinishFinal);
    EXPECT_GT(box.GetTransform().Position().y, boxY + 1.0f) << "the box flies up";
    ASSERT_TRUE(StepUntil([&] { return Game().GetLifecycleState() == Lifecycle::Won; }, 130));
}

// A run without a centre weld reaches the final with no gems: its first weld spends the pile and
// ends the final. The weld loop that weld asks for must not outlive the final's stop of the weld
// sounds, into the win panel and the next level.
TEST_F(FinalTest, AFinalEndedByItsFirstWeldLeavesNoWeldSoundPlaying) {
    Play(Variant(0));
    Characters()->StartCharacter();
    Engine::GameObject& slab = Scene().CreateObject("TestWeldSurface");
    slab.SetLayer(6); // the weld layer
    slab.GetTransform().SetPosition(Characters()->GetPosition() - Engine::Vec3(0.0f, 0.5f, 0.0f));
    slab.AddComponent<Engine::BoxCollider>(Engine::Vec3(20.0f, 1.0f, 200.0f));
    Characters()->StartFinal();
    ASSERT_TRUE(StepUntil([&] { return Final()->LastFinalStarted(); }, 60));
    EXPECT_GT(Characters()->GetCharacter()->GetWeldCounts().final, 0);
    auto* sound = Service<Zalt::Core::SoundManager>();
    ASSERT_TRUE(StepUntil([&] { return Game().GetLifecycleState() == Lifecycle::Won; }, 200));
    for (const Engine::AudioSource* source : {sound->_weldSuccessAudio, sound->_weldFailAudio,
                                              sound->_singleSuccessAudio, sound->_singleFailAudio})
        EXPECT_FALSE(source->IsPlaying()) << source->GetGameObject().Name();
}

} // namespace

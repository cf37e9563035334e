// The chest scene of a level end in the running game: skipped without a box, the hold that
// opens the chest (and holds its pose while the finger is up), the three small chests with their
// gifts by pick order, the money and stat grants, the rewarded extra pick, the closing when all
// three are taken, and lose-it, which hands over to the win panel and leaves the scene reset.
//
// A box is hit as the final sequence hits one: InGameFinalManager::SetBox on an object named by
// its number; the level end is GameManager::Win(true, 0).
#include "support/GameFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "levelgen/LevelDesign.h"
#include "liveops/sound/HapticManager.h"
#include "progression/chest/ChestManager.h"
#include "progression/chest/UIChestInfo.h"
#include "progression/final/InGameFinalManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "progression/upgrade/UpgradeUIPanelForEnding.h"
#include "progression/win/ClaimManager.h"
#include "progression/win/WinPanel.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/VQAdvertisementManager.h"
#include "ui/framework/UIManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Zalt::Core;
using nlohmann::json;

namespace {

constexpr int cChestSecond = 60;     // frames
constexpr int cOpenFrames = 48; // a small chest's opening animation (0.8 s) and its event
constexpr int cBoxValue = 2;

class ChestTest : public TestSupport::GameFixture {
protected:
    void SetUp() override {
        Boot();
        ASSERT_TRUE(StepUntilPlaying()) << "the game did not reach play";
        // As the run's start does: the start panel goes, so the chest scene's hold area is uncovered.
        UI().ClosePanel<UpgradeUIPanelForBegining>();
    }
    UIManager& UI() { return *Service<UIManager>(); }
    ChestManager& Chest() { return *Service<ChestManager>(); }
    UpgradeManager& Upgrades() { return *Service<UpgradeManager>(); }
    UIChestInfo& Small(int index) { return *Chest().ChestInfo(index); }
    Zalt::InGame::InGameFinalManager& Final() { return *Game().GetInGameManager<Zalt::InGame::InGameFinalManager>(); }
    bool Shown(Engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
    Pelinor::VQAdvertisementManager& Ads() { return *Pelinor::VQAdvertisementManager::Instance; }

    void HitBox(const std::string& name) { Final().SetBox(Scene().CreateObject(name).GetTransform()); }
    // The gifts of the box value, in their configured order.
    void SetGifts(std::vector<ChestOffer> gifts) {
        Chest()._finalChestBoxValues.at(cBoxValue - 1).FinalChestOffers = std::move(gifts);
    }
    // The level is won with box cBoxValue hit: the hand-over starts the chest scene.
    void WinWithBox() {
        HitBox(std::to_string(cBoxValue));
        Game().Win(true, 0);
        ASSERT_EQ(Chest().State(), ChestManager::SceneState::Holding);
    }
    void Hold(int frames) {
        Chest().ChestTapAndHoldDown();
        Step(frames);
        Chest().ChestTapAndHoldUp();
    }
    // Holds until the chest opens, then waits for the small chests' panel.
    void OpenToPanel() {
        Chest().ChestTapAndHoldDown();
        ASSERT_TRUE(StepUntil([this] { return Chest().State() != ChestManager::SceneState::Holding; }, 3 * cChestSecond));
        Chest().ChestTapAndHoldUp();
        ASSERT_TRUE(StepUntil([this] { return Chest().State() == ChestManager::SceneState::Picking; }, 2 * cChestSecond));
    }
    void PickAndOpen(int index) {
        ASSERT_TRUE(World().UI().Tap(Small(index).GetGameObject())) << "chest " << index;
        Step(cOpenFrames + 2);
    }
    // The publisher's reports of a name and kind ("event" or "transaction").
    std::vector<json> Reports(const std::string& name, const std::string& kind = "event") {
        std::vector<json> found;
        std::ifstream in(DataPath() / Pelinor::AnalyticsLog::cFileName);
        for (std::string line; std::getline(in, line);) {
            json report = json::parse(line);
            if (report["service"] == "Pelinor" && report["name"] == name && report["kind"] == kind)
                found.push_back(report);
        }
        return found;
    }
};

TEST_F(ChestTest, WithoutAHitBoxOrWithBoxZeroTheLevelEndOpensTheEndingUpgradeView) {
    struct Case {
        const char* name;
        bool hit;  // SetBox was called in this level
        int saved; // the saved "ChestBox"
    };
    for (const Case& c : {Case{"no box hit this level", false, 3}, Case{"box 0", true, 0}}) {
        SCOPED_TRACE(c.name);
        if (c.hit)
            HitBox(std::to_string(c.saved));
        else
            Data().SetValue<int>(Zalt::InGame::InGameFinalManager::ChestBox, c.saved);
        Game().Win(true, 0);
        auto& begin = *UI().FindPanel<UpgradeUIPanelForBegining>();
        EXPECT_TRUE(begin.IsPanelOpen());
        EXPECT_TRUE(Shown(begin._endNextButton)) << "in its ending role";
        EXPECT_FALSE(UI().FindPanel<UpgradeUIPanelForEnding>()->IsPanelOpen());
        EXPECT_FALSE(Shown(&Chest()._camera->GetGameObject()));
        EXPECT_EQ(Chest().State(), ChestManager::SceneState::Idle);
        for (Engine::GameObject* model : Chest().FinalChests)
            EXPECT_FALSE(Shown(model));
        begin.ClosePanel();
    }
}

TEST_F(ChestTest, HoldingOneSecondPointTwoThenPointEightOpensTheChestAndThePoseWaitsWhileReleased) {
    WinWithBox();
    EXPECT_TRUE(Shown(Chest().FinalChests[cBoxValue - 1]));
    EXPECT_FALSE(Shown(Chest().FinalChests[0]));
    EXPECT_TRUE(Shown(&Chest()._camera->GetGameObject()));
    EXPECT_FALSE(UI().FindPanel<UpgradeUIPanelForEnding>()->IsPanelOpen()) << "it comes with the small chests";
    EXPECT_TRUE(Shown(Chest().TapAndHoldText));
    EXPECT_FALSE(Shown(Chest().TapToOpenText));

    Chest().OpenChest(); // asked again while the scene runs: nothing changes
    const uint64_t pulses = Service<HapticManager>()->PulseCount();
    Chest().ChestTapAndHoldDown();
    EXPECT_FALSE(Shown(Chest().TapAndHoldText));
    Step(72);
    Chest().ChestTapAndHoldUp();
    EXPECT_TRUE(Shown(Chest().TapAndHoldText));
    EXPECT_NEAR(Chest().AnimTime(), 0.6f, 0.01f);
    EXPECT_GT(Service<HapticManager>()->PulseCount(), pulses) << "light pulses while held";
    Step(cChestSecond);
    EXPECT_NEAR(Chest().AnimTime(), 0.6f, 0.01f) << "the pose holds while the finger is up";
    EXPECT_EQ(Chest().State(), ChestManager::SceneState::Holding);

    Hold(46);
    EXPECT_EQ(Chest().State(), ChestManager::SceneState::Holding) << "just short of two seconds held";
    Hold(4);
    EXPECT_EQ(Chest().State(), ChestManager::SceneState::Opening);
    EXPECT_TRUE(Chest().FinalChestsAnimator[cBoxValue - 1]->IsInState("Open"));

    Step(cChestSecond + 1);
    EXPECT_EQ(Chest().State(), ChestManager::SceneState::Picking);
    EXPECT_TRUE(Shown(&Chest()._chestPanel->GetGameObject()));
    EXPECT_FALSE(Shown(&Chest()._tapAndHoldButton->GetGameObject()));
    EXPECT_FALSE(Shown(Chest().TapAndHoldText));
    EXPECT_TRUE(Shown(Chest().TapToOpenText));
    EXPECT_FALSE(Shown(Chest()._rewardedButton));
    EXPECT_FALSE(Shown(Chest()._loseItButton));
}

// The first chest picked always holds the third gift; the others the first two, in panel order.
TEST_F(ChestTest, TheFirstPickHoldsTheThirdGiftAndTheOthersTheFirstTwoInOrder) {
    struct Case {
        int pick;
        const char* texts[3]; // chests 1, 2, 3
    };
    const Case cases[] = {{1, {"+100 Coins", "+1 Size", "+2 Income"}},
                          {2, {"+1 Size", "+100 Coins", "+2 Income"}},
                          {3, {"+1 Size", "+2 Income", "+100 Coins"}}};
    SetGifts({{MiniOfferType::Size, 1}, {MiniOfferType::Income, 2}, {MiniOfferType::Gem, 100}});
    for (const Case& c : cases) {
        SCOPED_TRACE("pick " + std::to_string(c.pick));
        WinWithBox();
        OpenToPanel();
        const int money = Upgrades().GetMoney();
        const size_t reports = Reports("chest_gem").size();
        PickAndOpen(c.pick);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(Small(i).GiftAmount->text, c.texts[i - 1]) << "chest " << i;
        EXPECT_TRUE(Small(c.pick).IsTaken);
        EXPECT_TRUE(Shown(Small(c.pick).EarnedText));
        EXPECT_EQ(Small(c.pick).GiftBG->color, Chest()._earnedColor);
        EXPECT_EQ(Upgrades().GetMoney(), money + 100);
        EXPECT_EQ(Reports("chest_gem").size(), reports + 1);
        for (int i = 1; i <= 3; ++i)
            EXPECT_FALSE(Small(i).Button->interactable) << "one free pick";
        Chest().LoseItButton();
    }
}

// A gift of money says coins and shows coins (the balance it pays into), not gems; every stat
// gift names its stat and shows that stat's picture.
TEST_F(ChestTest, EachGiftSaysAndShowsWhatItPays) {
    SetGifts({{MiniOfferType::WeldRate, 2}, {MiniOfferType::Accuracy, 1}, {MiniOfferType::Gem, 150}});
    WinWithBox();
    OpenToPanel();
    const int money = Upgrades().GetMoney();
    PickAndOpen(3);
    const char* texts[] = {"+2 Rate", "+1 Accuracy", "+150 Coins"};
    const char* sprites[] = {"stat-rate", "stat-accuracy", "coins"};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(Small(i).GiftAmount->text, texts[i - 1]) << "chest " << i;
        EXPECT_EQ(Small(i).GiftImage->sprite, sprites[i - 1]) << "chest " << i;
    }
    EXPECT_EQ(Upgrades().GetMoney(), money + 150);
}

TEST_F(ChestTest, AfterAnAdAnotherChestGrantsItsStatAndWhenAllAreTakenTheSceneClosesItself) {
    SetGifts({{MiniOfferType::Size, 1}, {MiniOfferType::Income, 2}, {MiniOfferType::Gem, 100}});
    ASSERT_TRUE(StepUntil([this] { return Ads().isRewardedVideoAvailable(); }));
    WinWithBox();
    OpenToPanel();
    PickAndOpen(2);
    Step(2 * cChestSecond);
    EXPECT_TRUE(Shown(Chest()._rewardedButton));
    EXPECT_FALSE(Shown(Chest()._loseItButton));
    Step(2 * cChestSecond);
    EXPECT_TRUE(Shown(Chest()._loseItButton));

    const int income = Upgrades().GetIncome();
    ASSERT_TRUE(World().UI().Tap(*Chest()._rewardedButton));
    EXPECT_EQ(Reports("rw_ad_chest").size(), 1u);
    ASSERT_TRUE(Ads().Answer(VQRewardedAdResult::Finished));
    Step(2);
    EXPECT_EQ(Reports("rw_ad_chest_claimed").size(), 1u);
    EXPECT_FALSE(Shown(Chest()._rewardedButton));
    EXPECT_FALSE(Shown(Chest()._loseItButton));
    EXPECT_TRUE(Shown(Chest().TapToOpenText));
    EXPECT_TRUE(Small(1).Button->interactable);
    EXPECT_FALSE(Small(2).Button->interactable) << "a taken chest stays shut";
    EXPECT_TRUE(Small(3).Button->interactable);

    PickAndOpen(3);
    EXPECT_EQ(Small(3).GiftAmount->text, "+2 Income") << "no new assignment after the first pick";
    EXPECT_EQ(Upgrades().GetIncome(), income + 2) << "two free Income levels";

    ASSERT_TRUE(StepUntil([this] { return Ads().isRewardedVideoAvailable(); }, 5 * cChestSecond));
    Chest().ShowRewarded();
    ASSERT_TRUE(Ads().Answer(VQRewardedAdResult::Finished));
    Step(2);
    PickAndOpen(1);
    EXPECT_TRUE(Small(1).IsTaken);
    EXPECT_FALSE(Shown(Chest().TapToOpenText));
    EXPECT_FALSE(UI().FindPanel<WinPanel>()->IsPanelOpen());
    Step(2 * cChestSecond - cOpenFrames / 4);
    EXPECT_FALSE(UI().FindPanel<WinPanel>()->IsPanelOpen()) << "the scene closes 2 s after the last gift";
    Step(cOpenFrames / 4 + 2);
    EXPECT_TRUE(UI().FindPanel<WinPanel>()->IsPanelOpen());
    EXPECT_TRUE(Service<ClaimManager>()->IsFilling());
    EXPECT_FALSE(Shown(&Chest()._chestPanel->GetGameObject()));
}

TEST_F(ChestTest, AnUnfinishedAdChangesNothingAndLoseItHandsOverAndLeavesTheNextSceneFresh) {
    SetGifts({{MiniOfferType::Size, 1}, {MiniOfferType::Income, 2}, {MiniOfferType::Gem, 100}});
    ASSERT_TRUE(StepUntil([this] { return Ads().isRewardedVideoAvailable(); }));
    WinWithBox();
    OpenToPanel();
    PickAndOpen(1);
    Step(4 * cChestSecond);
    Chest().ShowRewarded();
    ASSERT_TRUE(Ads().Answer(VQRewardedAdResult::Skipped));
    Step(2);
    EXPECT_TRUE(Shown(Chest()._loseItButton)) << "lose-it stays the way out";
    EXPECT_FALSE(Small(2).Button->interactable);

    ASSERT_TRUE(World().UI().Tap(*Chest()._loseItButton));
    EXPECT_EQ(Chest().State(), ChestManager::SceneState::Idle);
    EXPECT_TRUE(UI().FindPanel<WinPanel>()->IsPanelOpen());
    EXPECT_FALSE(UI().FindPanel<UpgradeUIPanelForEnding>()->IsPanelOpen());
    EXPECT_TRUE(Service<ClaimManager>()->IsFilling());
    EXPECT_FALSE(Shown(&Chest()._camera->GetGameObject()));
    for (Engine::GameObject* model : Chest().FinalChests)
        EXPECT_FALSE(Shown(model));
    EXPECT_EQ(Chest().AnimTime(), 0.0f);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(Small(i).IsTaken) << i;
        EXPECT_TRUE(Small(i).Button->interactable) << i;
        EXPECT_FALSE(Small(i).EarnedText->ActiveSelf()) << i;
    }

    // The next chest scene starts from the hold, its small chests closed.
    UI().FindPanel<WinPanel>()->ClosePanel();
    WinWithBox();
    EXPECT_FALSE(Shown(&Chest()._chestPanel->GetGameObject()));
    EXPECT_TRUE(Shown(&Chest()._tapAndHoldButton->GetGameObject()));
    EXPECT_TRUE(Shown(Chest().TapAndHoldText));
    OpenToPanel();
    Step(2);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(Small(i).Animator->IsInState("Closed")) << i;
    EXPECT_FALSE(Shown(Chest()._rewardedButton));
    PickAndOpen(3);
    EXPECT_EQ(Small(3).GiftAmount->text, "+100 Coins") << "gifts are assigned afresh";
}

// While the hint asks for a hold, the chest alone takes a tap: the upgrade view and its NEXT,
// which a tap meant for the chest would reach, come with the small chests.
TEST_F(ChestTest, WhileTheHintAsksForAHoldOnlyTheChestTakesATap) {
    auto tappable = [this] {
        std::vector<std::string> names;
        World().UI().ForEachDrawable([&](const Engine::UIDrawItem& item) {
            if (item.button && item.interactable && item.blocksRaycasts && item.button->interactable &&
                item.button->Enabled())
                names.push_back(item.object->Name());
        });
        return names;
    };
    WinWithBox();
    Hold(30);
    ASSERT_TRUE(Shown(Chest().TapAndHoldText));
    EXPECT_EQ(tappable(), std::vector<std::string>{Chest()._tapAndHoldButton->GetGameObject().Name()});
    EXPECT_FALSE(UI().FindPanel<UpgradeUIPanelForEnding>()->IsPanelOpen());
    OpenToPanel();
    EXPECT_TRUE(UI().FindPanel<UpgradeUIPanelForEnding>()->IsPanelOpen());
    const std::vector<std::string> picking = tappable();
    EXPECT_NE(std::find(picking.begin(), picking.end(), "EndNextButton"), picking.end());
}

// The chest's upgrade view keeps its next button while the small chests are up: leaving through
// it ends the scene too, or the chest camera would stay live over the next level.
TEST_F(ChestTest, LeavingTheChestsUpgradeViewByItsNextButtonEndsTheScene) {
    WinWithBox();
    OpenToPanel();
    auto& ending = *UI().FindPanel<UpgradeUIPanelForEnding>();
    ASSERT_TRUE(ending.IsPanelOpen());
    ending.NextButton();
    EXPECT_FALSE(ending.IsPanelOpen());
    EXPECT_TRUE(UI().FindPanel<WinPanel>()->IsPanelOpen());
    EXPECT_TRUE(Service<ClaimManager>()->IsFilling());
    EXPECT_EQ(Chest().State(), ChestManager::SceneState::Idle);
    EXPECT_FALSE(Shown(&Chest()._camera->GetGameObject()));
    EXPECT_FALSE(Shown(Chest()._chestUI));
    for (Engine::GameObject* model : Chest().FinalChests)
        EXPECT_FALSE(Shown(model));
    Step(3 * cChestSecond);
    EXPECT_EQ(Chest().AnimTime(), 0.0f) << "the hold no longer runs";
}

TEST_F(ChestTest, AFingerHeldOnTheHoldAreaOpensTheChest) {
    WinWithBox();
    // A 540 x 960 screen: half a pixel per canvas unit; the point is above the upgrade cards.
    const Engine::Vec2 point{270.0f, 650.0f};
    const double now = World().GetClock().Time();
    auto backend = std::make_unique<Engine::ScriptedInputBackend>(
        std::vector<Engine::TouchEvent>{{now + 0.1, 0, Engine::TouchPhase::Began, point},
                                        {now + 1.1, 0, Engine::TouchPhase::Ended, point},
                                        {now + 1.5, 0, Engine::TouchPhase::Began, point},
                                        {now + 4.0, 0, Engine::TouchPhase::Ended, point}});
    backend->SetScreenSize({540.0f, 960.0f});
    World().GetInput().SetBackend(std::move(backend));

    Step(cChestSecond / 2);
    EXPECT_TRUE(Chest().IsHolding());
    EXPECT_FALSE(Shown(Chest().TapAndHoldText));
    Step(cChestSecond * 4 / 5);
    EXPECT_FALSE(Chest().IsHolding()) << "released";
    EXPECT_NEAR(Chest().AnimTime(), 0.5f, 0.02f);
    ASSERT_TRUE(StepUntil([this] { return Chest().State() == ChestManager::SceneState::Opening; }, 2 * cChestSecond));
    EXPECT_LT(World().GetClock().Time(), now + 2.6) << "one more second of holding opened it";
}

} // namespace

namespace {

// WCAG contrast of two colours (linear RGB in 0..1): 1 (same) to 21 (black on white).
float Contrast(const Engine::Vec4& a, const Engine::Vec4& b) {
    auto luminance = [](const Engine::Vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// At each moment of the scene, every text and button the player reads or taps stands on its
// own: no two overlap, each button takes its own taps, and the hint texts sit on a plate they
// contrast with, whatever the chest model behind them looks like.
// Every box number a level can lay opens a chest of its own: a model and three gifts, the free
// pick's (the third) a money gift that grows with the number.
TEST_F(ChestTest, EveryFinalBoxNumberHasAChestModelAndThreeGifts) {
    constexpr size_t boxes = Zalt::LevelGen::cFinalBoxes;
    ASSERT_EQ(Chest().FinalChests.size(), boxes);
    ASSERT_EQ(Chest()._finalChestBoxValues.size(), boxes);
    int money = 0;
    for (size_t i = 0; i < boxes; ++i) {
        SCOPED_TRACE("box " + std::to_string(i + 1));
        EXPECT_NE(Chest().FinalChests[i], nullptr);
        const auto& gifts = Chest()._finalChestBoxValues[i].FinalChestOffers;
        ASSERT_EQ(gifts.size(), 3u);
        EXPECT_EQ(gifts[2].OfferType, MiniOfferType::Gem);
        EXPECT_GT(gifts[2].Amount, money);
        money = gifts[2].Amount;
    }
}

// The generated levels' boxes (11 on) open the chest models and gifts of the list again in turn:
// box 12 shows model 2 and pays box 2's gifts.
TEST_F(ChestTest, ABoxNumberPastTheListOpensTheListsEntriesAgainInTurn) {
    constexpr int boxes = Zalt::LevelGen::cFinalBoxes;
    SetGifts({{MiniOfferType::Size, 1}, {MiniOfferType::Income, 2}, {MiniOfferType::Gem, 120}});
    HitBox(std::to_string(boxes + cBoxValue));
    Game().Win(true, 0);
    ASSERT_EQ(Chest().State(), ChestManager::SceneState::Holding);
    EXPECT_TRUE(Shown(Chest().FinalChests[cBoxValue - 1]));
    OpenToPanel();
    const int money = Upgrades().GetMoney();
    PickAndOpen(1);
    EXPECT_EQ(Small(1).GiftAmount->text, "+120 Coins");
    EXPECT_EQ(Upgrades().GetMoney(), money + 120);
}

TEST_F(ChestTest, EveryTextAndButtonOfTheSceneStandsOnItsOwn) {
    SetGifts({{MiniOfferType::Size, 1}, {MiniOfferType::Income, 2}, {MiniOfferType::Gem, 100}});
    ASSERT_TRUE(StepUntil([this] { return Ads().isRewardedVideoAvailable(); }));
    auto check = [this](const char* moment, const std::vector<std::string>& names) {
        SCOPED_TRACE(moment);
        struct Shown {
            std::string name;
            Engine::Rect rect;
        };
        std::vector<Shown> shown;
        for (const std::string& name : names) {
            // "Earned" is the picked chest's (the win panel has one too).
            Engine::GameObject* object = name == "Earned" ? Small(2).EarnedText : nullptr;
            if (!object) Scene().ForEachComponent([&](Engine::Component& component) {
                Engine::GameObject& candidate = component.GetGameObject();
                if (!object && dynamic_cast<Engine::UIRect*>(&component) && candidate.Name() == name &&
                    candidate.ActiveInHierarchy())
                    object = &candidate;
            });
            ASSERT_NE(object, nullptr) << name << " shows";
            shown.push_back({name, object->GetComponent<Engine::UIRect>()->CanvasRect()});
            if (object->GetComponent<Engine::Button>()) {
                // A buy button the balance does not cover is disabled; nothing may lie over it.
                EXPECT_EQ(World().UI().WhyNotTappable(*object).find("covered"), std::string::npos) << name;
            }
            if (auto* text = object->GetComponent<Engine::Text>(); text && !object->GetComponent<Engine::Button>()) {
                const auto* plate = object->GetComponent<Engine::Image>();
                ASSERT_NE(plate, nullptr) << name << " has no plate of its own";
                EXPECT_GE(Contrast(text->color, plate->color), 4.5f) << name;
                EXPECT_GE(plate->color.a, 0.8f) << name;
            }
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Engine::Rect& a = shown[i].rect;
                const Engine::Rect& b = shown[j].rect;
                const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
                EXPECT_TRUE(apart) << shown[i].name << " and " << shown[j].name << " overlap or touch: (" << a.min.x
                                   << ", " << a.min.y << ")-(" << a.max.x << ", " << a.max.y << ") and (" << b.min.x
                                   << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
            }
    };
    const std::vector<std::string> upgradeView = {"ChestMoney", "EndNextButton", "EndSizeCard", "EndAccuracyCard",
                                                  "EndSizeFree", "EndAccuracyFree"};
    auto with = [&upgradeView](std::vector<std::string> names) {
        names.insert(names.end(), upgradeView.begin(), upgradeView.end());
        return names;
    };
    WinWithBox();
    Step(10);
    check("holding", {"TapAndHoldText"});
    OpenToPanel();
    check("picking", with({"TapToOpenText", "SmallChest1", "SmallChest2", "SmallChest3"}));
    PickAndOpen(2);
    Step(4 * cChestSecond + 2);
    check("one more or lose it", with({"SmallChest1", "SmallChest2", "SmallChest3", "Earned",
                                      "ChestRewardedButton", "ChestLoseItButton"}));
}

} // namespace

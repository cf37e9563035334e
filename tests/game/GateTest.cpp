// Stat gates in a running level: the nearest sub-gate with ties to the earlier one, the replay of
// the saved levels at level start, the six-bar indicators with their pages and labels, and a
// carried note spent at a gate.
#include "support/GameFixture.h"

#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/gates/GateTrigger.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/gates/SpriteScaler.h"
#include "gameplay/money/InGameCollectMoneyManager.h"
#include "gameplay/money/Money.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Zalt::InGame;
using nlohmann::json;

namespace {

class GateTest : public TestSupport::GameFixture {
protected:
    // Boots with the saved stat levels and the remote step lists given, and plays the first level.
    void BootPlaying(const json& savedLevels = json::array(), const json& remote = json::object()) {
        json ints = json::array({{{"K", "Level"}, {"V", 1}}});
        for (const json& entry : savedLevels)
            ints.push_back(entry);
        WriteStoredSave(json{
            {"SD", json::array()},
            {"FD", json::array()},
            {"ID", ints},
            {"BD", json::array()},
            {"V3D", json::array()},
            {"V2D",
             json::array()}}.dump());
        if (!remote.empty()) WriteRemoteConfig(remote);
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
        mGates = Game().GetInGameManager<InGameGateManager>();
        ASSERT_FALSE(mGates->gates.empty()) << "the first level lists its gates";
    }
    GateTrigger& FirstGate() { return *mGates->gates.front(); }

    InGameGateManager* mGates = nullptr;
};

TEST_F(GateTest, ANoteExactlyBetweenTwoSubGatesGoesToTheEarlierOne) {
    BootPlaying();
    GateTrigger& gate = FirstGate();
    // Out of the gate's scaled tree, at points whose distances to the midpoint are exact.
    const Engine::Vec3 power{-1.0f, 1.0f, 50.0f};
    const Engine::Vec3 rate{1.0f, 1.0f, 50.0f};
    gate.GetPowerSpriteScaler()->GetTransform().SetParent(nullptr);
    gate.GetPowerSpriteScaler()->GetTransform().SetPosition(power);
    gate.GetRateSpriteScaler()->GetTransform().SetParent(nullptr);
    gate.GetRateSpriteScaler()->GetTransform().SetPosition(rate);
    GateStat stat = GateStat::Accuracy;
    ASSERT_TRUE(gate.NearestStat((power + rate) * 0.5f, stat));
    EXPECT_EQ(stat, GateStat::Power);
    ASSERT_TRUE(gate.NearestStat(rate + Engine::Vec3(0.01f, 0.0f, 0.0f), stat));
    EXPECT_EQ(stat, GateStat::Rate);
    EXPECT_FALSE(gate.NearestStat(power + Engine::Vec3(20000.0f, 0.0f, 0.0f), stat)) << "too far from every sub-gate";
}

TEST_F(GateTest, ASavedRateOfThreeIsReplayedFromTheStepList) {
    const json steps = {{"StepInterval", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}};
    BootPlaying(json::array({{{"K", "Rate"}, {"V", 3}}}), {{"WeldRateGateStepInterval", steps.dump()}});
    // 2 + 3 + 4 = 9 notes: level 3 with nothing toward level 4 (8 would leave level 2, counter 3).
    EXPECT_EQ(mGates->Rate, 3);
    EXPECT_EQ(mGates->RateCounter, 0);
    EXPECT_EQ(mGates->Power, 0);
    EXPECT_EQ(mGates->GetInvestWeldRate(), 0) << "a replay is not an investment";
    // Every gate draws the same: bars 0 to 2 full, bar 3 empty.
    for (GateTrigger* gate : mGates->gates) {
        const auto& bars = gate->GetRateSpriteScaler()->_spriteList;
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(bars[static_cast<size_t>(i)]->LocalScale().y, 0.12f) << i;
        EXPECT_FLOAT_EQ(bars[3]->LocalScale().y, 0.0f);
    }

    mGates->RateUpgradeCheck(false); // a purchase during the level
    EXPECT_EQ(mGates->Rate, 4);
    EXPECT_EQ(mGates->RateCounter, 0);
}

TEST_F(GateTest, TheIndicatorAtLevelSevenWithStepFourAndCounterOne) {
    // Rate steps whose entry 7 is 4, and a Rate list long enough to reach level 7.
    const json steps{{"StepInterval", {2, 2, 3, 3, 3, 4, 4, 4, 5, 5}}};
    json prices = json::array();
    for (int level = 0; level < 10; ++level) prices.push_back({{"Money", 50 + 10 * level}, {"Value", 0.3 - 0.01 * level}});
    BootPlaying(json::array(), {{"WeldRateGateStepInterval", steps.dump()},
                                {"WeldRateEconomy", json{{"WeldRateEconomyList", prices}}.dump()}});
    ASSERT_EQ(mGates->StepOf(GateStat::Rate, 7), 4);
    SpriteScaler& indicator = *FirstGate().GetRateSpriteScaler();
    // Notes one by one, as a gate takes them, through the page change at level 6.
    while (mGates->Rate < 7 || mGates->RateCounter < 1)
        indicator.Rate();
    ASSERT_EQ(mGates->Rate, 7);
    ASSERT_EQ(mGates->RateCounter, 1);

    const auto& bars = indicator._spriteList;
    const auto& recorded = indicator.InitPositions();
    ASSERT_EQ(bars.size(), 6u);
    EXPECT_FLOAT_EQ(bars[0]->LocalScale().y, 0.12f);
    EXPECT_FLOAT_EQ(bars[0]->LocalPosition().y, recorded[0]);
    EXPECT_NEAR(bars[1]->LocalScale().y, 0.025f, 1e-6f);
    EXPECT_NEAR(bars[1]->LocalPosition().y, recorded[1] - 0.045f, 1e-6f);
    for (size_t i = 0; i < indicator._tmpList.size(); ++i)
        EXPECT_EQ(indicator._tmpList[i]->text, std::to_string(8 + static_cast<int>(i))) << i;
}

TEST_F(GateTest, ANewPageIsClearedAndRelabelledOnce) {
    BootPlaying();
    SpriteScaler& indicator = *FirstGate().GetSizeSpriteScaler();
    EXPECT_EQ(indicator._tmpList[0]->text, "2") << "level 0 draws the first page";
    while (mGates->Size < 6)
        indicator.Size();
    EXPECT_EQ(indicator._tmpList[0]->text, "8");
    for (Engine::Transform* bar : indicator._spriteList)
        EXPECT_FLOAT_EQ(bar->LocalScale().y, 0.0f);
    EXPECT_EQ(indicator._tmpList[5]->text, "13");
    indicator._tmpList[0]->text = "marked";
    mGates->SizeGatesWork();
    EXPECT_EQ(indicator._tmpList[0]->text, "marked") << "a page already drawn is not relabelled";
}

TEST_F(GateTest, ACarriedNoteSpentAtAGateCountsIntoTheNearestSubGateAndTheEmptyStackSinksTheGate) {
    BootPlaying();
    GateTrigger& gate = FirstGate();
    auto* stack = Game().GetInGameManager<InGameCollectMoneyManager>();
    auto& pool = *Service<Zalt::Core::PoolManager>()->GetPool<Zalt::Core::InGameMoneyPool>();
    const size_t handedOut = pool.HandedOutCount();
    stack->_stackAnchor = nullptr; // the note stays where the test puts it

    Money* money = pool.GetFromPool();
    money->SetPosition(gate.GetIncomeSpriteScaler()->GetTransform().Position());
    stack->Add(money);
    money->SetTagWithStack();
    const float gateY = gate.GetTransform().Position().y;
    Step(1);

    EXPECT_EQ(stack->Count(), 0);
    EXPECT_EQ(pool.HandedOutCount(), handedOut) << "the note went back to its pool";
    EXPECT_EQ(mGates->GetInvestIncome(), 1);
    EXPECT_EQ(mGates->IncomeCounter, 1);
    EXPECT_EQ(mGates->GetInvestPower() + mGates->GetInvestWeldRate() + mGates->GetInvestSize() +
                  mGates->GetInvestAccuracy(),
              0);
    Step(60); // 0.2 s up, 0.4 s down
    EXPECT_NEAR(gate.GetTransform().Position().y, gateY + 0.5f - 8.0f, 1e-3f);
}

TEST_F(GateTest, APowerLevelCompletedAtAGateShowsTheNextWeldMachineButTheReplayDoesNot) {
    BootPlaying(json::array({{{"K", "Power"}, {"V", 2}}}));
    auto* character = Game().GetInGameManager<InGameCharacterManager>();
    EXPECT_EQ(mGates->Power, 2);
    EXPECT_EQ(character->GetTempIndex(), 2) << "the saved level's model, not moved by the replay";
    const int step = mGates->StepOf(GateStat::Power, 2);
    for (int i = 0; i < step - 1; ++i)
        FirstGate().PowerGate();
    EXPECT_EQ(character->GetTempIndex(), 2);
    FirstGate().PowerGate();
    EXPECT_EQ(mGates->Power, 3);
    EXPECT_EQ(character->GetTempIndex(), 3);
    EXPECT_EQ(mGates->GetInvestPower(), step);
}

TEST_F(GateTest, AtTheLastLevelTheCounterCyclesAndTheLevelStays) {
    BootPlaying();
    const int last = mGates->LengthOf(GateStat::Accuracy) - 1;
    mGates->Accuracy = last;
    const int step = mGates->StepOf(GateStat::Accuracy, last);
    for (int i = 0; i < step + 1; ++i)
        mGates->IncreaseAccuracyCounter();
    EXPECT_EQ(mGates->Accuracy, last);
    EXPECT_EQ(mGates->AccuracyCounter, 1);
}

} // namespace

namespace {
void CollectLabels(const Engine::Transform& t, std::vector<const Engine::WorldText*>& out) {
    if (const auto* label = t.GetGameObject().GetComponent<Engine::WorldText>()) out.push_back(label);
    for (const Engine::Transform* child : t.Children())
        CollectLabels(*child, out);
}
} // namespace

// Gate names and level ticks stay readable as the gates come up the road: on a 540 × 960 phone
// (half a pixel per canvas unit) each label is at least 14 pixels high 40 m from the camera.
TEST_F(GateTest, GateNamesAndLevelTicksAreAtLeastFourteenPixelsHighFarUpTheRoad) {
    BootPlaying();
    constexpr float cPixelsPerUnitAt540 = 0.5f;
    for (const GateTrigger* gate : mGates->gates) {
        std::vector<const Engine::WorldText*> labels;
        CollectLabels(gate->GetTransform(), labels);
        ASSERT_FALSE(labels.empty()) << gate->GetGameObject().Name();
        for (const Engine::WorldText* label : labels) {
            for (const float distance : {10.0f, 25.0f, 40.0f}) {
                EXPECT_GE(label->CanvasFontSizeAt(distance) * cPixelsPerUnitAt540, 14.0f)
                    << gate->GetGameObject().Name() << " '" << label->text << "' at " << distance << " m";
            }
        }
    }
}

// The names over a gate's sub-gates stand a metre apart. On the shortest canvas (1920 units tall,
// a 9:16 phone) the live camera's field of view gives the canvas units of that metre at each
// distance, and from close by up to the top of the screen the names drawn there keep a gap. (In
// DejaVu Sans Bold these names' letters average at most 0.6 of the size, which is the line's
// height, wide; 0.7 leaves room for another face.)
TEST_F(GateTest, NeighbouringGateNamesNeverRunTogetherFromCloseByToTheTopOfTheScreen) {
    BootPlaying();
    const Engine::GameObject* camera = Scene().Find("ShootCamera");
    ASSERT_NE(camera, nullptr);
    const float halfView = camera->GetComponent<Engine::VirtualCamera>()->fieldOfView * 0.5f * 3.14159265f / 180.0f;
    const float unitsPerMetreAtOneMetre = 960.0f / std::tan(halfView);
    constexpr float cAdvance = 0.7f, cGap = 8.0f; // canvas units: 4 pixels on a 540 x 960 phone
    // The camera 9 m over the character looks 32 degrees down: names 3.45 m up leave the
    // screen's top edge about 63 m in front of it.
    const float distances[] = {3.0f, 6.0f, 9.0f, 12.0f, 14.0f, 15.0f, 20.0f, 30.0f, 40.0f, 50.0f, 63.0f};
    for (const GateTrigger* gate : mGates->gates) {
        std::vector<const Engine::WorldText*> names;
        for (const Engine::Transform* sub : gate->GetTransform().Children())
            if (const Engine::Transform* name = sub->Find("Name"))
                if (const auto* label = name->GetGameObject().GetComponent<Engine::WorldText>()) names.push_back(label);
        ASSERT_EQ(names.size(), 5u) << gate->GetGameObject().Name();
        std::sort(names.begin(), names.end(),
                  [](const Engine::WorldText* a, const Engine::WorldText* b) { return a->WorldPoint().x < b->WorldPoint().x; });
        for (const float distance : distances) {
            auto width = [&](const Engine::WorldText* label) {
                return static_cast<float>(label->TextAt(distance).size()) * label->CanvasFontSizeAt(distance) * cAdvance;
            };
            for (size_t i = 0; i + 1 < names.size(); ++i) {
                const float room = (names[i + 1]->WorldPoint().x - names[i]->WorldPoint().x) * unitsPerMetreAtOneMetre / distance;
                EXPECT_LE((width(names[i]) + width(names[i + 1])) * 0.5f + cGap, room)
                    << gate->GetGameObject().Name() << ": '" << names[i]->TextAt(distance) << "' and '"
                    << names[i + 1]->TextAt(distance) << "' at " << distance << " m";
            }
        }
    }
}

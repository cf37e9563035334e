// The weld bar in the running game: sizing a section from the weld rate and the gate's Size, the
// diamonds a centre weld adds and the share it carries, the percentage text, the cap, the
// diamonds' flight to the hand and the running total, the remote switch, and a real weld run.
//
// The bar's scenery is the test's own (a create point, a target, a text and an area far from the
// road); the remote configuration sets the welding speed and a weld-rate table, so every section
// size below is exact: with a speed of 28 and a weld interval of 1 s, a section of Size S expects
// 28 S / 28 / 1 = S welds, so Size 50 gives one diamond a weld, Size 20 gives 2.5, Size 125 0.4.
#include "support/GameFixture.h"

#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/character/WeldDirection.h"
#include "gameplay/gates/InGameGateManager.h"
#include "progression/weldbar/WeldBarDiamond.h"
#include "progression/weldbar/WeldBarManager.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

using nlohmann::json;
using Zalt::Core::WeldBarDiamond;
using Zalt::Core::WeldBarDiamondPool;
using Zalt::Core::WeldBarManager;
using Zalt::InGame::WeldDirection;

namespace {

constexpr float cSpeed = 28.0f;
const Engine::Vec3 cCreateAt{-500.0f, 40.0f, 0.0f};
const Engine::Vec3 cHandAt{-480.0f, 5.0f, 3.0f};

struct Remote {
    std::vector<float> rates{1.0f}; // the weld-rate table, one entry per in-run level
    float speed = cSpeed;           // "WeldVerticalVelocity"
    bool enabled = true;            // "EnableWeldBar"
};

json RemoteJson(const Remote& remote) {
    json entries = json::array();
    for (float rate : remote.rates)
        entries.push_back({{"Money", 10}, {"Value", rate}});
    return {{"WeldRateEconomy", json{{"WeldRateEconomyList", entries}}.dump()},
            {" WeldVertical", remote.speed}, // the key begins with a blank
            {"EnableWeldBar", json{{"EnableWeldBar", remote.enabled}}.dump()}};
}

class WeldBarTest : public TestSupport::GameFixture {
protected:
    void BootWith(const Remote& remote) {
        Shutdown();
        WriteRemoteConfig(RemoteJson(remote));
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
        ASSERT_NE(Service<WeldBarManager>(), nullptr);
        PlaceBar();
    }

    // The test's own scenery, set on the bar after start-up.
    void PlaceBar() {
        Engine::Scene& scene = Scene();
        Engine::GameObject& create = scene.CreateObject("TestCreatePos");
        create.GetTransform().SetPosition(cCreateAt);
        Engine::GameObject& hand = scene.CreateObject("TestHand2");
        hand.GetTransform().SetPosition(cHandAt);
        Engine::GameObject& text = scene.CreateObject("TestRatioText");
        mText = &text.AddComponent<Engine::WorldText>();
        mText->text = "unchanged";
        mArea = &scene.CreateObject("TestGeneralArea");
        mArea->SetActive(false);
        mGate = &scene.CreateObject("TestWeldGate").AddComponent<WeldDirection>();

        WeldBarManager& bar = Bar();
        bar._createPos = &create.GetTransform();
        bar._tempHand2 = &hand.GetTransform();
        bar._weldRatioText = mText;
        bar._generalArea = mArea;
    }

    WeldBarManager& Bar() { return *Service<WeldBarManager>(); }
    WeldBarDiamondPool& Pool() { return *Service<Zalt::Core::PoolManager>()->GetPool<WeldBarDiamondPool>(); }
    Zalt::InGame::InGameCharacterManager& Characters() {
        return *Game().GetInGameManager<Zalt::InGame::InGameCharacterManager>();
    }

    // Opens a section through a weld gate of this Size (0: the final, no gate).
    void Open(int size) {
        mGate->Size = size;
        Bar().OpenWeldBar(size > 0 ? mGate : nullptr);
    }
    void Fill(int welds) {
        for (int i = 0; i < welds; ++i)
            Bar().FillDiamond();
    }
    // Sends the diamonds away and steps until the last has gone back to its pool.
    void SendAway() {
        Bar().MoveUIDiamond();
        ASSERT_TRUE(StepUntil([&] { return Bar().DiamondCount() == 0; }, 120));
    }

    Engine::WorldText* mText = nullptr;
    Engine::GameObject* mArea = nullptr;
    WeldDirection* mGate = nullptr;
};

// --- sizing a section ----------------------------------------------------------------------

TEST_F(WeldBarTest, SectionLengthFollowsTheInRunWeldRateBandAndTheGateSize) {
    struct Case {
        const char* name;
        std::vector<float> rates;
        int rateLevel; // the gate manager's in-run Rate
        int size;      // 0: the final
        float base;
    };
    const Case cases[] = {
        {"slowest band", {0.02f}, 0, 0, 18.0f},
        {"0.025 exactly is in the 18 band", {0.025f}, 0, 0, 18.0f},
        {"between", {0.03f}, 0, 0, 27.0f},
        {"0.04 exactly is in the 23 band", {0.04f}, 0, 0, 23.0f},
        {"just under 0.06", {0.059f}, 0, 0, 23.0f},
        {"0.06 and up", {0.06f}, 0, 0, 28.0f},
        {"the gate's Size multiplies the length", {0.04f}, 0, 3, 69.0f},
        {"read at the in-run level, not the bought one", {0.5f, 0.04f}, 1, 1, 23.0f},
    };
    constexpr float cCaseSpeed = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootWith({c.rates, cCaseSpeed, true});
        Game().GetInGameManager<Zalt::InGame::InGameGateManager>()->Rate = c.rateLevel;
        Open(c.size);
        const float rate = c.rates[static_cast<size_t>(c.rateLevel)];
        const float welds = c.base / cCaseSpeed / rate;
        EXPECT_FLOAT_EQ(Bar().WeldRate(), rate);
        EXPECT_NEAR(Bar().MaxWeldNum(), welds, welds * 1e-5f);
        EXPECT_NEAR(Bar().Ratio(), 50.0f / welds, 1e-5f);
    }
}

// --- filling ---------------------------------------------------------------------------------

TEST_F(WeldBarTest, CentreWeldsCreateWholeDiamondsAndCarryTheShare) {
    struct Case {
        const char* name;
        int size;
        std::vector<int> listed; // diamonds listed after each weld
        std::vector<float> owed; // share carried after each weld
    };
    const Case cases[] = {
        {"ratio 0.4", 125, {0, 0, 1}, {0.4f, 0.8f, 0.2f}},
        {"ratio 2.5", 20, {2, 5}, {0.5f, 0.0f}},
        {"ratio 1", 50, {1, 2, 3}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootWith({});
        Open(c.size);
        const size_t handedOut = Pool().HandedOutCount();
        for (size_t weld = 0; weld < c.listed.size(); ++weld) {
            SCOPED_TRACE(weld);
            Bar().FillDiamond();
            EXPECT_EQ(Bar().DiamondCount(), c.listed[weld]);
            EXPECT_NEAR(Bar().Owed(), c.owed[weld], 1e-5f);
        }
        EXPECT_EQ(Pool().HandedOutCount(), handedOut + static_cast<size_t>(c.listed.back()));
        for (const WeldBarDiamond* diamond : Bar().Diamonds()) {
            EXPECT_TRUE(diamond->GetGameObject().ActiveInHierarchy());
            EXPECT_LT(glm::length(diamond->GetTransform().Position() - cCreateAt), 1e-4f) << "placed at _createPos";
        }
    }
}

TEST_F(WeldBarTest, TheTextShowsTheTruncatedFigureAndReadsFullFrom96) {
    struct Case {
        int diamonds;
        const char* text;
    };
    const Case cases[] = {{1, "% 2"}, {10, "% 21"}, {45, "% 94"}, {46, "% 100"}, {50, "% 100"}};
    BootWith({});
    Open(50);
    EXPECT_EQ(mText->text, "") << "a section opens with an empty text";
    for (const Case& c : cases) {
        Fill(c.diamonds - Bar().DiamondCount());
        ASSERT_EQ(Bar().DiamondCount(), c.diamonds);
        EXPECT_EQ(mText->text, c.text) << c.diamonds << " diamonds";
    }
}

TEST_F(WeldBarTest, AFullBarTakesTheLastBatchWholeThenNoMore) {
    BootWith({});
    Open(50); // one a weld
    Fill(49);
    ASSERT_EQ(Bar().DiamondCount(), 49);
    Open(25); // two a weld; the list stays
    Bar().FillDiamond();
    EXPECT_EQ(Bar().DiamondCount(), 51);
    EXPECT_EQ(mText->text, "% 100");
    const size_t handedOut = Pool().HandedOutCount();
    Bar().FillDiamond();
    EXPECT_EQ(Bar().DiamondCount(), 51);
    EXPECT_EQ(Pool().HandedOutCount(), handedOut);
    EXPECT_FLOAT_EQ(Bar().Owed(), 0.0f) << "a full bar owes nothing more";
}

// --- sending the diamonds away ----------------------------------------------------------------

TEST_F(WeldBarTest, DiamondsLeaveNewestFirstAndTheTotalGrowsOnceAfterTheOldestHasShrunk) {
    BootWith({});
    Open(50);
    Fill(5);
    ASSERT_TRUE(mArea->ActiveSelf());
    const std::vector<WeldBarDiamond*> created = Bar().Diamonds(); // oldest first
    ASSERT_EQ(created.size(), 5u);
    const Engine::Vec3 scale = created[0]->GetTransform().LocalScale();

    Bar().MoveUIDiamond();
    ASSERT_EQ(Bar().Diamonds().front(), created.back()) << "the list is reversed";
    for (const WeldBarDiamond* diamond : created) {
        EXPECT_TRUE(diamond->IsMoving());
        ASSERT_NE(diamond->_rigidbody, nullptr);
        ASSERT_NE(diamond->_collider, nullptr);
        EXPECT_TRUE(diamond->_rigidbody->IsKinematic());
        EXPECT_FALSE(diamond->_collider->Enabled());
    }

    Step();
    EXPECT_LT(created.back()->GetTransform().LocalScale().x, scale.x) << "the newest starts at once";
    EXPECT_EQ(created.front()->GetTransform().LocalScale(), scale) << "the oldest waits 4 × 0.7 frames";

    std::vector<int> returnedAt(created.size(), -1);
    int totalAt = -1;
    for (int frame = 1; frame < 60; ++frame) {
        for (size_t i = 0; i < created.size(); ++i)
            if (returnedAt[i] < 0 && !created[i]->IsMoving()) returnedAt[i] = frame;
        if (totalAt < 0 && Bar().AllPercent != 0.0f) totalAt = frame;
        if (created.front()->IsMoving()) {
            EXPECT_FLOAT_EQ(Bar().AllPercent, 0.0f) << "frame " << frame;
        }
        Step();
    }
    for (size_t i = 1; i < created.size(); ++i)
        EXPECT_GE(returnedAt[i - 1], returnedAt[i]) << "diamond " << i << " left no later than the older one";
    EXPECT_GT(returnedAt.front(), returnedAt.back());
    EXPECT_EQ(totalAt, returnedAt.front()) << "the total is added when the oldest has shrunk";
    EXPECT_NEAR(Bar().AllPercent, 10.5f, 1e-5f);
    EXPECT_EQ(Bar().DiamondCount(), 0);
    EXPECT_FALSE(mArea->ActiveSelf());

    const auto& pooled = Pool().InactiveList();
    for (const WeldBarDiamond* diamond : created) {
        EXPECT_EQ(std::count(pooled.begin(), pooled.end(), diamond), 1) << "back in the pool once";
        EXPECT_FALSE(diamond->GetGameObject().ActiveSelf());
        EXPECT_LT(glm::length(diamond->GetTransform().Position() - cHandAt), 1e-3f) << "landed on _tempHand2";
        EXPECT_EQ(diamond->GetTransform().LocalScale(), Engine::Vec3(0.0f));
    }
}

TEST_F(WeldBarTest, TheShareCarriesIntoTheNextSectionAndReusedDiamondsDropAgain) {
    BootWith({});
    Open(20); // 2.5 a weld
    Bar().FillDiamond();
    ASSERT_EQ(Bar().DiamondCount(), 2);
    const Engine::Vec3 scale = Bar().Diamonds()[0]->GetTransform().LocalScale();
    SendAway();
    EXPECT_NEAR(Bar().AllPercent, 4.2f, 1e-5f);

    Open(20);
    Bar().FillDiamond(); // 0.5 carried + 2.5
    ASSERT_EQ(Bar().DiamondCount(), 3) << "the list starts empty; the carried half makes a third";
    EXPECT_EQ(mText->text, "% 6");
    for (const WeldBarDiamond* diamond : Bar().Diamonds()) {
        EXPECT_EQ(diamond->GetTransform().LocalScale(), scale);
        EXPECT_FALSE(diamond->_rigidbody->IsKinematic());
        EXPECT_TRUE(diamond->_collider->Enabled());
        EXPECT_LT(glm::length(diamond->GetTransform().Position() - cCreateAt), 1e-4f);
    }
    SendAway();
    EXPECT_NEAR(Bar().AllPercent, 4.2f + 6.3f, 1e-4f) << "the total keeps every section";
}

TEST_F(WeldBarTest, DiamondsAtRestInThePileTurnKinematicAndFallingOnesStayDynamic) {
    BootWith({});
    // A floor under the create point; the diamonds drop about 2 m onto it.
    Engine::GameObject& floor = Scene().CreateObject("TestTubeFloor");
    floor.GetTransform().SetPosition(cCreateAt - Engine::Vec3(0.0f, 2.5f, 0.0f));
    floor.AddComponent<Engine::BoxCollider>(Engine::Vec3(4.0f, 1.0f, 4.0f));
    Open(20); // 2.5 a weld
    Bar().FillDiamond();
    ASSERT_EQ(Bar().DiamondCount(), 2);
    Step(20); // a third of a second: still in the air
    for (const WeldBarDiamond* diamond : Bar().Diamonds()) {
        EXPECT_FALSE(diamond->IsSettled());
        EXPECT_FALSE(diamond->_rigidbody->IsKinematic());
    }
    ASSERT_TRUE(StepUntil([&] {
        return std::all_of(Bar().Diamonds().begin(), Bar().Diamonds().end(),
                           [](const WeldBarDiamond* diamond) { return diamond->IsSettled(); });
    }, 600));
    for (const WeldBarDiamond* diamond : Bar().Diamonds()) {
        EXPECT_TRUE(diamond->_rigidbody->IsKinematic());
        EXPECT_TRUE(diamond->_collider->Enabled()) << "later diamonds land on it";
        const float y = diamond->GetTransform().Position().y;
        EXPECT_GT(y, cCreateAt.y - 2.0f) << "on the floor, not through it";
        EXPECT_LT(y, cCreateAt.y - 1.5f);
    }
    const Engine::Vec3 rested = Bar().Diamonds()[0]->GetTransform().Position();
    Step(60);
    EXPECT_EQ(Bar().Diamonds()[0]->GetTransform().Position(), rested) << "a settled diamond stays put";

    // Sent away and handed out again, a diamond drops as a dynamic body once more.
    SendAway();
    Bar().FillDiamond();
    ASSERT_GE(Bar().DiamondCount(), 1);
    for (const WeldBarDiamond* diamond : Bar().Diamonds()) {
        EXPECT_FALSE(diamond->IsSettled());
        EXPECT_FALSE(diamond->_rigidbody->IsKinematic());
    }
}

// --- showing, hiding and the switch ------------------------------------------------------------

TEST_F(WeldBarTest, OpeningShowsTheAreaAndClosingOrAnEmptySendAwayHidesOrKeepsIt) {
    BootWith({});
    Open(0);
    EXPECT_TRUE(mArea->ActiveSelf());
    EXPECT_EQ(mText->text, "");
    Bar().MoveUIDiamond(); // nothing listed: no total, the bar stays shown
    Step(30);
    EXPECT_TRUE(mArea->ActiveSelf());
    EXPECT_FLOAT_EQ(Bar().AllPercent, 0.0f);
    Bar().CloseWeldBar();
    EXPECT_FALSE(mArea->ActiveSelf());
}

TEST_F(WeldBarTest, SwitchedOffNothingShowsOrCounts) {
    BootWith({{1.0f}, cSpeed, false});
    const size_t handedOut = Pool().HandedOutCount();
    Open(50);
    EXPECT_FALSE(mArea->ActiveSelf());
    EXPECT_EQ(mText->text, "unchanged");
    EXPECT_FLOAT_EQ(Bar().Ratio(), 0.0f) << "the section is not sized";
    Fill(20);
    EXPECT_EQ(Bar().DiamondCount(), 0);
    EXPECT_EQ(Pool().HandedOutCount(), handedOut);
    EXPECT_FLOAT_EQ(Bar().Owed(), 0.0f);
    Bar().MoveUIDiamond();
    Step(30);
    EXPECT_FLOAT_EQ(Bar().AllPercent, 0.0f);
}

TEST_F(WeldBarTest, AZeroSizedSectionIsReportedAndMakesNoDiamonds) {
    BootWith({});
    Engine::Log::Capture capture;
    mGate->Size = 0; // a gate whose Size is 0: no length, no welds
    Bar().OpenWeldBar(mGate);
    EXPECT_TRUE(capture.Contains("WeldBarManager: no diamonds for this section", Engine::Log::Level::Error));
    Fill(10);
    EXPECT_EQ(Bar().DiamondCount(), 0);
    EXPECT_FLOAT_EQ(Bar().Ratio(), 0.0f);
}

// --- the real weld step -----------------------------------------------------------------------

TEST_F(WeldBarTest, CentreWeldsOfTheCharacterFillTheBarAndTheMoneyPhaseSendsItAway) {
    constexpr float cInterval = 0.2f; // 28 band: 28 / 1 / 0.2 = 140 welds, 50 / 140 a weld
    constexpr int cWelds = 10;
    BootWith({{cInterval}, 1.0f, true});
    Zalt::InGame::Character& body = *Characters().GetCharacter();
    // A long weldable slab on the weld layer, its top at the character's feet.
    const Engine::Vec3 at = body.GetPosition();
    Engine::GameObject& surface = Scene().CreateObject("TestWeldSurface");
    surface.SetLayer(6);
    surface.SetTag("TrueAreaCenter");
    surface.GetTransform().SetPosition(at + Engine::Vec3(0.0f, -0.5f, 5.0f));
    surface.AddComponent<Engine::BoxCollider>(Engine::Vec3(6.0f, 1.0f, 20.0f));

    Characters().StartCharacter();
    Characters().OpenWeld(nullptr); // the final's section: base length, no gate
    ASSERT_TRUE(mArea->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return body.GetWeldCounts().center >= cWelds; }, 600));
    ASSERT_EQ(body.GetWeldCounts().center, cWelds);
    EXPECT_NEAR(Bar().Ratio(), 50.0f / 140.0f, 1e-5f);
    EXPECT_EQ(Bar().DiamondCount(), 3) << "10 × 0.357 = 3.57";
    EXPECT_EQ(mText->text, "% 6");

    Characters().OpenMoney();
    ASSERT_TRUE(StepUntil([&] { return Bar().DiamondCount() == 0; }, 120));
    EXPECT_NEAR(Bar().AllPercent, 6.3f, 1e-5f);
    EXPECT_FALSE(mArea->ActiveSelf());
}

} // namespace

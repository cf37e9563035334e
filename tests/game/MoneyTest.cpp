// Money notes in a running level: the layout from the level, the carried line that follows the
// stack anchor, obstacles that knock notes off to their landing points, and the gem text format.
#include "support/GameFixture.h"

#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/gates/GateTrigger.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/money/Gem.h"
#include "gameplay/money/InGameCollectMoneyManager.h"
#include "gameplay/money/InGameMoneyManager.h"
#include "gameplay/money/Money.h"
#include "gameplay/money/MoneyManager.h"
#include "gameplay/money/Obstacle.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

using namespace Zalt::InGame;

namespace {

// Far off the road, where no laid-out note or road piece reaches.
const Engine::Vec3 cAnchor{100.0f, 0.0f, 0.0f};

// Plays money notes in a booted game and checks where they end up. MoneyTest waits for a playing
// level, then hangs the carried line on its own anchor far from the road, so nothing laid out in
// the level can touch the notes under test. Notes come from the game's pool, go into the stack,
// and frames are stepped by hand before positions, tags and counts are read. MoneyRunTest leaves
// the anchor alone and runs the real character through the level to a gate or an obstacle. The gem
// pop-up is checked both as a pooled object and as plain text formatting.
class MoneyTest : public TestSupport::GameFixture {
protected:
    void SetUp() override {
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
        // Fetched after the wait for play; a failed assertion above ends SetUp, and GoogleTest
        // then skips the test body, so the tests do not run with a null stack.
        mStack = Game().GetInGameManager<InGameCollectMoneyManager>();
        mAnchor = &Scene().CreateObject("TestAnchor");
        mAnchor->GetTransform().SetPosition(cAnchor);
        // With its own anchor the line stays where the test puts it, whatever the character does
        // in the meantime.
        mStack->_stackAnchor = &mAnchor->GetTransform();
        mStack->_distLerpValue = 30.0f; // half the way each frame: settles within a few dozen frames
    }
    Zalt::Core::InGameMoneyPool& Pool() {
        return *Service<Zalt::Core::PoolManager>()->GetPool<Zalt::Core::InGameMoneyPool>();
    }
    // Notes carried as if collected, each starting 0.5 m beside the anchor.
    std::vector<Money*> Carry(int count) {
        std::vector<Money*> notes;
        for (int i = 0; i < count; ++i) {
            Money* money = Pool().GetFromPool();
            money->SetPosition(cAnchor + Engine::Vec3(-0.5f, 0.3f, 0.2f * static_cast<float>(i)));
            mStack->Add(money);
            // Add is followed by the tag change here by hand, because no pick-up by contact takes
            // place to do it.
            money->SetTagWithStack();
            notes.push_back(money);
        }
        return notes;
    }
    // Compares by distance, so the error over the three axes together must stay below one
    // millimetre.
    static void ExpectNear(const Engine::Vec3& actual, const Engine::Vec3& expected, const char* what) {
        EXPECT_LT(glm::length(actual - expected), 1e-3f)
            << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }

    // Both pointers are borrowed from the running game and its scene; the fixture does not delete
    // them.
    InGameCollectMoneyManager* mStack = nullptr;
    Engine::GameObject* mAnchor = nullptr;
};

TEST_F(MoneyTest, TheLevelLaysItsNotesLooseOnTheRoad) {
    // Loose means tagged "Money", active in the scene and with a collider to be touched. The stack
    // must still be empty, as the character has not been started.
    const auto& laidOut = Game().GetInGameManager<InGameMoneyManager>()->LaidOut();
    ASSERT_GE(laidOut.size(), 30u) << "the first level carries enough notes to raise every stat";
    for (const Money* money : laidOut) {
        EXPECT_TRUE(money->GetGameObject().CompareTag("Money"));
        EXPECT_TRUE(money->GetGameObject().ActiveInHierarchy());
        EXPECT_NE(money->GetCollider(), nullptr);
    }
    EXPECT_EQ(mStack->Count(), 0);
}

TEST_F(MoneyTest, ThreeCarriedNotesSettleOneTwoAndThreeMetresAheadAtTheFirstNotesHeight) {
    const std::vector<Money*> notes = Carry(3);
    // Read before the first frame, since the whole line is expected to take its height from the
    // first note.
    const float y0 = notes[0]->GetPosition().y;
    // 120 frames are two seconds. At half the remaining way each frame the gap shrinks far below
    // the tolerance of ExpectNear.
    Step(120);
    for (int i = 0; i < 3; ++i)
        ExpectNear(notes[static_cast<size_t>(i)]->GetPosition(),
                   Engine::Vec3(cAnchor.x, y0, cAnchor.z + static_cast<float>(i + 1)), "note");
    EXPECT_EQ(mStack->Count(), 3);
    // Three notes give 30, so a note from the pool counts for 10.
    EXPECT_EQ(mStack->StackValue(), 30);

    // The line follows the anchor.
    mAnchor->GetTransform().SetPosition(cAnchor + Engine::Vec3(1.0f, 0.0f, 5.0f));
    Step(120);
    // The anchor moved 5 m ahead and the third note keeps its 3 m lead, which gives 8; the
    // sideways metre is carried over too.
    ExpectNear(notes[2]->GetPosition(), Engine::Vec3(cAnchor.x + 1.0f, y0, cAnchor.z + 8.0f), "third note");
}

TEST_F(MoneyTest, AnObstacleKnocksTheHitNoteAndTheLaterOnesOntoAlternatingLandingPoints) {
    const std::vector<Money*> notes = Carry(5);
    Step(120);
    // The line must have settled first: the obstacle is placed exactly on the third note, 3 m
    // ahead of the anchor, with the neighbours 1 m away.
    const Engine::Vec3 third = notes[2]->GetPosition();

    Engine::GameObject& obstacleObject = Scene().CreateObject("TestObstacle");
    obstacleObject.GetTransform().SetPosition(third);
    Engine::GameObject& left = Scene().CreateObject("LandLeft", &obstacleObject.GetTransform());
    left.GetTransform().SetPosition(third + Engine::Vec3(-6.0f, 0.0f, 3.0f));
    Engine::GameObject& right = Scene().CreateObject("LandRight", &obstacleObject.GetTransform());
    right.GetTransform().SetPosition(third + Engine::Vec3(6.0f, 0.0f, 3.0f));
    auto& trigger = obstacleObject.AddComponent<Engine::BoxCollider>(Engine::Vec3(0.2f));
    trigger.isTrigger = true;
    auto& obstacle = obstacleObject.AddComponent<Obstacle>();
    // The order matters: index 0 is the left point and takes the first note knocked off.
    obstacle._fallNode = {&left.GetTransform(), &right.GetTransform()};

    // One frame is enough for the contact. The hit note and the ones after it leave the stack and
    // get the loose tag back at once, before they have landed.
    Step(1);
    ASSERT_EQ(mStack->Count(), 2) << "notes 1 and 2 stay carried";
    EXPECT_EQ(mStack->_moneyList[0], notes[0]);
    EXPECT_EQ(mStack->_moneyList[1], notes[1]);
    for (size_t i = 2; i < 5; ++i)
        EXPECT_TRUE(notes[i]->GetGameObject().CompareTag("Money")) << i;

    obstacleObject.SetActive(false); // nothing more to knock off while they fly
    Step(40);                        // past the 0.4 s jump
    ExpectNear(notes[2]->GetPosition(), left.GetTransform().Position(), "note 3");
    ExpectNear(notes[3]->GetPosition(), right.GetTransform().Position(), "note 4");
    ExpectNear(notes[4]->GetPosition(), left.GetTransform().Position(), "note 5");
    // Three notes fell: left, right, left. The next index went 0, 1, 0 and now stands at 1, so a
    // fourth note would go right.
    EXPECT_EQ(obstacle.NextNode(), 1);
}

TEST_F(MoneyTest, TheRegistryRefusesASecondNoteForOneColliderAndReportsAnUnknownCollider) {
    auto& registry = *Service<Zalt::Core::MoneyManager>();
    Money* money = Pool().GetFromPool();
    // The test has registered nothing itself, yet the lookup works: a note from the pool is
    // already known by its collider.
    ASSERT_EQ(registry.GetMoney(money->GetCollider()), money);
    Money* other = Pool().GetFromPool();
    {
        Engine::Log::Capture log;
        registry.Register(money->GetCollider(), other);
        EXPECT_TRUE(log.ContainsAny("already exist. -> "));
    }
    // The refused call must leave the first entry in place, or a contact with this collider would
    // yield the wrong note.
    EXPECT_EQ(registry.GetMoney(money->GetCollider()), money);

    Engine::GameObject& stranger = Scene().CreateObject("NotANote");
    auto& collider = stranger.AddComponent<Engine::BoxCollider>();
    // A fresh capture, so the error found below comes from this lookup and not from the refused
    // registration.
    Engine::Log::Capture log;
    EXPECT_EQ(registry.GetMoney(&collider), nullptr);
    EXPECT_TRUE(log.Contains("key not found: 'NotANote'", Engine::Log::Level::Error));
}

TEST_F(MoneyTest, ACarriedNoteThatTouchesALooseOnePullsItIn) {
    const std::vector<Money*> notes = Carry(1);
    Step(60);
    Money* loose = Pool().GetFromPool();
    // Placed right on the settled note so that the two colliders overlap on the next frame.
    loose->SetPosition(notes[0]->GetPosition());
    Step(2);
    ASSERT_EQ(mStack->Count(), 2);
    EXPECT_EQ(mStack->_moneyList[1], loose);
    // Here the test did not set the tag, so it shows that the contact itself made the note a
    // carried one.
    EXPECT_TRUE(loose->GetGameObject().CompareTag("MoneyStack"));
}

// The first level played straight down the middle: the character picks up the notes ahead of it
// and spends them at the first gate's middle sub-gate, Income.
class MoneyRunTest : public TestSupport::GameFixture {};

TEST_F(MoneyRunTest, AStraightRunThroughTheFirstLevelFeedsTheIncomeSubGate) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    auto& game = Game();
    auto* character = game.GetInGameManager<InGameCharacterManager>();
    auto* gates = game.GetInGameManager<InGameGateManager>();
    const float gateZ = gates->gates.front()->GetTransform().Position().z;
    character->StartCharacter();
    // Stops 3 m past the first gate, when its sub-gates have had their chance to take notes. The
    // limit of 60 * 60 frames is one minute of play.
    ASSERT_TRUE(StepUntil([&] { return character->GetPosition().z > gateZ + 3.0f; }, 60 * 60));
    EXPECT_GT(gates->GetInvestIncome(), 0);
    EXPECT_EQ(gates->GetInvestPower() + gates->GetInvestAccuracy(), 0) << "the edge sub-gates are out of reach";
    EXPECT_GT(gates->Income, 0);
}

// The first obstacle's lane: the notes lined up before it are carried into it and knocked off.
TEST_F(MoneyRunTest, ARunIntoTheFirstObstacleLosesTheCarriedNotes) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    std::vector<Obstacle*> obstacles;
    Game().GetCurrentLevelInstance()->GetComponentsInChildren(obstacles);
    ASSERT_FALSE(obstacles.empty());
    Obstacle& obstacle = *obstacles.front();
    const Engine::Vec3 at = obstacle.GetTransform().Position();
    auto* character = Game().GetInGameManager<InGameCharacterManager>();
    auto* stack = Game().GetInGameManager<InGameCollectMoneyManager>();
    Engine::Transform& body = character->GetCharacter()->GetTransform();
    character->StartCharacter();
    int carriedBefore = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The condition also steers: on each check it moves the body sideways into the lane
            // and leaves the forward motion to the game.
            Engine::Vec3 position = body.Position();
            position.x = at.x; // steered into the obstacle's lane
            body.SetPosition(position);
            // Stops updating 3 m before the obstacle, so the value kept is the count from before
            // the contact.
            if (position.z < at.z - 3.0f) carriedBefore = stack->Count();
            return position.z > at.z + 1.0f;
        },
        60 * 60));
    EXPECT_GE(carriedBefore, 3) << "the lane's notes were picked up";
    // Sorted as a copy, because adjacent_find sees only neighbouring duplicates and the stack's
    // own order must stay as it is.
    std::vector<Money*> carried = stack->_moneyList;
    std::sort(carried.begin(), carried.end());
    EXPECT_EQ(std::adjacent_find(carried.begin(), carried.end()), carried.end())
        << "the hand and the note both see the contact; the note joins once";
    EXPECT_LT(stack->Count(), carriedBefore) << "the obstacle knocked notes off";
}

TEST_F(MoneyRunTest, AGemTextRisesAndFadesBackIntoItsPool) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    auto& pool = *Service<Zalt::Core::PoolManager>()->GetPool<Zalt::Core::GemPool>();
    Gem* gem = pool.GetFromPool();
    ASSERT_NE(gem, nullptr);
    auto* rect = gem->GetGameObject().GetComponent<Engine::UIRect>();
    ASSERT_NE(rect, nullptr);
    const float startY = rect->position.y;
    gem->WriteText(3.0f);
    EXPECT_EQ(gem->_text->text, "+3");
    Step(30); // 0.5 s
    EXPECT_GT(gem->_canvasGroup->alpha, 0.0f);
    EXPECT_GT(rect->position.y, startY);
    // 30 and 16 frames make 46, about 0.77 s, just past the end of the fade.
    Step(16); // past 0.75 s
    EXPECT_EQ(std::count(pool.ActiveList().begin(), pool.ActiveList().end(), gem), 0) << "back in its pool";
    EXPECT_FLOAT_EQ(gem->_canvasGroup->alpha, 0.0f);
}

// A pop-up says whole gems at a glance ("+1.34" is hard to read in passing); below one gem one
// decimal, never "+0".
TEST(GemText, PopUpsShowWholeGemsAndOneDecimalBelowOne) {
    // Whole gems are rounded, not cut: 2.6 gives "+3" while 2.25 gives "+2". Below one, 0.34 keeps
    // one decimal and gives "+0.3".
    const struct {
        float gems;
        const char* text;
    } cases[] = {{3.0f, "+3"}, {2.25f, "+2"}, {1.34f, "+1"}, {2.6f, "+3"}, {0.5f, "+0.5"}, {0.34f, "+0.3"}, {12.0f, "+12"}};
    for (const auto& c : cases)
        EXPECT_EQ(Gem::Format(c.gems), c.text) << c.gems;
}

} // namespace

// Road features in the shipped levels: the split road of level 4 (the nearer side, a tie going
// right, the final following the chosen side, one use only), the clamp zones of level 2 and the
// levels' initial limits in the money notes; and the authoring operation RoadSil.Set.
#include "support/GameFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/money/Money.h"
#include "gameplay/road/Clamp.h"
#include "gameplay/road/InGameClampManager.h"
#include "gameplay/road/RoadSil.h"
#include "gameplay/road/SeparateRoad.h"
#include "progression/final/ClampControllerForFinal.h"
#include "progression/final/InGameFinalManager.h"
#include "progression/flag/FinalFlagManager.h"

#include <string>
#include <vector>

using namespace Zalt::InGame;
using State = InGameCharacterManager::CharacterState;

namespace {

class RoadFeatureTest : public TestSupport::GameFixture {
protected:
    // Each test starts with the first level already in play; those that need another level switch
    // with PlayLevel.
    void SetUp() override {
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
    }
    // The level number is set before the level is created, so that the new instance is built for
    // it. Waiting for play again makes the level ready for the checks.
    void PlayLevel(int level) {
        Data().SetLevel(level);
        Game().CreateNewLevel(true);
        ASSERT_TRUE(StepUntilPlaying());
    }
    // The path starts below the root of the current level instance, so look objects up again after
    // PlayLevel.
    Engine::GameObject& LevelObject(const std::string& path) {
        Engine::Transform* found = Game().GetCurrentLevelInstance()->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetGameObject();
    }
    InGameCharacterManager* Characters() { return Game().GetInGameManager<InGameCharacterManager>(); }
    Character& Body() { return *Characters()->GetCharacter(); }
    // Moves the character across and along the road but keeps its present height.
    void StandAt(float x, float z) {
        const Engine::Vec3 at = Body().GetPosition();
        Body().GetTransform().SetPosition({x, at.y, z});
    }
    InGameFinalManager& Final() { return *Game().GetInGameManager<InGameFinalManager>(); }
    // The money phase and the weld states keep separate limit fields, and a clamp zone has to set
    // both pairs alike.
    void ExpectLimits(float min, float max, const std::string& where) {
        EXPECT_FLOAT_EQ(Body()._horizontalHandMoneyClampMin, min) << where;
        EXPECT_FLOAT_EQ(Body()._horizontalWeldClampMin, min) << where;
        EXPECT_FLOAT_EQ(Body()._horizontalHandMoneyClampMax, max) << where;
        EXPECT_FLOAT_EQ(Body()._horizontalWeldClampMax, max) << where;
    }
};

TEST_F(RoadFeatureTest, ASplitRoadSendsTheCharacterToTheNearerSideAndTheFinalWithIt) {
    struct Case {
        float x; // the character before the fork, whose first waypoints lie at x = -1.5 and 1.5
        bool left;
    };
    // At x = -1 the left waypoint is 0.5 away and the right one 2.5, so left is chosen. At x = 0
    // both are 1.5 away, and the tie goes right.
    for (const Case test : {Case{-1.0f, true}, Case{0.0f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(test.x);
        // The level is rebuilt for each case because Calculate switches off the fork's collider
        // and moves the final.
        PlayLevel(4);
        auto* fork = LevelObject("Road/Fork").GetComponent<SeparateRoad>();
        ASSERT_NE(fork, nullptr);
        StandAt(test.x, 213.0f);
        const std::vector<Engine::Transform*>& path = fork->Calculate();
        // Calculate returns a reference to one of the fork's own two lists, so comparing addresses
        // tells which side was chosen.
        EXPECT_EQ(&path, test.left ? &fork->LeftPoints : &fork->RightPoints);
        EXPECT_FALSE(fork->_collider->Enabled()) << "a split road acts once";
        // The final and its clamps move together: centre -4 with limits -6 to -2 on the left,
        // centre 4 with limits 2 to 6 on the right.
        EXPECT_FLOAT_EQ(Final().FinalStartPosition->Position().x, test.left ? -4.0f : 4.0f);
        for (Clamp* clamp : Final().ClampControllerForFinal->StandardClampList) {
            EXPECT_FLOAT_EQ(clamp->Min, test.left ? -6.0f : 2.0f);
            EXPECT_FLOAT_EQ(clamp->Max, test.left ? -2.0f : 6.0f);
        }
    }
}

TEST_F(RoadFeatureTest, TheBestDistanceFlagMovesWithTheFinalTheForkLeadsTo) {
    // The stored distance must be there before the level is created, so that the flag is already
    // planted when its first position is read.
    Data().SetValue<float>(Zalt::Core::FinalFlagManager::Flag, 10.0f);
    PlayLevel(4);
    auto* flag = Service<Zalt::Core::FinalFlagManager>();
    // Kept as a value, so it still holds the old place after the fork moves the flag.
    const Engine::Vec3 planted = flag->_flagTransform->Position();
    StandAt(-1.0f, 213.0f);
    LevelObject("Road/Fork").GetComponent<SeparateRoad>()->Calculate();
    const Engine::Vec3 moved = flag->_flagTransform->Position();
    EXPECT_TRUE(flag->_flagTransform->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(moved.x, flag->GetFinalPoint().x);
    // The flag stands the stored 10 units plus its fixed offset beyond the final point, measured
    // from where the final is after the fork.
    EXPECT_FLOAT_EQ(moved.z, flag->GetFinalPoint().z + 10.0f + Zalt::Core::FinalFlagManager::cFlagOffset);
    EXPECT_NE(moved.x, planted.x) << "the flag left the divider for the left lane's final";
}

TEST_F(RoadFeatureTest, TheCharacterFollowsTheForkIntoItsLaneAndTheForkActsOnlyOnce) {
    PlayLevel(4);
    Characters()->StartCharacter();
    // Here the fork is not called directly: the character is put just before it and has to run
    // into its trigger.
    StandAt(-1.0f, 212.0f);
    ASSERT_TRUE(StepUntil([&] { return Characters()->CharacterStateEnum == State::SeparateRoad; }, 60));
    // Idle marks the end of the waypoint path. The step limit makes a character that never arrives
    // fail the test instead of hanging it.
    ASSERT_TRUE(StepUntil([&] { return Characters()->CharacterStateEnum == State::Idle; }, 120));
    EXPECT_NEAR(Body().GetPosition().x, -4.0f, 1e-4f) << "the last left waypoint";
    EXPECT_NEAR(Body().GetPosition().z, 227.0f, 1e-4f);
    ExpectLimits(-6.0f, -2.0f, "the left lane's clamp zone");

    StandAt(-1.0f, 212.0f); // back before the fork: its trigger is off
    // x = -1 lies outside the left lane's limits of -6 to -2. After these steps the character must
    // be back within them and still Idle, as a second pass through the fork would change its
    // state.
    Step(30);
    EXPECT_EQ(Characters()->CharacterStateEnum, State::Idle);
    EXPECT_GE(Body().GetPosition().x, -6.0f);
    EXPECT_LE(Body().GetPosition().x, -2.0f);
}

TEST_F(RoadFeatureTest, AClampZoneLimitsTheMoneyPhaseAndTheWeldStatesUntilTheNext) {
    PlayLevel(2);
    auto& clamps = *Game().GetInGameManager<InGameClampManager>();
    // 7 is no limit of this level, so the first lookup must overwrite both values. The later
    // lookup with an unknown collider returns false and must leave -1.3 and 1.3 in place.
    float min = 7.0f;
    float max = 7.0f;
    Engine::GameObject& narrow = LevelObject("Road/ClampNarrow");
    ASSERT_TRUE(clamps.GetMinMax(narrow.GetComponent<Engine::Collider>(), min, max));
    EXPECT_FLOAT_EQ(min, -1.3f);
    EXPECT_FLOAT_EQ(max, 1.3f);
    Engine::GameObject& stray = Scene().CreateObject("Stray");
    EXPECT_FALSE(clamps.GetMinMax(&stray.AddComponent<Engine::BoxCollider>(Engine::Vec3(1.0f)), min, max));
    EXPECT_FLOAT_EQ(min, -1.3f) << "left untouched";

    Characters()->StartCharacter();
    ExpectLimits(-2.0f, 2.0f, "the character's own limits before any zone");
    // 1.9 is allowed by the character's own limit of 2 but not by the narrow zone's 1.3, so the
    // zone has to pull the character in despite the horizontal data of 50.
    StandAt(1.9f, 137.0f);
    Characters()->SetHorizontalData(50.0f);
    ASSERT_TRUE(StepUntil([&] { return Body().GetPosition().z > 139.0f; }, 60));
    ExpectLimits(-1.3f, 1.3f, "in the narrow bay");
    EXPECT_LE(Body().GetPosition().x, 1.3f);
    ASSERT_TRUE(StepUntil([&] { return Characters()->CharacterStateEnum == State::Weld; }, 120));
    Step(10);
    EXPECT_LE(Body().GetPosition().x, 1.3f) << "welding keeps the zone's limits";
    // By z = 170 the wide zone has replaced the narrow one, and the limits are back at -2 and 2.
    ASSERT_TRUE(StepUntil([&] { return Body().GetPosition().z > 170.0f; }, 600));
    ExpectLimits(-2.0f, 2.0f, "past the wide zone");
}

TEST_F(RoadFeatureTest, MoneyNotesTakeTheLevelsInitialLimitsWhenActivated) {
    auto& clamps = *Game().GetInGameManager<InGameClampManager>();
    EXPECT_EQ(clamps._initClampValMin, -2.0f);
    EXPECT_EQ(clamps._initClampValMax, 2.0f);
    std::vector<Money*> notes;
    Scene().FindObjectsOfType<Money>(notes);
    // Without this check an empty list would let the loop pass with nothing tested.
    ASSERT_FALSE(notes.empty());
    for (Money* note : notes) {
        EXPECT_EQ(note->MinClamp(), -2.0f);
        EXPECT_EQ(note->MaxClamp(), 2.0f);
    }
}

TEST_F(RoadFeatureTest, RoadSilSwitchesOffOnlyTheHitCheckRenderersBelowItsObjects) {
    Engine::GameObject& piece = Scene().CreateObject("FinalPiece");
    Engine::GameObject& check = Scene().CreateObject(std::string(RoadSil::cHiddenName));
    Engine::GameObject& deeper = Scene().CreateObject(std::string(RoadSil::cHiddenName));
    Engine::GameObject& plate = Scene().CreateObject("Plate");
    Engine::GameObject& outside = Scene().CreateObject(std::string(RoadSil::cHiddenName));
    // The tree is piece with check and plate below it, and deeper below plate. The object called
    // outside bears the hidden name too but has no parent, so only its place keeps its renderer
    // on.
    check.GetTransform().SetParent(&piece.GetTransform());
    plate.GetTransform().SetParent(&piece.GetTransform());
    deeper.GetTransform().SetParent(&plate.GetTransform());
    // Switched off so that a search limited to active objects would miss it.
    deeper.SetActive(false);
    std::vector<Engine::MeshRenderer*> renderers;
    // This order fixes the indexes used below: 0 piece, 1 check, 2 deeper, 3 plate, 4 outside.
    for (Engine::GameObject* object : {&piece, &check, &deeper, &plate, &outside})
        renderers.push_back(&object->AddComponent<Engine::MeshRenderer>());
    auto& sil = Scene().CreateObject("RoadSil").AddComponent<RoadSil>();
    // The null entry checks that Set passes over an empty slot in the list.
    sil._objs = {&piece, nullptr};
    sil.Set();
    EXPECT_TRUE(renderers[0]->Enabled());
    EXPECT_FALSE(renderers[1]->Enabled());
    EXPECT_FALSE(renderers[2]->Enabled()) << "inactive descendants too";
    EXPECT_TRUE(renderers[3]->Enabled());
    EXPECT_TRUE(renderers[4]->Enabled()) << "not below the listed objects";
}

} // namespace

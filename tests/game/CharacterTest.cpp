// The character: states and their movement, weld-machine models, animator values, hand poses
// and the tagged contacts of the road.
#include "support/GameFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "gameplay/camera/InGameCameraManagers.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/CharacterAnimator.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/character/WeldDirection.h"
#include "gameplay/money/InGameCollectMoneyManager.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "liveops/shop/ShopManager.h"
#include "progression/upgrade/UpgradeManager.h"

#include <nlohmann/json.hpp>

#include <vector>

using namespace Zalt::InGame;
using State = InGameCharacterManager::CharacterState;

namespace {

// Runs the character in the booted game and measures what it does over a counted number of frames,
// sixty of them making one second. Tests usually start the run, switch phase either through the
// manager or by placing a tagged trigger in the character's path, then compare positions before
// and after. Steering stays set from frame to frame until it is changed, and movement does not
// begin before the start call. A derived fixture replaces the remote settings, which have to be
// written before the game boots, to reach the fourth level ending.
class CharacterTest : public TestSupport::GameFixture {
protected:
    void SetUp() override {
        // The settings are written before Boot so that the game comes up with them. The default is
        // an empty object, for which nothing is written.
        if (!Remote().empty()) WriteRemoteConfig(Remote());
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
        ASSERT_NE(Manager(), nullptr);
        ASSERT_NE(Manager()->GetCharacter(), nullptr);
    }
    virtual nlohmann::json Remote() const { return nlohmann::json::object(); }
    InGameCharacterManager* Manager() { return Game().GetInGameManager<InGameCharacterManager>(); }
    Character& Body() { return *Manager()->GetCharacter(); }
    Engine::Vec3 Position() { return Manager()->GetPosition(); }
    // A trigger volume with a tag just ahead of the character, at its height.
    Engine::GameObject& Volume(const std::string& tag, float aheadZ = 1.0f) {
        Engine::GameObject& volume = Scene().CreateObject(tag);
        volume.SetTag(tag);
        // The position is taken at the moment of the call, so create a volume just before the
        // steps that should reach it. The box is 0.5 deep: with aheadZ 1 it spans 0.75 to 1.25
        // ahead.
        volume.GetTransform().SetPosition(Position() + Engine::Vec3(0.0f, 1.0f, aheadZ));
        auto& box = volume.AddComponent<Engine::BoxCollider>(Engine::Vec3(8.0f, 2.0f, 0.5f));
        box.isTrigger = true;
        return volume;
    }
    // A weldable floor (layer 6) whose top is at height y, under the whole road.
    void Floor(float y) {
        Engine::GameObject& floor = Scene().CreateObject("WeldFloor");
        floor.SetLayer(6);
        // The box is 1 high, so its centre lies half a unit below the wanted top: for y = 0.5 it
        // spans -0.5 to 0.5. Along z it reaches from -40 to 160.
        floor.GetTransform().SetPosition({0.0f, y - 0.5f, 60.0f});
        floor.AddComponent<Engine::BoxCollider>(Engine::Vec3(20.0f, 1.0f, 200.0f));
    }
    // Gives the index of the standard model that shows, or -1 if none does. Two at once fail the
    // test, and the later index is returned.
    int ShownModel() {
        int shown = -1;
        for (size_t i = 0; i < Manager()->_weldMachineList.size(); ++i)
            if (Manager()->_weldMachineList[i]->ActiveSelf()) {
                EXPECT_EQ(shown, -1) << "two models shown";
                shown = static_cast<int>(i);
            }
        return shown;
    }
};

TEST_F(CharacterTest, InitialisationEntersIdleWithTheSavedPowerModel) {
    EXPECT_EQ(Manager()->CharacterStateEnum, State::Idle);
    EXPECT_EQ(Manager()->_weldMachineList.size(), 20u);
    EXPECT_EQ(ShownModel(), 0);
    for (Engine::GameObject* particle : Manager()->_weldMachineListParticle)
        EXPECT_FALSE(particle->ActiveSelf());
}

TEST_F(CharacterTest, OpenWeldMachineClampsToTheLastPowerEntry) {
    auto* upgrades = Service<Zalt::Core::UpgradeManager>();
    const int last = upgrades->PowerLength() - 1;
    // With a single power entry the clamp to the last one could not be told from a fall back to
    // index 0.
    ASSERT_GT(last, 0);
    Manager()->OpenWeldMachine(true, 99, -1);
    EXPECT_EQ(Manager()->GetTempIndex(), last);
    EXPECT_EQ(ShownModel(), last);
    EXPECT_EQ(Manager()->_tempParticle, Manager()->_weldMachineListParticle[last]);

    Manager()->OpenWeldMachine(true, 3, -1);
    EXPECT_EQ(ShownModel(), 3);
    Manager()->OpenWeldMachine(false, 7, -1);
    EXPECT_EQ(Manager()->GetTempIndex(), upgrades->GetPower()) << "without override the saved Power level counts";
}

TEST_F(CharacterTest, AWonAnimalWelderShowsItsAnimalModelAndModelsPastTheShopsListStayStandard) {
    // Welders are numbered from 1 here while the model lists count from 0, so number 5 is index 4
    // below.
    Service<Zalt::Core::ShopManager>()->UpdateWelderSkinData(5, Zalt::Core::WeldSkinType::Animal);
    Manager()->OpenWeldMachine(true, 0, 4); // the rare welder number 5 in hand
    // Equal list lengths mean a standard and an animal model share one index; the check also comes
    // before the list is indexed.
    ASSERT_EQ(Manager()->_animalWeldMachineList.size(), Manager()->_weldMachineList.size());
    ASSERT_NE(Manager()->_animalWeldMachineList[4], nullptr);
    EXPECT_TRUE(Manager()->_animalWeldMachineList[4]->ActiveSelf());
    EXPECT_EQ(ShownModel(), -1) << "no standard model shows beside it";
    EXPECT_EQ(Manager()->_tempParticle, Manager()->_animalWeldMachineListParticle[4]);

    const int last = static_cast<int>(Manager()->_weldMachineList.size()) - 1;
    // The last valid index still counts as Standard, while one past the end, checked below, gives
    // Empty.
    EXPECT_EQ(Manager()->GetWelderSkinType(last), Zalt::Core::WeldSkinType::Standard);
    Manager()->OpenWeldMachine(true, last, -1);
    EXPECT_EQ(ShownModel(), last);
    EXPECT_FALSE(Manager()->_animalWeldMachineList[4]->ActiveSelf());
    EXPECT_EQ(Manager()->GetWelderSkinType(last + 1), Zalt::Core::WeldSkinType::Empty);
}

TEST_F(CharacterTest, TheAnimatorValueFollowsStateAndModel) {
    CharacterAnimator& animator = *Body().GetGameObject().GetComponent<CharacterAnimator>();
    struct Case {
        State state;
        int power;
        int expected;
    };
    // The rows run in order on one animator, so the two unchanged rows depend on the 107 left by
    // the third. Idle gives the model index itself and the weld states add 100, as in 100 + 4 =
    // 104.
    const Case cases[] = {{State::Idle, 4, 4},
                          {State::Weld, 4, 104},
                          {State::WeldVertical, 7, 107},
                          {State::Final, 2, 107},  // other states leave it unchanged
                          {State::Idle, 99, 107}}; // no model with that index: unchanged
    for (const Case& c : cases) {
        animator.PlayAnim(c.power, c.state);
        EXPECT_EQ(animator.CurrentValue(), c.expected) << static_cast<int>(c.state) << " " << c.power;
    }
}

TEST_F(CharacterTest, NothingMovesBeforeStartAndASecondStartDoesNothing) {
    const Engine::Vec3 start = Position();
    Manager()->SetHorizontalData(30.0f);
    Step(20);
    EXPECT_EQ(Position(), start);

    Manager()->StartCharacter();
    EXPECT_TRUE(Manager()->IsStart());
    // Leaving the money phase between the two starts makes a repeated start visible: it would put
    // the state back to Idle.
    Manager()->OpenWeld(nullptr);
    Manager()->StartCharacter();
    EXPECT_EQ(Manager()->CharacterStateEnum, State::Weld) << "the second start did not reopen the money phase";
}

TEST_F(CharacterTest, TheMoneyPhaseRunsForwardWithinItsLimits) {
    Manager()->StartCharacter();
    const Engine::Vec3 start = Position();
    Step(60);
    EXPECT_NEAR(Position().z - start.z, 9.0f, 1e-3f); // GunUpVerticalVelocity for 1 s
    Manager()->SetHorizontalData(400.0f); // reference pixels a frame: a fast flick
    Step(5);
    // Clamping lands on the limit itself, so the test can ask for the exact value instead of a
    // range.
    EXPECT_FLOAT_EQ(Position().x, 2.0f);
    // The character stands at 2.0, outside the new range, and a single frame must bring it back to
    // 1.5.
    Body().SetClampData(-1.5f, 1.5f);
    Step();
    EXPECT_FLOAT_EQ(Position().x, 1.5f);
    Manager()->SetHorizontalData(-400.0f);
    Step(5);
    EXPECT_FLOAT_EQ(Position().x, -1.5f);
    Manager()->OpenWeld(nullptr);
    Step(5);
    EXPECT_FLOAT_EQ(Position().x, -1.5f) << "the weld states share the new limits";
}

TEST_F(CharacterTest, AWeldStateEasesOntoTheSurfaceBelowTheWeldHand) {
    Manager()->StartCharacter();
    Manager()->OpenWeld(nullptr);
    const Engine::Vec3 start = Position();
    Step(60);
    EXPECT_NEAR(Position().z - start.z, 4.5f, 1e-3f); // WeldVerticalVelocity
    EXPECT_FLOAT_EQ(Position().y, start.y) << "no surface hit: the height stays";

    Floor(0.5f);
    Step(); // the floor joins the physics world in this frame
    float previous = Position().y;
    // The height may not drop in any frame, so an approach that overshoots the floor and comes
    // back fails even if it ends at 0.5.
    for (int i = 0; i < 60; ++i) {
        Step();
        EXPECT_GE(Position().y, previous);
        previous = Position().y;
    }
    EXPECT_NEAR(Position().y, 0.5f, 1e-3f);
}

TEST_F(CharacterTest, AVerticalWeldClimbsAndTilts) {
    Manager()->StartCharacter();
    Engine::GameObject& gate = Volume("WeldGate");
    // The gate carries the state to enter, so it is set before the next frame can produce the
    // contact.
    gate.AddComponent<WeldDirection>().CharacterStateEnum = State::WeldVertical;
    // At 9 units a second a frame covers 0.15, so ten frames are enough for 1.5 units, past the
    // near face of the gate at 0.75.
    Step(10);
    ASSERT_EQ(Manager()->CharacterStateEnum, State::WeldVertical);
    // Taken after the switch, so that the run up to the gate does not count as depth gained while
    // climbing.
    const Engine::Vec3 start = Position();
    Manager()->SetHorizontalData(40.0f);
    Step(120);
    // Two seconds have passed, so the climb must average more than 4 units a second.
    EXPECT_GT(Position().y, start.y + 8.0f);
    EXPECT_FLOAT_EQ(Position().z, start.z) << "no wall hit: the depth stays";
    EXPECT_LE(Position().x, 2.0f);
    const Engine::Vec3 euler = Body().GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, -45.0f, 0.1f);
}

TEST_F(CharacterTest, ContactsSwitchStatesInTheirOrder) {
    Manager()->StartCharacter();
    // The direction component is left at its default state, which the check below expects to be
    // Weld.
    Volume("WeldGate", 0.5f).AddComponent<WeldDirection>();
    Step(5);
    EXPECT_EQ(Manager()->CharacterStateEnum, State::Weld);
    Volume("ShootGate", 0.5f);
    // Welding moves at 4.5 units a second, half the money speed, so ten frames cover the same 0.75
    // units as five frames do in the money phase.
    Step(10);
    EXPECT_EQ(Manager()->CharacterStateEnum, State::Idle);
    Volume("Final", 0.5f);
    Step(5);
    EXPECT_EQ(Manager()->CharacterStateEnum, State::Final);
    Manager()->FinishFinal();
    // Taken after the final is finished and compared exactly, so even a tiny drift in the next ten
    // frames fails.
    const Engine::Vec3 at = Position();
    Step(10);
    EXPECT_EQ(Position(), at) << "nothing moves after the final";
}

TEST_F(CharacterTest, ASplitRoadStepsHalfAMetrePerFrameThroughItsWaypoints) {
    Manager()->StartCharacter();
    const Engine::Vec3 start = Position();
    std::vector<Engine::Transform*> points;
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject& point = Scene().CreateObject("Waypoint");
        // The waypoints lie 1, 2 and 3 units ahead, two half-unit steps apart, so each is met
        // exactly at the end of a frame.
        point.GetTransform().SetPosition(start + Engine::Vec3(0.0f, 0.0f, 1.0f + static_cast<float>(i)));
        points.push_back(&point.GetTransform());
    }
    Manager()->SeparateRoad(points);
    Step();
    EXPECT_NEAR(Position().z, start.z + 0.5f, 1e-4f);
    Step();
    EXPECT_NEAR(Position().z, start.z + 1.0f, 1e-4f);
    // Six frames in total make 6 x 0.5 = 3 units, which is the last waypoint. Another frame would
    // add money-phase movement and break the position check.
    Step(4);
    EXPECT_NEAR(Position().z, start.z + 3.0f, 1e-4f);
    EXPECT_EQ(Manager()->CharacterStateEnum, State::Idle) << "the last waypoint returns to the money phase";
}

TEST_F(CharacterTest, TheMoneyHandPoseIsRequestedOnlyOnAChange) {
    Manager()->StartCharacter();
    // One second gives the hand time to reach its pose before it is compared with the target.
    Step(60);
    EXPECT_FALSE(Manager()->_forwardHand);
    Engine::Vec3 target = Manager()->_money_MoneyHand->LocalPosition();
    Engine::Transform& hand = *Body()._moneyHand;
    // Both positions are local, so the character's own movement along the road does not enter the
    // distance.
    EXPECT_NEAR(glm::length(hand.LocalPosition() - target), 0.0f, 1e-4f);
    // The flag is true for the carrying pose, and this call turns it on despite its name.
    Manager()->WithoutMoney();
    EXPECT_TRUE(Manager()->_forwardHand);
    Manager()->WithoutMoney(); // no change: no second request
    EXPECT_TRUE(Manager()->_forwardHand);
}

} // namespace

namespace {

TEST_F(CharacterTest, NotesOnTheRoadJoinTheStackAndTheHandTakesTheCarryingPoseOnce) {
    auto* stack = Game().GetInGameManager<InGameCollectMoneyManager>();
    ASSERT_NE(stack, nullptr);
    Manager()->StartCharacter();
    Step(2);
    EXPECT_FALSE(Manager()->_forwardHand);
    // No steering is set, so the character stays on the middle line. The limit of 600 frames is
    // ten seconds, or about 90 units of road.
    ASSERT_TRUE(StepUntil([&] { return stack->Count() > 0; }, 600)) << "the shipped level has notes on the middle line";
    // One more frame lets the hand react to the note that has just been counted.
    Step();
    EXPECT_TRUE(Manager()->_forwardHand) << "carrying pose requested";
}

} // namespace

namespace {

TEST_F(CharacterTest, TheFinalRunsFiveTimesTheWeldSpeedWithoutSteering) {
    Manager()->StartCharacter();
    Manager()->StartFinal();
    EXPECT_TRUE(Manager()->IsFinal());
    const Engine::Vec3 start = Position();
    // Steering is set on purpose: x must still equal its starting value after the second has
    // passed.
    Manager()->SetHorizontalData(30.0f);
    Step(60);
    // Five times 4.5 is 22.5 units in one second.
    EXPECT_NEAR(Position().z - start.z, 5.0f * 4.5f, 1e-2f);
    EXPECT_FLOAT_EQ(Position().x, start.x);
}

class FourthEndingTest : public CharacterTest {
protected:
    // The inner object is dumped to text first, because the setting's value is itself a string
    // holding JSON: {"LvlEnding":4}.
    nlohmann::json Remote() const override { return {{"LevelEnding", nlohmann::json{{"LvlEnding", 4}}.dump()}}; }
};

TEST_F(FourthEndingTest, TheFourthEndingSteersAtThreeTimesTheWeldSpeedUnderTheFinalWeldCamera) {
    Manager()->StartCharacter();
    Manager()->StartFinal();
    const Engine::Vec3 start = Position();
    // Set once, the value of 1 acts in each of the ten frames, so the sideways way is the
    // configured speed times ten frame times. It is kept small to stay clear of the side limits.
    Manager()->SetHorizontalData(1.0f);
    Step(10);
    // The speed is read from the running game's settings, so the expected distance follows a
    // change in the configuration.
    const float weldHorizontal = Scene().FindObjectOfType<Zalt::Core::RemoteConfigManager>()->GetWeldHorizontalVelocity();
    EXPECT_NEAR(Position().x - start.x, weldHorizontal * 10.0f * cFrameTime, 1e-3f);
    // Steering stops here but the forward run goes on. The start position predates both step
    // calls, so 10 + 50 frames make the full second: 3 x 4.5 = 13.5 units.
    Manager()->SetToZero();
    Step(50);
    EXPECT_NEAR(Position().z - start.z, 3.0f * 4.5f, 1e-2f);
    EXPECT_EQ(Game().GetInGameManager<InGameCameraManagers>()->LiveCameraName(), "FinalWeldCamera");
}

} // namespace

// The camera rig: four virtual cameras whose priorities follow the run's phase, and a rig that
// keeps its start offset and orientation to the character in the late step.
#include "support/GameFixture.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/camera/InGameCameraManagers.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"

using namespace Zalt::InGame;

namespace {

// Boots the whole game for each test, brings it to play, then checks two separate things: where
// the camera rig stands relative to the character, and which virtual camera is live. Placement is
// tested both by calling the rig's movement directly with chosen values and by stepping frames
// after the character has started. Camera choice is read through the brain, so a phase change has
// to be followed by a frame before its result can be seen.
void ExpectNear(const Engine::Vec3& actual, const Engine::Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class CameraRigTest : public TestSupport::GameFixture {
protected:
    void SetUp() override {
        Boot();
        // A failed ASSERT here keeps the test body from running, so the tests can dereference
        // these pointers without checking them again.
        ASSERT_TRUE(StepUntilPlaying());
        ASSERT_NE(Character(), nullptr);
        ASSERT_NE(Rig(), nullptr);
        ASSERT_NE(Rig()->_cameraParentTransform, nullptr);
        ASSERT_NE(Character()->GetCharacter(), nullptr);
    }
    InGameCharacterManager* Character() { return Game().GetInGameManager<InGameCharacterManager>(); }
    InGameCameraManagers* Rig() { return Game().GetInGameManager<InGameCameraManagers>(); }
    Engine::Transform& CharacterTransform() { return Character()->GetCharacter()->GetTransform(); }
    // Reading the name costs one frame of game time, so a test that counts frames must include
    // these calls.
    std::string Live() {
        Step(); // the brain picks the live camera at the end of the frame
        return Rig()->LiveCameraName();
    }
};

TEST_F(CameraRigTest, TheRigKeepsTheRecordedOffsetToTheCharacter) {
    CharacterTransform().SetPosition({1.0f, 0.0f, 50.0f});
    Rig()->_weldDistance = {0.0f, -6.0f, 8.0f};
    Rig()->CameraMovement(*Rig()->_cameraParentTransform, Rig()->_weldDistance, 1.0f, {0.0f, 0.0f, 0.0f});
    // The offset is character minus rig, so the rig lands at (1, 0, 50) - (0, -6, 8) = (1, 6, 42);
    // a negative y offset puts it above the character.
    ExpectNear(Rig()->_cameraParentTransform->Position(), {1.0f, 6.0f, 42.0f});
}

TEST_F(CameraRigTest, TheRigStaysUntilTheRunStartsThenFollowsInTheLateStep) {
    // The level places the character at (0, 0, 2) and the rig at the origin.
    ExpectNear(Rig()->_weldDistance, {0.0f, 0.0f, 2.0f});
    const Engine::Vec3 before = Rig()->_cameraParentTransform->Position();
    Step(10);
    ExpectNear(Rig()->_cameraParentTransform->Position(), before);

    Character()->StartCharacter();
    Step(30);
    // Both positions are read after the same last frame; an earlier character position would be
    // off by the distance run since.
    const Engine::Vec3 character = Character()->GetPosition();
    EXPECT_GT(character.z, 2.0f);
    ExpectNear(Rig()->_cameraParentTransform->Position(), character - Rig()->_weldDistance);
}

TEST_F(CameraRigTest, TheRigTurnsWithTheCharacter) {
    Character()->StartCharacter();
    Rig()->_weldRotate = {10.0f, 0.0f, 0.0f};
    const Engine::Quat tilt = Engine::Euler(-45.0f, 0.0f, 0.0f);
    CharacterTransform().SetRotation(tilt);
    Rig()->CameraMovement(*Rig()->_cameraParentTransform, Rig()->_weldDistance, 1.0f, Rig()->_weldRotate);
    const Engine::Quat expected = tilt * Engine::Euler(10.0f, 0.0f, 0.0f);
    // A quaternion and its negative are the same rotation, hence the absolute value. Both turns
    // are about x, so the expected result is -45 + 10 = -35 degrees.
    EXPECT_NEAR(std::abs(glm::dot(Rig()->_cameraParentTransform->Rotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(CameraRigTest, EachPhaseMakesItsCameraLive) {
    EXPECT_EQ(Live(), "ShootCamera");
    Character()->OpenWeld(nullptr);
    EXPECT_EQ(Live(), "WeldCamera");
    Character()->OpenMoney();
    EXPECT_EQ(Live(), "ShootCamera");
    Rig()->FinalCamera();
    EXPECT_EQ(Live(), "FinalCamera");
    // The numbers are pinned as well as the live name: the shoot camera stays at 9, one above both
    // weld cameras.
    EXPECT_EQ(Rig()->_shootCamera->priority, 9);
    EXPECT_EQ(Rig()->_weldCamera->priority, 8);
    EXPECT_EQ(Rig()->_finalWeldCamera->priority, 8);
}

TEST_F(CameraRigTest, TheFourthEndingWeldsUnderTheFinalWeldCamera) {
    Rig()->OpenWeldCameraForFourthEnding();
    Rig()->OpenWeldCamera();
    EXPECT_EQ(Live(), "FinalWeldCamera");
    // With equal priorities, the name checked above depends on how the brain settles a tie.
    EXPECT_EQ(Rig()->_weldCamera->priority, Rig()->_finalWeldCamera->priority);
}

TEST_F(CameraRigTest, TheDetachedFinalCameraNoLongerFollows) {
    Character()->StartCharacter();
    Step();
    Rig()->OpenFinalCameraForFourthEnding();
    Engine::Transform& finalCamera = Rig()->_finalCamera->GetTransform();
    EXPECT_NE(finalCamera.Parent(), Rig()->_cameraParentTransform);
    const Engine::Vec3 before = finalCamera.Position();
    // The character has been started and keeps running, so a camera still attached to the rig
    // would move during these frames.
    Step(20);
    ExpectNear(finalCamera.Position(), before);
}

} // namespace

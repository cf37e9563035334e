/*
 * Checks how the camera brain picks a live camera and moves its output between views. Tests place
 * virtual cameras in a scene, run frames with Step and read the brain's live camera, blend state
 * and output. Changes to priority take effect at the next Step, so most checks follow one. Blend
 * tests count frames at 60 per second, which puts the middle of a one-second blend at 30 frames.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

class CameraTest : public TestSupport::WorldFixture {
protected:
    // Priority and field of view are plain fields set after the component is added; the brain
    // reads them when the next frame runs. The scene owns the object, so the returned reference is
    // good only until that object is destroyed.
    VirtualCamera& AddCamera(const char* name, int priority, const Vec3& position, float yawDegrees = 0.0f,
                             float fov = 60.0f) {
        GameObject& object = Scene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
        VirtualCamera& camera = object.AddComponent<VirtualCamera>();
        camera.priority = priority;
        camera.fieldOfView = fov;
        return camera;
    }
    CameraBrain& Brain() { return World().Cameras(); }
};

TEST_F(CameraTest, HighestPriorityIsLive) {
    AddCamera("Low", 5, {0, 0, 0});
    VirtualCamera& high = AddCamera("High", 20, {1, 2, 3}, 0.0f, 45.0f);
    // The winner is added neither first nor last, so order of creation cannot explain the result.
    AddCamera("Middle", 10, {0, 0, 0});
    Step();
    EXPECT_EQ(Brain().LiveCamera(), &high);
    EXPECT_FALSE(Brain().IsBlending()); // the first camera is a cut
    EXPECT_EQ(Brain().Output().position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(Brain().Output().fieldOfView, 45.0f);
}

TEST_F(CameraTest, TiesGoToTheLatestActivatedOrReprioritised) {
    VirtualCamera& first = AddCamera("First", 10, {0, 0, 0});
    VirtualCamera& second = AddCamera("Second", 10, {0, 0, 0});
    Step();
    EXPECT_EQ(Brain().LiveCamera(), &second);

    first.priority = 11;
    EXPECT_EQ(Brain().LiveCamera(), &second); // seen at the next Update
    Step();
    EXPECT_EQ(Brain().LiveCamera(), &first);

    second.priority = 11; // re-prioritised later: wins the tie
    Step();
    EXPECT_EQ(Brain().LiveCamera(), &second);

    // Switching off and on with no frame between still counts as a new activation, which moves
    // this camera ahead of the other at the same priority of 11.
    first.GetGameObject().SetActive(false);
    first.GetGameObject().SetActive(true); // re-activated later: wins the tie
    Step();
    EXPECT_EQ(Brain().LiveCamera(), &first);
}

TEST_F(CameraTest, ZeroBlendTimeCuts) {
    Brain().SetDefaultBlendTime(0.0f);
    AddCamera("A", 10, {0, 0, 0});
    // A has to go live first. The first camera is a cut whatever the blend time, so only the later
    // change to B tests the zero setting.
    Step();
    VirtualCamera& b = AddCamera("B", 20, {10, 0, 0}, 90.0f, 30.0f);
    Step();
    EXPECT_EQ(Brain().LiveCamera(), &b);
    EXPECT_FALSE(Brain().IsBlending());
    EXPECT_EQ(Brain().Output().position, Vec3(10, 0, 0));
    EXPECT_FLOAT_EQ(Brain().Output().fieldOfView, 30.0f);
}

TEST_F(CameraTest, BlendIsHalfwayAfterHalfTheBlendTime) {
    Brain().SetDefaultBlendTime(1.0f);
    EXPECT_FLOAT_EQ(Brain().DefaultBlendTime(), 1.0f);
    AddCamera("A", 10, {0, 0, 0}, 0.0f, 40.0f);
    Step();
    VirtualCamera& b = AddCamera("B", 20, {10, 4, 0}, 90.0f, 80.0f);
    Step(); // the change: the output is still A's view
    EXPECT_TRUE(Brain().IsBlending());
    EXPECT_NEAR(Brain().Output().position.x, 0.0f, 1e-4f);

    Step(30); // 0.5 s: the ease in-out curve is at its midpoint
    // At the midpoint each value is the mean of the two views: x from 0 to 10 gives 5, y from 0 to
    // 4 gives 2, field of view from 40 to 80 gives 60, and yaw from 0 to 90 gives 45.
    const CameraState half = Brain().Output();
    EXPECT_TRUE(Brain().IsBlending());
    EXPECT_NEAR(half.position.x, 5.0f, 1e-3f);
    EXPECT_NEAR(half.position.y, 2.0f, 1e-3f);
    EXPECT_NEAR(half.fieldOfView, 60.0f, 1e-3f);
    EXPECT_NEAR(ToEuler(half.rotation).y, 45.0f, 0.05f);

    // 61 frames in all, one more than the blend needs, so rounding in the time sum cannot leave it
    // unfinished. The output then equals B's view exactly.
    Step(31);
    EXPECT_FALSE(Brain().IsBlending());
    EXPECT_EQ(Brain().Output().position, b.GetTransform().Position());
    EXPECT_FLOAT_EQ(Brain().Output().fieldOfView, 80.0f);
}

TEST_F(CameraTest, BlendFollowsAPreviousCameraThatKeepsMoving) {
    Brain().SetDefaultBlendTime(1.0f);
    VirtualCamera& a = AddCamera("A", 10, {0, 0, 0});
    Step();
    AddCamera("B", 20, {10, 0, 0});
    Step();
    // A moves after the blend has begun. Had the brain frozen A's view at the change, halfway
    // would be 5, between 0 and 10, instead of 0.
    a.GetTransform().SetPosition({-10, 0, 0});
    Step(30);
    EXPECT_NEAR(Brain().Output().position.x, 0.0f, 1e-3f); // halfway between -10 and 10
}

TEST_F(CameraTest, DeactivatedOrDestroyedCameraIsDropped) {
    Brain().SetDefaultBlendTime(0.0f);
    VirtualCamera& low = AddCamera("Low", 10, {1, 0, 0});
    VirtualCamera& high = AddCamera("High", 20, {2, 0, 0});
    Step();
    ASSERT_EQ(Brain().LiveCamera(), &high);
    high.GetGameObject().SetActive(false);
    // No Step lies between the deactivation and this check: the live pointer is cleared at once,
    // while the output keeps the last view until a new camera is chosen.
    EXPECT_EQ(Brain().LiveCamera(), nullptr); // never left pointing at an inactive camera
    EXPECT_EQ(Brain().Output().position, Vec3(2, 0, 0));
    Step();
    EXPECT_EQ(Brain().LiveCamera(), &low);
    // Only active cameras are counted, so "High" has left the count although its object still
    // exists.
    EXPECT_EQ(Brain().CameraCount(), 1u);

    low.SetEnabled(false);
    Step();
    EXPECT_EQ(Brain().LiveCamera(), nullptr);
    EXPECT_EQ(Brain().Output().position, Vec3(1, 0, 0)); // keeps the last view

    low.SetEnabled(true);
    Brain().SetDefaultBlendTime(1.0f);
    Step();
    Scene().Destroy(low.GetGameObject());
    Step(); // destroyed mid-blend: nothing is left dangling
    EXPECT_EQ(Brain().LiveCamera(), nullptr);
    EXPECT_EQ(Brain().CameraCount(), 0u);
}

} // namespace

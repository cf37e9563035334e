// Finger steering: finger 0's horizontal movement per frame, in the UI canvas's reference pixels,
// becomes the character's steering value.
#include "support/GameFixture.h"

#include "core/level/InGameReadyToPlayManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/touch/InGameTouchManager.h"
#include "gameplay/touch/TouchSettings.h"
#include "liveops/remote/RemoteConfigManager.h"

#include <memory>
#include <vector>

using namespace Zalt::InGame;
using Engine::Touch;
using Engine::TouchPhase;

namespace {

// Hands the world exactly the touches a test lists for the next frame.
class ListedTouches : public Engine::InputBackend {
public:
    // A list is handed out once and then cleared, so a frame for which the test lists nothing has
    // no fingers down. Plain Step calls rely on this.
    void Poll(const Engine::Clock&, std::vector<Touch>& touches) override {
        touches = next;
        next.clear();
    }
    Engine::Vec2 ScreenSize() const override { return screen; }
    float Dpi() const override { return 440.0f; }
    std::vector<Touch> next;
    Engine::Vec2 screen{1080.0f, 1920.0f}; // the canvas's own size: a pixel is a reference pixel
};

// Tests give absolute positions and leave the last pair at zero; the expected steering values are
// differences between the x positions of successive frames.
Touch Finger(int id, TouchPhase phase, float x, float y = 300.0f) { return Touch{id, phase, {x, y}, {0.0f, 0.0f}}; }

// Each test begins in a playing level with the character not yet started; those that need it to
// run call StartCharacter themselves.
class SteeringTest : public TestSupport::GameFixture {
protected:
    void SetUp() override {
        Boot();
        auto backend = std::make_unique<ListedTouches>();
        // The raw pointer is taken before the move hands ownership to the input. It is borrowed
        // and stays valid only while that backend is installed.
        mTouches = backend.get();
        World().GetInput().SetBackend(std::move(backend));
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use Character() without checking it again.
        ASSERT_TRUE(StepUntilPlaying());
        ASSERT_NE(Character(), nullptr);
    }
    InGameCharacterManager* Character() { return Game().GetInGameManager<InGameCharacterManager>(); }
    // One frame with these touches; the steering value that frame left behind.
    float Frame(std::vector<Touch> touches) {
        // The list must be in place before the step, which polls it; the steering value is read
        // only after that frame has run.
        mTouches->next = std::move(touches);
        Step();
        return Character()->GetHorizontal();
    }
    // Read from the running configuration, so the expected distances follow a changed speed
    // instead of repeating a number here.
    float HorizontalSpeed() {
        auto* remote = Scene().FindObjectOfType<Zalt::Core::RemoteConfigManager>();
        return remote ? remote->GetGunUpHorizontalVelocity() : 0.0f;
    }
    ListedTouches* mTouches = nullptr;
};

TEST_F(SteeringTest, FingerZeroGivesThePixelsMovedSinceThePreviousFrame) {
    Character()->StartCharacter();
    EXPECT_EQ(Frame({Finger(0, TouchPhase::Began, 500.0f)}), 0.0f);
    EXPECT_EQ(Frame({Finger(0, TouchPhase::Moved, 512.0f)}), 12.0f);
    EXPECT_EQ(Frame({Finger(0, TouchPhase::Stationary, 512.0f)}), 0.0f) << "a resting finger steers 0";
    // From 512 back to 500 gives -12, while the simultaneous 40 pixel change in y adds nothing.
    EXPECT_EQ(Frame({Finger(0, TouchPhase::Moved, 500.0f, 340.0f)}), -12.0f) << "only x counts";
    EXPECT_EQ(Frame({Finger(0, TouchPhase::Moved, 530.0f)}), 30.0f);
    // The finger is 30 pixels further on than in the last frame, yet the lift gives 0, not 30.
    EXPECT_EQ(Frame({Finger(0, TouchPhase::Ended, 560.0f)}), 0.0f) << "lifting steers 0 at once";
    EXPECT_EQ(Frame({}), 0.0f);
}

TEST_F(SteeringTest, ASecondFingerIsIgnoredAlsoAfterTheFirstLifts) {
    Character()->StartCharacter();
    Frame({Finger(0, TouchPhase::Began, 500.0f)});
    EXPECT_EQ(Frame({Finger(0, TouchPhase::Moved, 512.0f), Finger(1, TouchPhase::Began, 100.0f)}), 12.0f);
    EXPECT_EQ(Frame({Finger(0, TouchPhase::Stationary, 512.0f), Finger(1, TouchPhase::Moved, 300.0f)}), 0.0f);
    EXPECT_EQ(Frame({Finger(0, TouchPhase::Ended, 512.0f), Finger(1, TouchPhase::Moved, 400.0f)}), 0.0f);
    // Finger 1 is now alone and jumps 300 pixels, but it does not take over the steering from the
    // lifted finger 0.
    EXPECT_EQ(Frame({Finger(1, TouchPhase::Moved, 700.0f)}), 0.0f);
    EXPECT_EQ(Frame({Finger(1, TouchPhase::Ended, 700.0f)}), 0.0f);
}

TEST_F(SteeringTest, ACancelledTouchKeepsTheLastValue) {
    Character()->StartCharacter();
    Frame({Finger(0, TouchPhase::Began, 500.0f)});
    Frame({Finger(0, TouchPhase::Moved, 508.0f)});
    // The kept value is 508 - 500 = 8. Counting the cancel as a move would give 12, and treating
    // it as a lift would give 0.
    EXPECT_EQ(Frame({Finger(0, TouchPhase::Canceled, 520.0f)}), 8.0f);
}

TEST_F(SteeringTest, BeforeStartSteeringMovesNothing) {
    const Engine::Vec3 before = Character()->GetPosition();
    Frame({Finger(0, TouchPhase::Began, 500.0f)});
    for (int i = 0; i < 5; ++i)
        Frame({Finger(0, TouchPhase::Moved, 520.0f + 20.0f * static_cast<float>(i))});
    // Ten more frames without touches would reveal movement that was merely delayed. The exact
    // comparison below also rules out running forward.
    Step(10);
    EXPECT_FALSE(Character()->IsStart());
    EXPECT_EQ(Character()->GetPosition(), before);
}

TEST_F(SteeringTest, BeforeTheLevelIsReadyDraggingChangesNothing) {
    auto* ready = Game().GetInGameManager<InGameReadyToPlayManager>();
    ASSERT_NE(ready, nullptr);
    // SetUp has already reached the playing state, so the flag is cleared by hand to bring back
    // the not-ready condition.
    ready->IsReady = false;
    Frame({Finger(0, TouchPhase::Began, 500.0f)});
    // The 40 pixels are dropped without moving the reference point: the next move, to 550, yields
    // 550 - 500 = 50 and not 10.
    EXPECT_EQ(Frame({Finger(0, TouchPhase::Moved, 540.0f)}), 0.0f);
    ready->IsReady = true;
    // The began phase was still taken while not ready: the next move counts from it.
    EXPECT_EQ(Frame({Finger(0, TouchPhase::Moved, 550.0f)}), 50.0f);
}

TEST_F(SteeringTest, ADragMovesTheCharacterByPixelsTimesSpeedTimesFrameTimeWithinTheLimits) {
    Character()->StartCharacter();
    Frame({Finger(0, TouchPhase::Began, 500.0f)});
    // The baseline is taken after the began frame, because the started character already runs
    // forward in it; the differences below then cover exactly one frame.
    const Engine::Vec3 start = Character()->GetPosition();
    Frame({Finger(0, TouchPhase::Moved, 501.0f)});
    const float speed = HorizontalSpeed();
    EXPECT_NEAR(Character()->GetPosition().x - start.x, 1.0f * speed * cFrameTime, 1e-4f);
    EXPECT_NEAR(Character()->GetPosition().z - start.z, 9.0f * cFrameTime, 1e-4f); // GunUpVerticalVelocity
    // A jump of 499 pixels is far more than the 2 m to the limit needs, so x must stop exactly
    // there. The 1000 pixels back do the same on the other side.
    Frame({Finger(0, TouchPhase::Moved, 1000.0f)});
    EXPECT_FLOAT_EQ(Character()->GetPosition().x, 2.0f) << "the money-phase limit";
    Frame({Finger(0, TouchPhase::Moved, 0.0f)});
    EXPECT_FLOAT_EQ(Character()->GetPosition().x, -2.0f);
    EXPECT_FLOAT_EQ(Character()->GetPosition().y, start.y) << "the money phase keeps the height";
}

// The drag is measured on the UI canvas: the same thumb movement steers the same on a small and a
// large screen, and crossing the road (4 m between the limits) takes about a third of its width.
TEST_F(SteeringTest, TheSameDragInReferencePixelsMovesTheSameOnEveryScreenSize) {
    Character()->StartCharacter();
    struct Screen {
        Engine::Vec2 size;
        float moved = 0.0f;
    };
    Screen screens[] = {{{540.0f, 960.0f}}, {{1080.0f, 1920.0f}}};
    for (Screen& screen : screens) {
        mTouches->screen = screen.size;
        // On the 540 wide screen this is 0.5: the drag starts at pixel 150 and moves 10 pixels a
        // frame, which is again 20 reference pixels.
        const float pixelsPerReference = screen.size.x / 1080.0f;
        const float from = 300.0f * pixelsPerReference;
        Frame({Finger(0, TouchPhase::Began, from)});
        const float start = Character()->GetPosition().x;
        for (int i = 1; i <= 6; ++i) // 120 reference pixels in six frames
            Frame({Finger(0, TouchPhase::Moved, from + 20.0f * static_cast<float>(i) * pixelsPerReference)});
        // The finger lifts where its last move ended, so exactly 120 reference pixels count
        // towards the distance.
        Frame({Finger(0, TouchPhase::Ended, from + 120.0f * pixelsPerReference)});
        screen.moved = Character()->GetPosition().x - start;
        // Dragging from 900 to 780 undoes the 120 reference pixels, so the second screen starts
        // from the same x and neither drag is cut short by a limit.
        Frame({Finger(0, TouchPhase::Began, 900.0f * pixelsPerReference)}); // back to the middle
        for (int i = 1; i <= 6; ++i)
            Frame({Finger(0, TouchPhase::Moved, (900.0f - 20.0f * static_cast<float>(i)) * pixelsPerReference)});
        Frame({Finger(0, TouchPhase::Ended, 780.0f * pixelsPerReference)});
    }
    EXPECT_NEAR(screens[0].moved, 120.0f * HorizontalSpeed() * cFrameTime, 1e-3f);
    EXPECT_NEAR(screens[0].moved, screens[1].moved, 1e-4f);
    const float crossing = 4.0f / (HorizontalSpeed() * cFrameTime); // reference pixels from limit to limit
    // The bounds are 270 and 432 reference pixels for the 4 m, so a speed change that makes
    // steering too twitchy or too slow fails here.
    EXPECT_GT(crossing, 1080.0f / 4.0f);
    EXPECT_LT(crossing, 1080.0f / 2.5f);
}

} // namespace

namespace {

TEST(TouchSettingsTest, TheShippedAssetReadsAndABadOneKeepsTheDefaults) {
    TouchSettings settings;
    // The default is already 100, so the field is set to 1 first; only a real read from the asset
    // can bring it back to 100.
    settings.SwipeTresholdPixel = 1.0f;
    ASSERT_TRUE(
        TouchSettings::Load(std::filesystem::path(WELDRUN_CONTENT_DIR) / "settings/TouchSettings.json", settings));
    EXPECT_EQ(settings.SelectedTouchSystem, SelectedTouchSystem::Drag);
    EXPECT_EQ(settings.UpdateType, UpdateTypeForTouch::Update);
    EXPECT_FLOAT_EQ(settings.SwipeTresholdPixel, 100.0f);
    EXPECT_FLOAT_EQ(settings.DragLerpRange, 0.1f);
    EXPECT_TRUE(settings.DebugRayLine);

    TestSupport::TempFolder folder;
    // This is well-formed JSON with a string where a number belongs, so the wrong type is tested
    // and not a parse error.
    TestSupport::WriteTextFile(folder.Path() / "TouchSettings.json", R"({"SwipeTresholdPixel": "far"})");
    TouchSettings fallback;
    Engine::Log::Capture capture;
    // The load must report failure, leave the default of 100 in place and log an error that names
    // the offending key.
    EXPECT_FALSE(TouchSettings::Load(folder.Path() / "TouchSettings.json", fallback));
    EXPECT_FLOAT_EQ(fallback.SwipeTresholdPixel, 100.0f);
    EXPECT_TRUE(capture.Contains("SwipeTresholdPixel", Engine::Log::Level::Error));
}

} // namespace

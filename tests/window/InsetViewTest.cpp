#ifdef WELDRUN_HAS_WINDOW
// An inset view draws what its own camera sees into its canvas rectangle, over the main view.
#include "WindowTestSupport.h"

#include "engine/World.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Environment.h"
#include "engine/render/InsetView.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <stb_image.h>

#include <memory>

namespace {

struct Pixel {
    int r, g, b;
};

// A main camera looking at empty sky, and a red box far off to the side that only the inset's
// camera sees. Renders a few frames and reads the pixel at (x, y) of the picture (y down).
class InsetViewShot : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_XVFB(); }

    void Render(bool insetShown) {
        Engine::World world(Engine::WorldDesc{mData.Path(), {}});
        Engine::Scene& scene = world.GetScene();
        scene.CreateObject("Environment").AddComponent<Engine::Environment>();
        scene.CreateObject("Main Camera").AddComponent<Engine::VirtualCamera>();
        Engine::GameObject& box = scene.CreateObject("Gauge");
        box.GetTransform().SetPosition({100.0f, 0.0f, 5.0f});
        box.GetTransform().SetLocalScale(Engine::Vec3(4.0f));
        auto& mesh = box.AddComponent<Engine::MeshRenderer>();
        mesh.color = {1.0f, 0.0f, 0.0f, 1.0f};
        mesh.emissive = {1.0f, 0.0f, 0.0f};
        Engine::GameObject& eye = scene.CreateObject("Inset Camera");
        eye.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
        auto& inset = eye.AddComponent<Engine::InsetView>();
        inset.anchorMin = {0.55f, 0.55f};
        inset.anchorMax = {0.95f, 0.95f};
        eye.SetActive(insetShown);

        WeldRun::RunOptions options;
        options.frames = 3;
        options.screenshot = mData.Path() / "inset.png";
        ASSERT_EQ(WeldRun::RunWindowed(options, world, {}), 0);
        int width = 0, height = 0, channels = 0;
        mPixels.reset(stbi_load(options.screenshot.c_str(), &width, &height, &channels, 3));
        ASSERT_NE(mPixels, nullptr);
        ASSERT_EQ(width, 540);
        ASSERT_EQ(height, 960);
    }
    Pixel At(int x, int y) const {
        const unsigned char* p = mPixels.get() + (static_cast<size_t>(y) * 540 + x) * 3;
        return {p[0], p[1], p[2]};
    }

    TestSupport::TempFolder mData;
    std::unique_ptr<unsigned char, void (*)(void*)> mPixels{nullptr, stbi_image_free};
};

// The 540 x 960 window shows the whole canvas: the inset spans x 297..513, y 48..432 (from the top).
TEST_F(InsetViewShot, DrawsItsCameraIntoItsRectangleOnly) {
    Render(true);
    const Pixel inside = At(405, 240);
    EXPECT_GT(inside.r, 200);
    EXPECT_LT(inside.g, 60);
    // The middle of the window, just left of and below the rectangle: what the inset's camera has
    // in the middle of its view (the box) must not spill there.
    const Pixel outside = At(270, 480);
    EXPECT_GT(outside.b, outside.r) << "the main camera sees only sky there";
}

TEST_F(InsetViewShot, AnInactiveInsetDrawsNothing) {
    Render(false);
    const Pixel inside = At(405, 240);
    EXPECT_GT(inside.b, inside.r) << "sky where the inset would be";
}

} // namespace
#endif

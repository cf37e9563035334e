#ifdef WELDRUN_HAS_WINDOW
#include "WindowTestSupport.h"

#include "app/DemoScene.h"
#include "engine/World.h"
#include "engine/core/Profiler.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Environment.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

#include "engine/ui/WorldText.h"

#include <SDL.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace {

using namespace WeldRun;

struct Rgb {
    int r, g, b;
    int Luma() const { return (r * 3 + g * 6 + b) / 10; }
};

struct DemoPicture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    // x from the left, y from the top, like the file.
    Rgb At(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

DemoPicture LoadDemoPicture(const std::filesystem::path& file) {
    DemoPicture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3));
    return picture;
}

int Difference(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The demo scene, rendered for a few frames and written by --screenshot.
class DemoScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* display = std::getenv("DISPLAY");
        if (std::getenv("WELDRUN_TEST_NO_XVFB") || !display || !*display) return; // SetUp skips
        sData = new TestSupport::TempFolder();
        Engine::World world(Engine::WorldDesc{sData->Path(), {}});
        BuildDemoScene(world);
        RunOptions options;
        options.frames = 5;
        options.screenshot = sData->Path() / "demo.png";
        sResult = RunWindowed(options, world, {});
        sDrawCalls = world.GetProfiler().Counter(Engine::Profiler::cDrawCalls);
        // Where the title lies on the picture (pixels, y down), as the UI system places it.
        if (Engine::GameObject* title = world.GetScene().Find("Demo Title")) {
            const auto mapping = Engine::CanvasMapping::ForScreen({540.0f, 960.0f});
            const Engine::Rect rect = mapping.CanvasToScreen(title->GetComponent<Engine::UIRect>()->CanvasRect());
            sTitle = {rect.min.x, 960.0f - rect.max.y, rect.max.x, 960.0f - rect.min.y};
            sTitleText = title->GetComponent<Engine::Text>()->text;
        }
        sPicture = new DemoPicture(LoadDemoPicture(options.screenshot));
        // To look at it: WELDRUN_TEST_KEEP_SCREENSHOT=/tmp/demo.png
        if (const char* keep = std::getenv("WELDRUN_TEST_KEEP_SCREENSHOT"); keep && sResult == 0) {
            std::error_code ignored;
            std::filesystem::copy_file(options.screenshot, keep, std::filesystem::copy_options::overwrite_existing,
                                       ignored);
        }
    }
    static void TearDownTestSuite() {
        delete sPicture;
        delete sData;
        sPicture = nullptr;
        sData = nullptr;
    }
    void SetUp() override {
        SKIP_WITHOUT_XVFB();
        ASSERT_EQ(sResult, 0);
        ASSERT_NE(sPicture->pixels, nullptr) << "no PNG written";
    }
    const DemoPicture& Shot() const { return *sPicture; }

    static Rgb Sky() {
        const Engine::Vec3 sky = Engine::LinearToSrgb(Engine::EnvironmentSettings{}.skyColor) * 255.0f;
        return {static_cast<int>(std::lround(sky.r)), static_cast<int>(std::lround(sky.g)),
                static_cast<int>(std::lround(sky.b))};
    }

private:
    static inline TestSupport::TempFolder* sData = nullptr;
    static inline DemoPicture* sPicture = nullptr;
    static inline int sResult = -1;

protected:
    static inline Engine::Vec4 sTitle{0.0f}; // left, top, right, bottom
    static inline std::string sTitleText;
    static inline double sDrawCalls = 0.0; // the profiler's count after the last frame
};

TEST_F(DemoScreenshot, HasTheWindowSizeAndTheSkyInTheTopCorner) {
    EXPECT_EQ(Shot().width, 540);
    EXPECT_EQ(Shot().height, 960);
    EXPECT_LE(Difference(Shot().At(3, 3), Sky()), 2);
    EXPECT_LE(Difference(Shot().At(Shot().width - 4, 3), Sky()), 2);
}

// Around the middle of the picture there is a shape, shaded (many tones, not one flat colour).
TEST_F(DemoScreenshot, ShowsALitShapeInTheMiddle) {
    const int cx = Shot().width / 2, cy = Shot().height / 2;
    int shapePixels = 0;
    std::set<int> tones;
    for (int y = cy - 60; y <= cy + 60; y += 2)
        for (int x = cx - 60; x <= cx + 60; x += 2) {
            const Rgb pixel = Shot().At(x, y);
            if (Difference(pixel, Sky()) < 24) continue;
            ++shapePixels;
            tones.insert(pixel.Luma());
        }
    EXPECT_GT(shapePixels, 500);
    EXPECT_GT(tones.size(), 20u) << "the shape looks flat: no light";
}

// The box stands at -x and the cylinder at +x: the picture is not mirrored. (Rows of the
// scene below the UI panel.)
TEST_F(DemoScreenshot, WorldPlusXIsOnTheRight) {
    int orangeLeft = 0, orangeRight = 0, greenLeft = 0, greenRight = 0;
    for (int y = Shot().height * 36 / 100; y < Shot().height * 3 / 4; y += 2)
        for (int x = 0; x < Shot().width; x += 2) {
            const Rgb p = Shot().At(x, y);
            const bool left = x < Shot().width / 2;
            if (p.r > p.g + 60 && p.r > p.b + 80) (left ? orangeLeft : orangeRight)++;
            if (p.g > p.r + 50 && p.g > p.b + 50) (left ? greenLeft : greenRight)++;
        }
    EXPECT_GT(orangeLeft, 100);
    EXPECT_GT(greenRight, 100);
    EXPECT_LT(orangeRight, orangeLeft / 10);
    EXPECT_LT(greenLeft, greenRight / 10);
}

// The title is drawn: white glyph pixels inside its rect, on the dark panel.
TEST_F(DemoScreenshot, DrawsTheTitleText) {
    EXPECT_EQ(sTitleText, cDemoTitle);
    ASSERT_GT(sTitle.z - sTitle.x, 100.0f);
    int white = 0, total = 0;
    for (int y = static_cast<int>(sTitle.y); y < static_cast<int>(sTitle.w); ++y)
        for (int x = static_cast<int>(sTitle.x); x < static_cast<int>(sTitle.z); ++x) {
            const Rgb p = Shot().At(x, y);
            ++total;
            if (p.r > 230 && p.g > 230 && p.b > 230) ++white;
        }
    EXPECT_GT(white, 1000);
    EXPECT_LT(white, total / 2) << "a white block, not text";
}

// Each of the demo's four shapes and its road is one draw call, and the UI adds its own.
TEST_F(DemoScreenshot, CountsItsDrawCallsForTheProfiler) {
    EXPECT_GT(sDrawCalls, 5.0);
    EXPECT_LT(sDrawCalls, 200.0);
}

// A click of the mouse on the demo's button reaches it through the window's input and the UI,
// also a quick one whose press and release arrive in the same frame.
TEST(DemoWindow, ClickOnTheButtonCountsInTheLabel) {
    SKIP_WITHOUT_XVFB();
    TestSupport::TempFolder data;
    Engine::World world(Engine::WorldDesc{data.Path(), {}});
    BuildDemoScene(world);
    Engine::GameObject* button = world.GetScene().Find("Demo Button");
    ASSERT_NE(button, nullptr);
    const auto mapping = Engine::CanvasMapping::ForScreen({540.0f, 960.0f});
    const Engine::Vec2 center = mapping.CanvasToScreen(button->GetComponent<Engine::UIRect>()->CanvasRect().Center());
    auto push = [&](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(center.x);
        event.button.y = static_cast<int>(960.0f - center.y);
        SDL_PushEvent(&event);
    };
    RunOptions options;
    options.frames = 9;
    int frame = 0;
    ASSERT_EQ(RunWindowed(options, world,
                          [&](Engine::World&) {
                              if (++frame == 2) push(SDL_MOUSEBUTTONDOWN);
                              if (frame == 3) push(SDL_MOUSEBUTTONUP);
                              if (frame == 5) {
                                  push(SDL_MOUSEBUTTONDOWN);
                                  push(SDL_MOUSEBUTTONUP);
                              }
                          }),
              0);
    EXPECT_EQ(world.GetScene().Find("Demo Label")->GetComponent<Engine::WorldText>()->text, "taps: 2");
}

// A backdrop (a plain image over the whole canvas) dims the whole window, also beside the
// canvas's column on a landscape monitor: an offer or the win panel over a 1920x1080 window
// leaves no bright bands at the sides.
TEST(Backdrop, AFullCanvasBackdropCoversTheWholeLandscapeWindow) {
    SKIP_WITHOUT_XVFB();
    TestSupport::TempFolder data;
    Engine::World world(Engine::WorldDesc{data.Path(), {}});
    Engine::GameObject& canvas = world.GetScene().CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& backdrop = world.GetScene().CreateObject("Backdrop", &canvas.GetTransform());
    backdrop.AddComponent<Engine::UIRect>().Stretch();
    backdrop.AddComponent<Engine::Image>().color = Engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    RunOptions options;
    options.frames = 3;
    options.windowWidth = 1920;
    options.windowHeight = 1080;
    options.screenshot = data.Path() / "backdrop.png";
    ASSERT_EQ(RunWindowed(options, world, {}), 0);
    const DemoPicture shot = LoadDemoPicture(options.screenshot);
    ASSERT_NE(shot.pixels, nullptr);
    ASSERT_EQ(shot.width, 1920);
    for (const int x : {10, 960, 1910})
        EXPECT_LT(Difference(shot.At(x, 540), Rgb{0, 0, 0}), 8) << "x " << x;
}

} // namespace
#endif

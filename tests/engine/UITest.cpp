/*
 * Builds small canvases out of real scene objects and compares the rects, draw lists, hit results
 * and clicks that the UI system derives from them with worked numbers. A fixture makes the
 * widgets, and each button it makes writes its name into a shared click list, which the tap tests
 * read back. Screen size comes from the input backend, so a test changes screens by installing a
 * new backend. Queries such as the hit test are made directly after a change, while scripted
 * touches and destroyed objects need a step of the world before their effect is checked.
 */
#include "support/WorldFixture.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

#include <cmath>
#include "engine/ui/UISystem.h"

#include <vector>

using namespace Engine;

namespace {

// Compares corner by corner with a tolerance of a thousandth of a unit, because the rects come out
// of float scaling. A failure is reported at these lines, so callers that loop over a table add a
// trace naming the case.
void ExpectRect(const Rect& actual, Vec2 min, Vec2 max) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

class UITest : public TestSupport::WorldFixture {
protected:
    UISystem& UI() { return World().UI(); }

    // The canvas is a root object without a parent. Canvases of equal sort order are told apart by
    // other means, so tests that depend on stacking pass an order explicitly.
    GameObject& MakeCanvas(const char* name, int sortOrder = 0) {
        GameObject& object = Scene().CreateObject(name);
        object.AddComponent<Canvas>().sortOrder = sortOrder;
        return object;
    }
    // A box placed by its bottom-left corner in the parent rect.
    GameObject& MakeBox(const char* name, GameObject& parent, Vec2 corner, Vec2 size) {
        GameObject& object = Scene().CreateObject(name, &parent.GetTransform());
        UIRect& rect = object.AddComponent<UIRect>();
        // With both anchors and the pivot on the parent's bottom-left corner the anchors span
        // nothing, so position is the box's corner and size its full extent. A later local scale
        // then grows the box up and to the right.
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.0f);
        rect.position = corner;
        rect.size = size;
        return object;
    }
    // The listener keeps the name as a bare pointer and reads it at click time, so the name must
    // outlive the button; string literals do. It also holds the fixture, whose click list it
    // appends to.
    Button& MakeButton(const char* name, GameObject& parent, Vec2 corner, Vec2 size = {200, 100}) {
        Button& button = MakeBox(name, parent, corner, size).AddComponent<Button>();
        button.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    // An opaque panel (fade group + image) over a region.
    GameObject& MakePanel(const char* name, GameObject& parent, Vec2 corner, Vec2 size) {
        GameObject& panel = MakeBox(name, parent, corner, size);
        panel.AddComponent<FadeGroup>();
        panel.AddComponent<Image>();
        return panel;
    }

    // Names of the clicked buttons in click order. A double click shows up as a repeated name,
    // which a flag or a set would hide.
    std::vector<std::string> clicks;
};

// The scale is the smaller of width / 1080 and height / 1920. On 1920x1080 that is 1080 / 1920 =
// 0.5625, the canvas is 607.5 pixels wide, and each side bar is (1920 - 607.5) / 2 = 656.25. When
// width decides, the spare height goes to the canvas: 2532 / (1170 / 1080) = 2337.23 units.
TEST_F(UITest, CanvasFitsTheScreenByHeightWithSideBarsAndGrowsTallerOnTallScreens) {
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 offset;
        // A screen position in pixels and, in the next field, the canvas position it must map to.
        Vec2 pixel;
        Vec2 canvas;
        // Stays at 1920 unless the screen is taller than 9:16, so only the two tall rows give it.
        float canvasHeight = 1920.0f;
    };
    const Case cases[] = {
        {{1080, 1920}, 1.0f, {0, 0}, {540, 960}, {540, 960}},
        {{540, 960}, 0.5f, {0, 0}, {270, 480}, {540, 960}},
        {{540, 960}, 0.5f, {0, 0}, {10, 20}, {20, 40}},
        {{1920, 1080}, 0.5625f, {656.25f, 0}, {960, 540}, {540, 960}},  // pillarboxed
        {{1920, 1080}, 0.5625f, {656.25f, 0}, {656.25f, 0}, {0, 0}},
        {{1280, 720}, 0.375f, {437.5f, 0}, {640, 720}, {540, 1920}},    // landscape: the column fills the height
        {{1080, 2400}, 1.0f, {0, 0}, {0, 2400}, {0, 2400}, 2400.0f},     // taller than 9:16: no bars
        {{1170, 2532}, 1170.0f / 1080.0f, {0, 0}, {1170, 2532}, {1080, 2337.2307f}, 2337.2307f},
        {{0, 0}, 1.0f, {0, 0}, {5, 5}, {5, 5}},                         // minimised: 1:1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        auto backend = std::make_unique<DefaultInputBackend>();
        backend->SetScreenSize(c.screen);
        // No step follows, so the new screen size has to show in the mapping at the very next
        // query.
        World().GetInput().SetBackend(std::move(backend));
        EXPECT_FLOAT_EQ(UI().CanvasScale(), c.scale);
        EXPECT_EQ(UI().Mapping().offset, c.offset);
        EXPECT_FLOAT_EQ(UI().CanvasSize().x, 1080.0f);
        EXPECT_NEAR(UI().CanvasSize().y, c.canvasHeight, 1e-2f);
        const Vec2 canvas = UI().ScreenToCanvas(c.pixel);
        EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3f);
        EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3f);
        // The way back must land on the starting pixel, which catches an offset or scale applied
        // in only one direction or in the wrong order.
        const Vec2 back = UI().CanvasToScreen(canvas);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
    }
}

// A band kept along the bottom edge (the banner's) and an inset along the top (a notch) take
// screen from the canvas, which fits between them; a canvas that covers the screen reaches into
// both, and a tap in the band reaches only it.
TEST_F(UITest, CanvasKeepsClearOfTheBottomBandAndTheTopInset) {
    struct Case {
        Vec2 screen;
        float band, top;
        float scale;
        Vec2 offset;
        float canvasHeight;
    };
    // In the first row 960 - 50 leaves 910 pixels, so height now decides: the scale is 0.474 and
    // the canvas 511.875 pixels wide, with bars of 14.06. In the second, 2532 - 291 = 2241 pixels
    // still allow more than the width does. In the third the band is cut to 1920 / 4 = 480, which
    // leaves 1440 and a scale of 0.75.
    const Case cases[] = {
        {{540, 960}, 50, 0, 910.0f / 1920.0f, {(540 - 1080 * 910.0f / 1920.0f) / 2, 50}, 1920.0f}, // now pillarboxed
        {{1170, 2532}, 150, 141, 1170.0f / 1080.0f, {0, 150}, (2532 - 291) * 1080.0f / 1170.0f},   // still by width
        {{1080, 1920}, 5000, 0, 1440.0f / 1920.0f, {(1080 - 1080 * 0.75f) / 2, 480}, 1920.0f},       // a quarter at most
        {{1080, 1920}, std::nanf(""), -3, 1.0f, {0, 0}, 1920.0f},                                     // nonsense: none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " band " << c.band << " top " << c.top);
        // The mapping is computed from plain numbers here, without touching the UI system; the
        // second half of the test sets the band on the live UI.
        const CanvasMapping mapping = CanvasMapping::ForScreen(c.screen, c.band, c.top);
        EXPECT_NEAR(mapping.scale, c.scale, 1e-5f);
        EXPECT_NEAR(mapping.offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(mapping.offset.y, c.offset.y, 1e-3f);
        EXPECT_NEAR(mapping.size.y, c.canvasHeight, 1e-2f);
        // This rect is in canvas units, whose origin lies above the band, so its lower edge is
        // negative: about -50 / 0.474 = -105.5 in the first row. Mapped back, its edges must be
        // those of the screen.
        const Rect whole = mapping.WholeScreenRect();
        EXPECT_NEAR(mapping.CanvasToScreen(whole.min).y, 0.0f, 1e-3f);
        EXPECT_NEAR(mapping.CanvasToScreen(whole.max).y, c.screen.y, 1e-2f);
    }

    auto backend = std::make_unique<DefaultInputBackend>();
    backend->SetScreenSize({540, 960});
    World().GetInput().SetBackend(std::move(backend));
    UI().SetBottomBand(50.0f);
    GameObject& panels = MakeCanvas("Panels");
    Button& low = MakeButton("Low", panels, {0, 0}, {200, 100}); // the canvas's bottom-left corner
    GameObject& banner = MakeCanvas("Banner", 5);
    // Lets the strip below anchor to the screen's edges. Without it the strip would start at the
    // canvas's own corner, 50 pixels up and 14 pixels in.
    banner.GetComponent<Canvas>()->coversScreen = true;
    Button& strip = MakeButton("Strip", banner, {0, 0}, {0, 0});
    UIRect& stripRect = *strip.GetGameObject().GetComponent<UIRect>();
    // The anchors span the full width, so a size of zero in x means exactly that width. The height
    // is given in canvas units, 50 / 0.474 = 105.5, to come out as 50 pixels.
    stripRect.anchorMin = {0, 0};
    stripRect.anchorMax = {1, 0};
    stripRect.pivot = {0.5f, 0};
    stripRect.size = {0, 50.0f / UI().CanvasScale()};
    EXPECT_NEAR(UI().CanvasToScreen(low.GetGameObject().GetComponent<UIRect>()->CanvasRect().min).y, 50.0f, 1e-3f);
    const Rect stripPixels = UI().Mapping().CanvasToScreen(stripRect.CanvasRect());
    EXPECT_NEAR(stripPixels.min.x, 0.0f, 1e-3f);
    EXPECT_NEAR(stripPixels.max.x, 540.0f, 1e-3f);
    EXPECT_NEAR(stripPixels.min.y, 0.0f, 1e-3f);
    EXPECT_NEAR(stripPixels.max.y, 50.0f, 1e-3f);
    // The two points lie on either side of the band's edge at 50 pixels. Low covers roughly x 14
    // to 109 and y 50 to 97, so (100, 60) is inside it, and the banner's higher sort order takes
    // nothing above its own strip.
    EXPECT_EQ(UI().HitTest(UI().ScreenToCanvas({100, 25})), &strip);
    EXPECT_EQ(UI().HitTest(UI().ScreenToCanvas({100, 60})), &low);
    // The plain fit of the screen, 540 / 1080, whereas the canvas scale has dropped to 0.474
    // because of the band.
    EXPECT_FLOAT_EQ(UI().ScreenScale(), 0.5f); // a thumb's drag is measured as without the band
    EXPECT_EQ(UI().ViewArea().min, Vec2(0.0f, 50.0f)) << "the 3D view lies above the band";
    EXPECT_EQ(UI().ViewArea().max, Vec2(540.0f, 960.0f));
}

// On a phone taller than 9:16 a bar anchored to the top or the bottom sits on that edge of the
// screen, and a tap there reaches it.
TEST_F(UITest, RectsAnchoredToTheEdgesFollowTheEdgesOfATallScreen) {
    GameObject& canvas = MakeCanvas("Canvas");
    // The pivot takes the same height as the anchors, so the bar grows inwards from its edge: at 1
    // it hangs below the top, at 0 it stands on the bottom.
    auto edgeBar = [&](const char* name, float edge) -> UIRect& { // a full-width bar 100 units tall on an edge
        UIRect& rect = Scene().CreateObject(name, &canvas.GetTransform()).AddComponent<UIRect>();
        rect.anchorMin = {0.0f, edge};
        rect.anchorMax = {1.0f, edge};
        rect.pivot = {0.5f, edge};
        rect.size = {0.0f, 100.0f};
        return rect;
    };
    UIRect& topRect = edgeBar("Top", 1.0f);
    GameObject& top = topRect.GetGameObject();
    Button& topButton = top.AddComponent<Button>();
    UIRect& bottomRect = edgeBar("Bottom", 0.0f);

    // The screen changes after the bars were made, so their rects must be worked out from the
    // current canvas height of 2400 and not from the height at creation.
    auto backend = std::make_unique<DefaultInputBackend>();
    backend->SetScreenSize({1080, 2400});
    World().GetInput().SetBackend(std::move(backend));
    ExpectRect(topRect.CanvasRect(), {0, 2300}, {1080, 2400});
    ExpectRect(bottomRect.CanvasRect(), {0, 0}, {1080, 100});
    const Rect topPixels = UI().Mapping().CanvasToScreen(topRect.CanvasRect());
    EXPECT_NEAR(topPixels.max.y, 2400.0f, 1e-3f); // on the screen's top edge
    EXPECT_EQ(UI().HitTest({540, 2350}), &topButton);
    EXPECT_TRUE(UI().WhyNotTappable(top).empty());
}

// The size adds to the span between the anchors, and the position moves the pivot from its place
// in that span. For the horizontal stretch the width is 1080 - 40 = 1040 and the pivot is at (540,
// 960 + 10), giving x from 20 to 1060 and y from 930 to 1010.
TEST_F(UITest, RectsFromAnchorsPivotAndSize) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Vec2 min, max;
    };
    const Case cases[] = {
        {"centred default", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {490, 910}, {590, 1010}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {10, 20}, {210, 70}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100}, {960, 1800}, {1060, 1900}},
        {"pivot at the right edge", {0.5f, 0}, {0.5f, 0}, {1, 0}, {0, 0}, {300, 60}, {240, 0}, {540, 60}},
        {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10}, {1070, 1910}},
        {"horizontal stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 10}, {-40, 80}, {20, 930}, {1060, 1010}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIRect& rect = Scene().CreateObject(c.name, &canvas.GetTransform()).AddComponent<UIRect>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.position = c.position;
        rect.size = c.size;
        ExpectRect(rect.CanvasRect(), c.min, c.max);
    }
}

// Each step changes one transform and checks the same few rects again, so the expected numbers
// build on one another and the order of the changes matters.
TEST_F(UITest, RectsFollowTheParentChainAndScaleAboutThePivot) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeBox("Panel", canvas, {100, 100}, {400, 200});
    GameObject& holder = Scene().CreateObject("Holder", &panel.GetTransform()); // no UIRect: transparent
    UIRect& child = Scene().CreateObject("Child", &holder.GetTransform()).AddComponent<UIRect>();
    child.size = {100, 50};
    UIRect& fill = Scene().CreateObject("Fill", &panel.GetTransform()).AddComponent<UIRect>();
    fill.Stretch(10.0f);
    fill.GetGameObject().AddComponent<Image>();

    // The child keeps the default centred anchors, so it sits about the panel's centre, (300,
    // 200), although its direct parent has no rect.
    ExpectRect(child.CanvasRect(), {250, 175}, {350, 225});
    ExpectRect(fill.CanvasRect(), {110, 110}, {490, 290});

    // The panel grows about its bottom-left pivot; everything under it grows with it.
    panel.GetTransform().SetLocalScale({2, 2, 1});
    // The child's centre was (200, 100) from the panel's pivot and is now twice that, at (500,
    // 300), with a doubled size of 200 by 100.
    ExpectRect(panel.GetComponent<UIRect>()->CanvasRect(), {100, 100}, {900, 500});
    ExpectRect(child.CanvasRect(), {400, 250}, {600, 350});
    // The child's own scale works about its own (centre) pivot, inside the parent's.
    child.GetTransform().SetLocalScale({0.5f, -1, 1}); // a mirrored scale still gives min < max
    ExpectRect(child.CanvasRect(), {450, 250}, {550, 350});
    // The local position moves the pivot (position tweens move widgets).
    child.GetTransform().SetLocalPosition({10, 0, 0});
    // The move of 10 is in the panel's space, which is scaled by 2, so the child shifts by 20
    // canvas units.
    ExpectRect(child.CanvasRect(), {470, 250}, {570, 350});

    // The traversal computes the same rects top-down.
    const std::vector<UIDrawItem>& items = UI().CollectDrawables();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].object, &fill.GetGameObject());
    // Depth counts the levels below the canvas: panel 1, fill 2. The child has nothing to draw and
    // so is not in the list.
    EXPECT_EQ(items[0].depth, 2);
    ExpectRect(items[0].rect, {120, 120}, {880, 480});
}

TEST_F(UITest, DrawingOrderIsCanvasOrderThenTreeOrderWithFadeAlphaMultiplied) {
    // The canvas with the higher order is created first, so an order by creation would put OnTop
    // at the front and fail.
    GameObject& top = MakeCanvas("Top", 5);
    GameObject& bottom = MakeCanvas("Bottom", 0);
    GameObject& group = MakeBox("Group", bottom, {0, 0}, {500, 500});
    group.AddComponent<FadeGroup>().alpha = 0.5f;
    GameObject& inner = MakeBox("Inner", group, {0, 0}, {100, 100});
    inner.AddComponent<FadeGroup>().alpha = 0.5f;
    inner.AddComponent<Text>().text = "hi";
    MakeBox("Later", bottom, {0, 0}, {10, 10}).AddComponent<Image>();
    MakeBox("OnTop", top, {0, 0}, {10, 10}).AddComponent<Image>();
    MakeBox("Hidden", bottom, {0, 0}, {10, 10}).AddComponent<Image>();
    Scene().Find("Hidden")->SetActive(false);

    std::vector<std::string> order;
    UI().ForEachDrawable([&](const UIDrawItem& item) { order.push_back(item.object->Name()); });
    // Group is missing because a fade group alone draws nothing, and Hidden because it is
    // inactive.
    EXPECT_EQ(order, (std::vector<std::string>{"Inner", "Later", "OnTop"}));
    // Nested groups multiply, 0.5 * 0.5 = 0.25. The traversal and the group's own query must agree
    // on it.
    EXPECT_FLOAT_EQ(UI().CollectDrawables()[0].alpha, 0.25f);
    EXPECT_FLOAT_EQ(inner.GetComponent<FadeGroup>()->EffectiveAlpha(), 0.25f);
}

// Lower covers (100, 100) to (300, 200) and Upper (150, 150) to (350, 250), so (200, 180) lies in
// both and shows which one wins as the states change.
TEST_F(UITest, HitTestPicksTheTopmostActiveButton) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& lower = MakeButton("Lower", canvas, {100, 100});
    Button& upper = MakeButton("Upper", canvas, {150, 150});
    EXPECT_EQ(UI().HitTest({120, 120}), &lower);
    EXPECT_EQ(UI().HitTest({200, 180}), &upper); // the overlap: the later sibling is on top
    EXPECT_EQ(UI().HitTest({50, 50}), nullptr);

    // A canvas with a higher sort order is on top, though created later or earlier.
    GameObject& overlay = MakeCanvas("Overlay", 1);
    Button& overlayButton = MakeButton("OverlayButton", overlay, {190, 170}, {20, 20});
    EXPECT_EQ(UI().HitTest({200, 180}), &overlayButton);
    // The order is changed on a live canvas and must count at the next query, without a step.
    overlay.GetComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(UI().HitTest({200, 180}), &upper);

    // Inactive or disabled buttons are not hit; a non-interactable one blocks what lies below.
    upper.GetGameObject().SetActive(false);
    EXPECT_EQ(UI().HitTest({200, 180}), &lower);
    upper.GetGameObject().SetActive(true);
    upper.SetEnabled(false);
    EXPECT_EQ(UI().HitTest({200, 180}), &lower);
    upper.SetEnabled(true);
    upper.interactable = false;
    EXPECT_EQ(UI().HitTest({200, 180}), nullptr);
    // The raycast still reports the button that the hit test refuses: this is how a button that
    // cannot be used shields what lies under it, unlike a disabled one.
    EXPECT_EQ(UI().Raycast({200, 180}).object, &upper.GetGameObject());
}

// The raycast finds the topmost object that takes hits, and the hit test then asks whether that
// object leads to a usable button. The panel shows the difference: it is found by the first and
// yields null from the second.
TEST_F(UITest, FadeGroupsAndImagesGateHits) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& button = MakeButton("Button", canvas, {100, 100});
    // An icon on the button passes the tap to the button.
    MakeBox("Icon", button.GetGameObject(), {10, 10}, {50, 50}).AddComponent<Image>();
    EXPECT_EQ(UI().HitTest({120, 120}), &button);

    // A group on the button that is not interactable.
    FadeGroup& own = button.GetGameObject().AddComponent<FadeGroup>();
    own.interactable = false;
    EXPECT_EQ(UI().HitTest({150, 150}), nullptr);
    own.SetEnabled(false); // a disabled group has no effect
    EXPECT_EQ(UI().HitTest({150, 150}), &button);

    // An opaque panel over it eats the tap; one that does not block lets it through.
    GameObject& panel = MakePanel("Panel", canvas, {0, 0}, {1080, 1920});
    EXPECT_EQ(UI().HitTest({150, 150}), nullptr);
    EXPECT_EQ(UI().Raycast({150, 150}).object, &panel);
    panel.GetComponent<FadeGroup>()->blocksRaycasts = false;
    EXPECT_EQ(UI().HitTest({150, 150}), &button);
    panel.GetComponent<FadeGroup>()->blocksRaycasts = true;
    // Blocking is switched back on first, so that the image's flag alone lets the tap through. The
    // group's flag and the image's flag must both be on for the panel to eat it.
    panel.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(UI().HitTest({150, 150}), &button);
}

// Feeds timed touch events through the input backend, so that presses and releases are handled
// while the world steps. Event positions are in pixels, widget positions in canvas units, twice as
// large.
class UITapTest : public UITest {
protected:
    // A 540 × 960 screen: half a pixel per canvas unit.
    void Script(const std::vector<TouchEvent>& events) {
        auto backend = std::make_unique<ScriptedInputBackend>(events);
        backend->SetScreenSize({540, 960});
        World().GetInput().SetBackend(std::move(backend));
    }
    // The time in seconds of a frame at 60 frames a second. The divisor is a double because
    // integer division would put frames 1 to 59 at time zero.
    static double Frame(int n) { return n / 60.0; }
};

TEST_F(UITapTest, PressAndReleaseOverTheSameButtonClicksOnce) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& play = MakeButton("Play", canvas, {100, 100}); // pixels (50, 50)-(150, 100)
    MakeButton("Shop", canvas, {600, 100});                // pixels (300, 50)-(400, 100)
    Script({
        {Frame(1), 0, TouchPhase::Began, {60, 60}},   // press Play,
        {Frame(2), 0, TouchPhase::Moved, {140, 90}},  // slide within it,
        {Frame(3), 0, TouchPhase::Ended, {140, 90}},  // release: one click
        {Frame(5), 0, TouchPhase::Began, {60, 60}},   // press Play,
        {Frame(6), 0, TouchPhase::Ended, {350, 75}},  // release over Shop: nothing
        {Frame(8), 1, TouchPhase::Began, {350, 75}},  // press Shop,
        {Frame(9), 1, TouchPhase::Canceled, {350, 75}},
        {Frame(11), 0, TouchPhase::Began, {500, 900}}, // press on nothing,
        {Frame(12), 0, TouchPhase::Ended, {60, 60}},   // release over Play: nothing
    });
    // Handles the press of frame 1 only. The next two steps bring the slide and the release of
    // frame 3, and the final ten run past the last event, at frame 12.
    Step();
    EXPECT_TRUE(UI().IsPressed(play));
    Step(2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    EXPECT_FALSE(UI().IsPressed(play));
    Step(10);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(UITapTest, PressAndReleaseInOneFrameClicksOnce) {
    GameObject& canvas = MakeCanvas("Canvas");
    MakeButton("Play", canvas, {100, 100}); // pixels (50, 50)-(150, 100)
    // Two whole taps share one frame, so the events have to be handled one by one in order;
    // looking only at the state at the end of the frame would find no finger down and no click.
    Script({{Frame(2), 0, TouchPhase::Began, {60, 60}}, {Frame(2), 0, TouchPhase::Ended, {60, 60}},
            {Frame(2), 0, TouchPhase::Began, {70, 60}}, {Frame(2), 0, TouchPhase::Ended, {70, 60}}});
    Step(6);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));
}

TEST_F(UITapTest, ButtonDisabledWhilePressedDoesNotClick) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& play = MakeButton("Play", canvas, {100, 100});
    Script({{Frame(1), 0, TouchPhase::Began, {60, 60}}, {Frame(3), 0, TouchPhase::Ended, {60, 60}}});
    Step();
    // Changed between the press at frame 1 and the release at frame 3, so the button's state has
    // to be looked at again on release.
    play.interactable = false;
    Step(2);
    EXPECT_TRUE(clicks.empty());
}

// Tap goes through the same obstacles as a finger, and on refusal returns false and logs the
// reason with the object's name. Each widget here has exactly one obstacle, so that the reason is
// unambiguous.
TEST_F(UITest, TapClicksOnlyWhatAFingerCouldReach) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& play = MakeButton("Play", canvas, {100, 100});
    Button& hidden = MakeButton("Hidden", canvas, {100, 400});
    hidden.GetGameObject().SetActive(false);
    GameObject& group = MakeBox("Group", canvas, {0, 600}, {1080, 400});
    group.AddComponent<FadeGroup>().interactable = false;
    MakeButton("Locked", group, {100, 100});
    Button& covered = MakeButton("Covered", canvas, {100, 1200});
    MakePanel("Popup", canvas, {0, 1100}, {1080, 400});
    Button& shrunk = MakeButton("Shrunk", canvas, {600, 100});
    shrunk.GetTransform().SetLocalScale(Vec3(0.0f));
    GameObject& label = MakeBox("Label", canvas, {0, 0}, {10, 10});

    // The click is checked without a step in between: Tap runs the listeners before it returns.
    EXPECT_TRUE(UI().Tap(play.GetGameObject()));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));

    struct Case {
        GameObject* object;
        const char* why;
    };
    const Case cases[] = {
        {&hidden.GetGameObject(), "hidden (inactive)"},
        {Scene().Find("Locked"), "the fade group on 'Group' is not interactable"},
        {&covered.GetGameObject(), "covered by 'Popup'"},
        {&shrunk.GetGameObject(), "no area"},
        {&label, "has no Button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->Name());
        // A fresh capture for each case, so that a message from an earlier one cannot satisfy the
        // checks.
        Log::Capture capture;
        EXPECT_FALSE(UI().Tap(*c.object));
        EXPECT_TRUE(capture.Contains(c.why, Log::Level::Error));
        EXPECT_TRUE(capture.Contains(c.object->Name(), Log::Level::Error));
    }
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UITest, ClickRunsListenersInOrderAndRebindingWaitsForTheNextClick) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& button = MakeBox("Button", canvas, {0, 0}, {10, 10}).AddComponent<Button>();
    std::vector<int> calls;
    button.AddListener([&] { calls.push_back(1); });
    button.AddListener([&] {
        calls.push_back(2);
        // The listener removes itself while it runs and then still uses its captures, which relies
        // on Click keeping the running function alive. Had the replacement run in the same click,
        // the calls would be 1, 2, 3, 3.
        button.RemoveAllListeners();
        button.AddListener([&] { calls.push_back(3); });
    });
    button.Click();
    button.Click();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(UITest, DestroyedWidgetsLeaveTheUI) {
    GameObject& canvas = MakeCanvas("Canvas");
    MakeButton("Play", canvas, {100, 100});
    // A button counts as a drawable even without an image, and the canvas object itself does not.
    EXPECT_EQ(UI().CollectDrawables().size(), 1u);
    Scene().Destroy(canvas);
    // Destroyed objects are looked for only after a step, which gives the scene the chance to
    // remove them.
    Step();
    EXPECT_TRUE(UI().CollectDrawables().empty());
    EXPECT_EQ(UI().HitTest({150, 150}), nullptr);
}

} // namespace

/*
 * Builds a small scene in code that exercises the engine: meshes, tweens, a synthesised sound, a
 * world label and a UI panel. BuildDemoScene registers the sound, then adds environment, camera
 * and shapes, and calls BuildPanel last because the panel's button acts on the capsule and the
 * label made before it. After that the scene runs by itself: DemoSpinner moves its objects each
 * frame, an endless tween moves the box, and a tap on the button counts, makes the capsule jump
 * and plays the sound.
 */
#include "app/DemoScene.h"

#include "engine/World.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/WorldText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>

namespace WeldRun {
namespace {

// A short rising blip for the button.
constexpr const char* cClickRecipe = R"({
  "volume": 0.6,
  "segments": [
    {"wave": "square", "frequency": 660, "endFrequency": 990, "duration": 0.06, "volume": 0.35},
    {"wave": "sine", "frequency": 990, "duration": 0.09, "volume": 0.5, "release": 0.06}
  ]
})";

// Bobs and spins its object about its starting pose.
class DemoSpinner : public Engine::Component {
public:
    // These are read in every Update, so they can be set after AddComponent; a negative speed
    // turns the other way.
    float degreesPerSecond = 45.0f;
    float bobHeight = 0.25f; // world units
    float bobSpeed = 2.0f;   // radians per second

protected:
    // The position must be set before Start runs, as it becomes the centre of the bob. Update
    // writes the position anew each frame from this value, so a position set later by other code
    // does not last.
    void Start() override { mBase = GetTransform().LocalPosition(); }
    void Update() override {
        // The pose comes from the total time instead of being added up frame by frame, so it does
        // not drift with the frame rate. At 2 s the default 45 degrees per second gives a turn of
        // 90 degrees, and the default bob swings 0.25 either way about once every 3.1 s.
        const float time = static_cast<float>(GetWorld().GetClock().Time());
        Engine::Transform& transform = GetTransform();
        transform.SetLocalPosition(mBase + Engine::Vec3{0.0f, bobHeight * std::sin(time * bobSpeed), 0.0f});
        transform.SetLocalRotation(Engine::Euler(0.0f, time * degreesPerSecond, 0.0f));
    }

private:
    Engine::Vec3 mBase{0.0f};
};

// Splits 0xRRGGBB into parts from 0 to 1 and leaves them sRGB encoded: 0xF07A2A becomes about
// 0.94, 0.48, 0.16. UI and label colours take this form; mesh colours go through LinearFromHex
// instead.
Engine::Vec4 Srgb(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Creates the object at the top of the scene and returns its renderer, through which the caller
// can reach the object to add components or set further material values.
Engine::MeshRenderer& AddShape(Engine::Scene& scene, const char* name, Engine::MeshShape shape,
                               const Engine::Vec3& position, const Engine::Vec3& scale, unsigned rgb,
                               float shine = 0.0f) {
    Engine::GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.shape = shape;
    renderer.color = Engine::Vec4{Engine::LinearFromHex(rgb), 1.0f};
    renderer.shine = shine;
    return renderer;
}

// A UI object under parent with a rect at fixed size, anchored at anchor (pivot there too).
Engine::GameObject& AddWidget(Engine::Scene& scene, const char* name, Engine::GameObject& parent, Engine::Vec2 anchor,
                              Engine::Vec2 position, Engine::Vec2 size) {
    Engine::GameObject& object = scene.CreateObject(name, &parent.GetTransform());
    auto& rect = object.AddComponent<Engine::UIRect>();
    // With both anchors on one point the size is absolute and does not follow the parent. The
    // position is then the offset between that point on the parent and the same point on the
    // widget: the panel's {0.5, 1} with {0, -70} puts its top centre 70 units below the canvas's
    // top centre.
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.position = position;
    rect.size = size;
    return object;
}

Engine::Text& AddText(Engine::GameObject& object, const char* text, float fontSize, unsigned rgb, bool bold) {
    auto& label = object.AddComponent<Engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = Srgb(rgb);
    label.bold = bold;
    return label;
}

// The capsule and the counter are passed in because the button's listener keeps pointers to them.
void BuildPanel(Engine::World& world, Engine::GameObject& capsule, Engine::WorldText& counter) {
    Engine::Scene& scene = world.GetScene();
    Engine::GameObject& canvas = scene.CreateObject("Demo Canvas");
    canvas.AddComponent<Engine::Canvas>();

    Engine::GameObject& panel = AddWidget(scene, "Demo Panel", canvas, {0.5f, 1.0f}, {0.0f, -70.0f}, {940.0f, 470.0f});
    auto& backdrop = panel.AddComponent<Engine::Image>();
    backdrop.sprite = "rounded";
    backdrop.color = Srgb(0x1B2233, 0.82f);

    Engine::GameObject& title = AddWidget(scene, "Demo Title", panel, {0.5f, 1.0f}, {0.0f, -30.0f}, {860.0f, 130.0f});
    AddText(title, cDemoTitle, 112.0f, 0xFFFFFF, true);

    // A row of the procedural sprites; the last one is a ring filled radially.
    Engine::GameObject& icons = AddWidget(scene, "Demo Icons", panel, {0.5f, 0.5f}, {0.0f, 10.0f}, {860.0f, 90.0f});
    const struct {
        const char* sprite;
        unsigned rgb;
    } cIcons[] = {{"star", 0xFFD23C}, {"gem", 0x46D2FF},   {"coin", 0xFFC030},  {"note", 0x6CD06C},
                  {"lock", 0xB8C0D0}, {"heart", 0xFF5A6E}, {"check", 0x7CE07C}, {"circle", 0xFF9A3C}};
    constexpr float cStep = 105.0f;
    for (size_t i = 0; i < std::size(cIcons); ++i) {
        // Centres the row on its parent: eight icons run from -3.5 * 105 = -367.5 to 367.5. Each
        // is 84 wide, which leaves gaps of 21 and keeps the outer edges at 409.5, inside the row's
        // half width of 430.
        const float x = (static_cast<float>(i) - (std::size(cIcons) - 1) * 0.5f) * cStep;
        Engine::GameObject& icon = AddWidget(scene, cIcons[i].sprite, icons, {0.5f, 0.5f}, {x, 0.0f}, {84.0f, 84.0f});
        auto& image = icon.AddComponent<Engine::Image>();
        image.sprite = cIcons[i].sprite;
        image.color = Srgb(cIcons[i].rgb);
        // The icons are decoration and take no part in hit tests.
        image.raycastTarget = false;
        if (i + 1 == std::size(cIcons)) {
            image.fillMethod = Engine::FillMethod::Radial360;
            // 0.7 of a full turn, so 252 degrees of the circle are drawn.
            image.fillAmount = 0.7f;
        }
    }

    Engine::GameObject& button = AddWidget(scene, "Demo Button", panel, {0.5f, 0.0f}, {0.0f, 40.0f}, {520.0f, 130.0f});
    auto& face = button.AddComponent<Engine::Image>();
    face.sprite = "rounded";
    face.color = Srgb(0xF07A2A);
    auto& tap = button.AddComponent<Engine::Button>();
    Engine::GameObject& label = scene.CreateObject("Demo Button Text", &button.GetTransform());
    // The text's rect fills the button, so it follows the button's size without one of its own.
    label.AddComponent<Engine::UIRect>().Stretch();
    AddText(label, "Jump!", 68.0f, 0xFFFFFF, true);

    // The listener runs long after this function has returned, so it holds plain pointers by value
    // instead of references to locals. It owns none of them: the world, the capsule and the label
    // must live as long as the button can be tapped.
    Engine::World* w = &world;
    Engine::Transform* jumper = &capsule.GetTransform();
    Engine::WorldText* text = &counter;
    // Shared so that every copy of the listener adds to one count; a plain int captured by value
    // could not be changed in a lambda that is not mutable.
    auto taps = std::make_shared<int>(0);
    tap.AddListener([w, jumper, text, taps] {
        ++*taps;
        text->text = "taps: " + std::to_string(*taps);
        // Ends a jump still under way, so that quick taps do not leave two tweens moving the
        // capsule at once.
        w->Tweens().Kill(jumper);
        w->Tweens().Jump(*jumper, jumper->Position(), 1.5f, 1, 0.6f);
        // The clip is missing if its recipe could not be built, and then the button works
        // silently.
        if (w->Audio().FindClip(cDemoClipName)) w->Audio().Play(cDemoClipName);
    });
}

} // namespace

void BuildDemoScene(Engine::World& world) {
    Engine::Scene& scene = world.GetScene();

    std::string error;
    Engine::AudioClip click;
    // A failed build is only logged, since the rest of the scene does not depend on the sound. The
    // clip must be added under the same name the button looks up.
    if (Engine::AudioSynth::Build(nlohmann::json::parse(cClickRecipe), cDemoClipName, click, error))
        world.Audio().AddClip(std::move(click));
    else
        Engine::Log::Error("demo scene: click sound: {}", error);

    scene.CreateObject("Demo Environment").AddComponent<Engine::Environment>();

    Engine::GameObject& camera = scene.CreateObject("Demo Camera");
    camera.GetTransform().SetLocalPosition({0.0f, 4.0f, -8.0f});
    // From 4 m up, a pitch of 20 degrees down meets the ground about 11 m ahead, near z = 3, in
    // the middle of the shapes.
    camera.GetTransform().SetLocalEuler({20.0f, 0.0f, 0.0f});
    camera.AddComponent<Engine::VirtualCamera>().fieldOfView = 60.0f;

    AddShape(scene, "Demo Road", Engine::MeshShape::Plane, {0.0f, 0.0f, 20.0f}, {6.0f, 1.0f, 60.0f}, 0x5A6070);

    Engine::MeshRenderer& box =
        AddShape(scene, "Demo Box", Engine::MeshShape::Box, {-1.6f, 0.5f, 3.0f}, {1.0f, 1.0f, 1.0f}, 0xE8643C, 0.2f);
    // Each leg takes 1.6 s, so the box is back at x = -1.6 every 3.2 s; a loop count of -1 never
    // ends.
    world.Tweens()
        .Move(box.GetTransform(), {-2.2f, 0.5f, 3.0f}, 1.6f)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);

    Engine::MeshRenderer& sphere = AddShape(scene, "Demo Sphere", Engine::MeshShape::Sphere, {0.0f, 1.0f, 1.5f},
                                            Engine::Vec3{1.4f}, 0x3CB4E8, 0.8f);
    sphere.GetGameObject().AddComponent<DemoSpinner>();

    AddShape(scene, "Demo Cylinder", Engine::MeshShape::Cylinder, {1.7f, 0.6f, 3.5f}, {0.8f, 0.6f, 0.8f}, 0x6CC850);

    Engine::MeshRenderer& capsule = AddShape(scene, "Demo Capsule", Engine::MeshShape::Capsule, {0.0f, 1.0f, 6.0f},
                                             {0.8f, 0.5f, 0.8f}, 0xF0C040, 0.4f);
    capsule.emissive = Engine::Vec3{0.08f, 0.05f, 0.0f};
    auto& spin = capsule.GetGameObject().AddComponent<DemoSpinner>();
    spin.degreesPerSecond = -90.0f;
    spin.bobHeight = 0.0f; // the button's jump moves it up and down

    // Hangs above the sphere, at the same x and z. The first tap replaces its text with "taps: 1".
    Engine::GameObject& label = scene.CreateObject("Demo Label");
    label.GetTransform().SetLocalPosition({0.0f, 2.4f, 1.5f});
    auto& text = label.AddComponent<Engine::WorldText>();
    text.text = "tap the button";
    text.fontSize = 44.0f;
    text.color = Srgb(0xFFFFFF);

    BuildPanel(world, capsule.GetGameObject(), text);
}

} // namespace WeldRun

/*
 * Fills a ComponentRegistry with the engine's component types, so that prefab JSON can create them
 * and set their fields by name. The public entry point runs five private helpers, one per area,
 * each a series of Register chains that record a compile function per field. No component is
 * created here; the recorded functions run later, when the prefab compiler meets a field in a
 * file. The names are part of the file format: after a rename, prefabs using the old one fail to
 * load.
 */
#include "engine/prefab/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/render/InsetView.h"
#include "engine/ui/WorldText.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

void RegisterRender(ComponentRegistry& registry) {
    // An enumeration field carries its own name table: "shape": "Capsule" becomes
    // MeshShape::Capsule, and an integer is taken too. A new enumerator needs an entry here before
    // files can write it by name.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("shape", &MeshRenderer::shape,
               EnumNames<MeshShape>{{"Box", MeshShape::Box},
                                    {"Sphere", MeshShape::Sphere},
                                    {"Cylinder", MeshShape::Cylinder},
                                    {"Capsule", MeshShape::Capsule},
                                    {"Plane", MeshShape::Plane}})
        .Field("color", &MeshRenderer::color)
        .Field("emissive", &MeshRenderer::emissive)
        .Field("shine", &MeshRenderer::shine)
        .Field("visible", &MeshRenderer::visible);
    // These values sit one level down, in Environment::settings, which a pointer to member cannot
    // reach, so the lambdas return references into it. Returning a copy would not satisfy Field's
    // lvalue-reference constraint.
    registry.Register<Environment>("Environment")
        .Field("skyColor", [](Environment& environment) -> Vec3& { return environment.settings.skyColor; })
        .Field("lightDirection", [](Environment& environment) -> Vec3& { return environment.settings.lightDirection; })
        .Field("lightColor", [](Environment& environment) -> Vec3& { return environment.settings.lightColor; })
        .Field("ambientColor", [](Environment& environment) -> Vec3& { return environment.settings.ambientColor; });
}

void RegisterPhysics(ComponentRegistry& registry) {
    // Collider must come before the three shapes: Inherit looks it up in the registry and copies
    // the fields bound so far, so a field bound to it later would not reach them. BoxCollider ends
    // up with isTrigger, center and size, in that order. RegisterBase sets no creation function,
    // so "Collider" is refused as a component's type, while a reference such as "@Gate:Collider"
    // can find a BoxCollider.
    registry.RegisterBase<Collider>("Collider").Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
    registry.Register<BoxCollider>("BoxCollider").Inherit<Collider>().Field("size", &BoxCollider::size);
    registry.Register<SphereCollider>("SphereCollider").Inherit<Collider>().Field("radius", &SphereCollider::radius);
    registry.Register<CapsuleCollider>("CapsuleCollider")
        .Inherit<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height);
    // The compiler stores fields in registration order, so moving a line here changes the order of
    // a body's setters, whatever the file says.
    registry
        .Register<Rigidbody>("Rigidbody")
        // "type" names the component itself, so the body type is "bodyType".
        .Field("bodyType", &Rigidbody::type,
               EnumNames<BodyType>{{"Kinematic", BodyType::Kinematic}, {"Dynamic", BodyType::Dynamic}})
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Field("mass", &Rigidbody::mass)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity);
}

// "controller": an asset key ("Assets/Animators/Chest.controller" → content/animators/Chest.json),
// the controller's JSON written in place, or null.
void ReadController(const nlohmann::json& json, PrefabReadContext& context,
                    std::shared_ptr<const AnimatorController>& out) {
    // Null leaves out empty and reports nothing, so the field counts as read and an empty
    // controller is assigned at build time. Leaving the member out of the file assigns nothing at
    // all.
    if (json.is_null()) return;
    // source points either at the JSON written in place or at the asset's; file stays empty in the
    // first case, which decides how a parse error is worded below.
    const nlohmann::json* source = &json;
    std::string file;
    std::string error;
    if (json.is_string()) {
        source = context.ReadAsset(json.get_ref<const std::string&>(), file, error);
        if (!source) return context.Fail(error);
    } else if (!json.is_object()) {
        return context.Fail(
            "expected an asset key (\"Assets/Animators/Chest.controller\"), a controller object or null");
    }
    // Parsed into a fresh object that is handed over only on success. On failure out stays empty,
    // and the raised error count, which Custom compares, keeps the field from being recorded.
    auto controller = std::make_shared<AnimatorController>();
    if (!AnimatorController::FromJson(*source, *controller, error))
        return context.Fail(file.empty() ? error : file + ": " + error);
    out = std::move(controller);
}

void RegisterAnimation(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator")
        .Custom<std::shared_ptr<const AnimatorController>>(
            "controller", &ReadController,
            [](Animator& animator, const std::shared_ptr<const AnimatorController>& controller) {
                // Objects built from the prefab receive the same shared pointer, so the controller
                // is parsed at load time and not once per object; it is const because several
                // animators may hold it.
                animator.controller = controller;
            })
        .Field("speed", &Animator::speed);
}

void RegisterCameraAndAudio(ComponentRegistry& registry) {
    registry.Register<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("fieldOfView", &VirtualCamera::fieldOfView)
        .Field("nearClip", &VirtualCamera::nearClip)
        .Field("farClip", &VirtualCamera::farClip);
    registry.Register<AudioSource>("AudioSource")
        .Field("clipName", &AudioSource::clipName)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnEnable", &AudioSource::playOnEnable);
}

// Field names have to be unique within one type only: FadeGroup and Button both have
// "interactable", Image and Text both have "color".
void RegisterUI(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas").Field("sortOrder", &Canvas::sortOrder).Field("coversScreen", &Canvas::coversScreen);
    registry.Register<UIRect>("UIRect")
        .Field("anchorMin", &UIRect::anchorMin)
        .Field("anchorMax", &UIRect::anchorMax)
        .Field("pivot", &UIRect::pivot)
        .Field("position", &UIRect::position)
        .Field("size", &UIRect::size);
    registry.Register<FadeGroup>("FadeGroup")
        .Field("alpha", &FadeGroup::alpha)
        .Field("interactable", &FadeGroup::interactable)
        .Field("blocksRaycasts", &FadeGroup::blocksRaycasts);
    registry.Register<Image>("Image")
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod,
               EnumNames<FillMethod>{{"None", FillMethod::None},
                                     {"Horizontal", FillMethod::Horizontal},
                                     {"Vertical", FillMethod::Vertical},
                                     {"Radial360", FillMethod::Radial360}})
        .Field("raycastTarget", &Image::raycastTarget);
    registry.Register<Button>("Button").Field("interactable", &Button::interactable);
    registry.Register<Text>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("align", &Text::align,
               EnumNames<TextAlign>{{"TopLeft", TextAlign::TopLeft},
                                    {"Top", TextAlign::Top},
                                    {"TopRight", TextAlign::TopRight},
                                    {"Left", TextAlign::Left},
                                    {"Center", TextAlign::Center},
                                    {"Right", TextAlign::Right},
                                    {"BottomLeft", TextAlign::BottomLeft},
                                    {"Bottom", TextAlign::Bottom},
                                    {"BottomRight", TextAlign::BottomRight}})
        .Field("richText", &Text::richText)
        .Field("bold", &Text::bold);
    registry.Register<InsetView>("InsetView")
        .Field("anchorMin", &InsetView::anchorMin)
        .Field("anchorMax", &InsetView::anchorMax)
        .Field("fieldOfView", &InsetView::fieldOfView)
        .Field("nearClip", &InsetView::nearClip)
        .Field("farClip", &InsetView::farClip)
        .Field("background", &InsetView::background);
    registry.Register<WorldText>("WorldText")
        .Field("text", &WorldText::text)
        .Field("fontSize", &WorldText::fontSize)
        .Field("color", &WorldText::color)
        .Field("visible", &WorldText::visible)
        .Field("scaleWithTransform", &WorldText::scaleWithTransform)
        .Field("minFontSize", &WorldText::minFontSize)
        .Field("farText", &WorldText::farText)
        .Field("farBeyond", &WorldText::farBeyond);
}

} // namespace

// The groups may run in any order, as the one dependency, Collider before the shapes that inherit
// from it, lies inside RegisterPhysics. A second call on the same registry would trip the
// assertion against registering a name twice.
void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterRender(registry);
    RegisterPhysics(registry);
    RegisterAnimation(registry);
    RegisterCameraAndAudio(registry);
    RegisterUI(registry);
}

} // namespace Engine

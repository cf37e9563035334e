#include "app/DemoScene.h"

#include "engine/World.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace WeldRun {
namespace {

// Bobs and spins its object about its starting pose.
class DemoSpinner : public Engine::Component {
public:
    float degreesPerSecond = 45.0f;
    float bobHeight = 0.25f; // world units
    float bobSpeed = 2.0f;   // radians per second

protected:
    void Start() override { mBase = GetTransform().LocalPosition(); }
    void Update() override {
        const float time = static_cast<float>(GetWorld().GetClock().Time());
        Engine::Transform& transform = GetTransform();
        transform.SetLocalPosition(mBase + Engine::Vec3{0.0f, bobHeight * std::sin(time * bobSpeed), 0.0f});
        transform.SetLocalRotation(Engine::Euler(0.0f, time * degreesPerSecond, 0.0f));
    }

private:
    Engine::Vec3 mBase{0.0f};
};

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

} // namespace

void BuildDemoScene(Engine::World& world) {
    Engine::Scene& scene = world.GetScene();

    Engine::GameObject& environment = scene.CreateObject("Demo Environment");
    environment.AddComponent<Engine::Environment>();

    AddShape(scene, "Demo Road", Engine::MeshShape::Plane, {0.0f, 0.0f, 20.0f}, {6.0f, 1.0f, 60.0f}, 0x5A6070);
    AddShape(scene, "Demo Box", Engine::MeshShape::Box, {-1.6f, 0.5f, 3.0f}, {1.0f, 1.0f, 1.0f}, 0xE8643C);
    Engine::MeshRenderer& sphere =
        AddShape(scene, "Demo Sphere", Engine::MeshShape::Sphere, {0.0f, 1.0f, 1.5f}, Engine::Vec3{1.4f}, 0x3CB4E8, 0.8f);
    sphere.GetGameObject().AddComponent<DemoSpinner>();
    AddShape(scene, "Demo Cylinder", Engine::MeshShape::Cylinder, {1.7f, 0.6f, 3.5f}, {0.8f, 0.6f, 0.8f}, 0x6CC850);
    Engine::MeshRenderer& capsule = AddShape(scene, "Demo Capsule", Engine::MeshShape::Capsule, {0.0f, 1.0f, 6.0f},
                                             {0.8f, 0.5f, 0.8f}, 0xF0C040, 0.4f);
    capsule.emissive = Engine::Vec3{0.08f, 0.05f, 0.0f};
    capsule.GetGameObject().AddComponent<DemoSpinner>().degreesPerSecond = -90.0f;
}

} // namespace WeldRun

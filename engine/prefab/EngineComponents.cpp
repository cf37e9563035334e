#include "engine/prefab/EngineComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

namespace {

void RegisterRender(ComponentRegistry& registry) {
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
    registry.Register<Environment>("Environment")
        .Field("skyColor", [](Environment& environment) -> Vec3& { return environment.settings.skyColor; })
        .Field("lightDirection", [](Environment& environment) -> Vec3& { return environment.settings.lightDirection; })
        .Field("lightColor", [](Environment& environment) -> Vec3& { return environment.settings.lightColor; })
        .Field("ambientColor", [](Environment& environment) -> Vec3& { return environment.settings.ambientColor; });
}

} // namespace

void RegisterEngineComponents(ComponentRegistry& registry) { RegisterRender(registry); }

} // namespace Engine

#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A sphere. radius in metres, scaled by the largest axis of the world scale.
class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    explicit SphereCollider(float sphereRadius) : Collider(ColliderShape::Sphere), radius(sphereRadius) {}

    float radius = 0.5f; // = 0.5
};

} // namespace Engine

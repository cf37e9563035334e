#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// An oriented box. size is the full edge length along local x, y, z in metres (before scale).
class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    explicit BoxCollider(const Vec3& boxSize) : Collider(ColliderShape::Box), size(boxSize) {}

    Vec3 size{1.0f}; // = 1 × 1 × 1
};

} // namespace Engine

#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A capsule along local y. height is the full length tip to tip (a height below 2 × radius
// gives a sphere). World scale: y scales the height, the larger of x and z the radius.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    CapsuleCollider(float capsuleRadius, float capsuleHeight)
        : Collider(ColliderShape::Capsule), radius(capsuleRadius), height(capsuleHeight) {}

    float radius = 0.5f; // metres; = 0.5
    float height = 2.0f; // metres, tip to tip; = 2
};

} // namespace Engine

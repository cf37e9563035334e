#pragma once
#include "engine/core/Math.h"

namespace Engine {

class Collider;

// The nearest hit of a ray cast. Valid until the collider is destroyed (end of frame).
struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};      // world, metres
    Vec3 normal{0.0f};     // world, unit length, facing the ray
    float distance = 0.0f; // metres from the origin along the (normalised) direction
};

} // namespace Engine

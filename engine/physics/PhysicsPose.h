#pragma once
#include "engine/core/Math.h"

namespace Engine {

// A world (or body-relative) position in metres and rotation, without scale: how the physics
// world hands shapes and bodies to its backend.
struct PhysicsPose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool operator==(const PhysicsPose&) const = default;
};

} // namespace Engine

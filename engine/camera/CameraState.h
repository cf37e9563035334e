#pragma once
#include "engine/core/Math.h"

namespace Engine {

// What the renderer needs of a camera: a world pose and a perspective lens.
struct CameraState {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // looks along rotation × +z
    float fieldOfView = 60.0f;             // vertical, degrees
    float nearClip = 0.3f;                 // metres
    float farClip = 1000.0f;               // metres

    // Between a (t = 0) and b (t = 1): positions and lens values linearly, rotations by the
    // shortest-arc slerp.
    static CameraState Interpolate(const CameraState& a, const CameraState& b, float t);
};

} // namespace Engine

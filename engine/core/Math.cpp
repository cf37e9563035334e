#include "engine/core/Math.h"

#include <cmath>

namespace Engine {

Vec3 ToEuler(const Quat& rotation) {
    // Rotation matrix of yaw * pitch * roll; read pitch from the forward vector's y.
    const glm::mat3 m = glm::mat3_cast(rotation);
    const Vec3 forward = m[2];
    const Vec3 up = m[1];
    const Vec3 right = m[0];
    const float pitch = std::asin(glm::clamp(-forward.y, -1.0f, 1.0f));
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(forward.y) < 0.9999f) {
        yaw = std::atan2(forward.x, forward.z);
        roll = std::atan2(right.y, up.y);
    } else {
        yaw = std::atan2(-right.z, right.x);
    }
    return {glm::degrees(pitch), glm::degrees(yaw), glm::degrees(roll)};
}

} // namespace Engine

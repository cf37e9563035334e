#pragma once
// Vectors and rotations. World space: +x right, +y up, +z forward (the running direction).
// Rotations are unit quaternions; Euler angles are in degrees, applied z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 cForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 cUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 cRight{1.0f, 0.0f, 0.0f};

inline Quat Identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Euler angles in degrees (pitch about x, yaw about y, roll about z), applied roll, pitch, yaw.
inline Quat Euler(float xDegrees, float yDegrees, float zDegrees) {
    const Quat qx = glm::angleAxis(glm::radians(xDegrees), cRight);
    const Quat qy = glm::angleAxis(glm::radians(yDegrees), cUp);
    const Quat qz = glm::angleAxis(glm::radians(zDegrees), cForward);
    return qy * qx * qz;
}
inline Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// Euler angles in degrees of a rotation, the inverse of Euler() (x in [-90, 90]).
Vec3 ToEuler(const Quat& rotation);

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

} // namespace Engine

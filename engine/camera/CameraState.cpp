/*
 * Blends two camera states field by field for one factor.
 */
#include "engine/camera/CameraState.h"

namespace Engine {

CameraState CameraState::Interpolate(const CameraState& a, const CameraState& b, float t) {
    CameraState out;
    out.position = glm::mix(a.position, b.position, t);
    // Normalised again because rounding in the slerp can leave the quaternion slightly off unit
    // length.
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
    out.fieldOfView = Lerp(a.fieldOfView, b.fieldOfView, t);
    out.nearClip = Lerp(a.nearClip, b.nearClip, t);
    out.farClip = Lerp(a.farClip, b.farClip, t);
    return out;
}

} // namespace Engine

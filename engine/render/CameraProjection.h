#pragma once
#include "engine/core/Math.h"

namespace Engine {

// View and projection of a camera for drawing with OpenGL conventions. A camera looks along
// its local +z with +y up, so world +x appears on the right of the picture.
struct CameraProjection {
    Mat4 view{1.0f};       // world to eye (eye looks down -z, right-handed)
    Mat4 projection{1.0f}; // eye to clip, depth -1 .. 1
    Mat4 viewProjection{1.0f};
};

// verticalFovDegrees: full vertical field of view; aspect = width / height; near and far in
// world units (> 0).
CameraProjection MakeCameraProjection(const Vec3& position, const Quat& rotation, float verticalFovDegrees,
                                      float aspect, float nearPlane, float farPlane);

// A world point in pixels of a viewport of the given size, origin bottom-left, y up.
// Returns false for a point behind the camera (or on its plane). outDistance is the distance
// along the view direction.
bool WorldToViewport(const CameraProjection& camera, const Vec3& worldPoint, const Vec2& viewportSize, Vec2& outPixel,
                     float& outDistance);

} // namespace Engine

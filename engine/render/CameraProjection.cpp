#include "engine/render/CameraProjection.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

CameraProjection MakeCameraProjection(const Vec3& position, const Quat& rotation, float verticalFovDegrees,
                                      float aspect, float nearPlane, float farPlane) {
    CameraProjection result;
    const Mat4 cameraToWorld = glm::translate(Mat4{1.0f}, position) * glm::mat4_cast(rotation);
    // Our cameras look along +z; OpenGL eye space looks along -z. Mirroring z (and only z)
    // keeps +x to the right and +y up.
    result.view = glm::scale(Mat4{1.0f}, Vec3{1.0f, 1.0f, -1.0f}) * glm::inverse(cameraToWorld);
    result.projection =
        glm::perspective(glm::radians(verticalFovDegrees), aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
    result.viewProjection = result.projection * result.view;
    return result;
}

bool WorldToViewport(const CameraProjection& camera, const Vec3& worldPoint, const Vec2& viewportSize, Vec2& outPixel,
                     float& outDistance) {
    const Vec4 eye = camera.view * Vec4{worldPoint, 1.0f};
    outDistance = -eye.z;
    if (outDistance <= 0.0f) return false;
    const Vec4 clip = camera.projection * eye;
    const Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    outPixel = (ndc * 0.5f + 0.5f) * viewportSize;
    return true;
}

} // namespace Engine

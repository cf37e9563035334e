#pragma once
#include "app/window/GlProgram.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <vector>

namespace Engine {
class Scene;
}

namespace WeldRun {

// Draws every active, enabled, visible MeshRenderer of a scene as its unit shape scaled by the
// object's transform: one directional light, diffuse plus an optional highlight, emissive, and
// a conversion of the linear result to the display. Shapes wholly outside the view are skipped.
// Opaque shapes first, near to far, then translucent ones (colour alpha < 1) far to near.
class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Returns the number of draw calls made.
    int Draw(const Engine::Scene& scene, const Engine::CameraProjection& camera, const Engine::Vec3& cameraPosition,
             const Engine::EnvironmentSettings& environment);

private:
    struct ShapeBuffers {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        float radius = 0.0f; // of the unit shape's bounding sphere, around its origin
    };
    struct Item {
        const Engine::MeshRenderer* renderer;
        Engine::Mat4 model;
        float distance; // from the camera, for the drawing order
    };
    bool DrawItem(const Item& item); // false when nothing was drawn

    GlProgram mProgram;
    std::array<ShapeBuffers, 5> mShapes{};
    GLint mModel = -1, mNormalMatrix = -1, mViewProjection = -1, mColor = -1, mEmissive = -1, mShine = -1,
          mLightDirection = -1, mLightColor = -1, mAmbient = -1, mCameraPosition = -1;
    std::vector<Item> mOpaque;      // reused every frame
    std::vector<Item> mTranslucent; // reused every frame
};

} // namespace WeldRun

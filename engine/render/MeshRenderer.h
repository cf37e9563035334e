#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class MeshShape { Box, Sphere, Cylinder, Capsule, Plane };

// A simple shape drawn at the object's transform: a unit shape (box and plane 1 × 1, sphere
// and cylinder of diameter 1, capsule 1 wide and 2 tall) scaled by the transform.
class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};   // linear RGBA
    Vec3 emissive{0.0f};                   // added light, 0 = none
    float shine = 0.0f;                    // 0 matte .. 1 glossy highlight
    bool visible = true;                   // hidden renderers are not drawn
};

} // namespace Engine

#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

// Sky and light of a scene. Colours are linear RGB like MeshRenderer's; the renderer converts
// to the display at the end.
struct EnvironmentSettings {
    Vec3 skyColor{0.32f, 0.55f, 0.85f};         // clear colour behind everything
    Vec3 lightDirection{-0.35f, -0.85f, 0.40f}; // direction the light travels (need not be unit)
    Vec3 lightColor{1.0f, 0.96f, 0.88f};        // directional light, multiplies the diffuse term
    Vec3 ambientColor{0.30f, 0.34f, 0.42f};     // added to every lit surface
};

// Put one on any object to set the scene's sky and light. The renderer uses the first active,
// enabled one in creation order; without any it uses EnvironmentSettings{}.
class Environment : public Component {
public:
    EnvironmentSettings settings;
};

} // namespace Engine

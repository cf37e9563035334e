#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

// A second view of the scene, drawn from this object's transform into a rectangle of the UI
// canvas over the main view (a picture in picture): for a gauge built away from the play area.
// Drawn while the object is active and the component enabled; the canvas's UI stays on top.
class InsetView : public Component {
public:
    Vec2 anchorMin{0.7f, 0.6f};  // lower-left corner, fraction of the canvas (0..1, y up)
    Vec2 anchorMax{0.95f, 0.85f}; // upper-right corner
    float fieldOfView = 40.0f;    // = 40; vertical, degrees
    float nearClip = 0.1f;        // metres
    float farClip = 60.0f;        // metres
    Vec4 background{0.0f};        // linear RGBA; alpha 0 leaves the main view behind the inset
};

} // namespace Engine

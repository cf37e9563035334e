#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {

// How a partly filled image is cut: Horizontal fills from the left, Vertical from the bottom,
// Radial360 clockwise from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A sprite drawn over the object's UIRect. The sprite is a name the window backend resolves;
// an empty name draws a plain rectangle of the colour.
class Image : public Component {
public:
    std::string sprite;                    // = "" (a plain rectangle)
    Vec4 color{1.0f};                      // = opaque white; RGBA multiplied with the sprite
    float fillAmount = 1.0f;               // = 1; 0..1 of the image shown (with a fill method)
    FillMethod fillMethod = FillMethod::None;
    bool raycastTarget = true;             // = true; the image takes taps (and hides what lies below)

protected:
    void Awake() override;     // derived classes call these when they override them
    void OnDestroy() override;
};

} // namespace Engine

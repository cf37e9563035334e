#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {

// A label drawn at its transform's world point (floating numbers, name tags), centred on the
// point projected by the live camera. Not part of any canvas.
class WorldText : public Component {
public:
    std::string text;        // UTF-8
    float fontSize = 36.0f;  // = 36 canvas units
    Vec4 color{1.0f};        // = opaque white
    bool visible = true;     // = true; drawn only while visible and active and enabled
    // = false; true: the size also follows the transform's world scale (a label that pops in)
    bool scaleWithTransform = false;
    // = 0; never drawn smaller than this many canvas units, however far off (a name that must
    // stay readable, such as a gate's); a label scaled to nothing still vanishes
    float minFontSize = 0.0f;
    // = "", 0; beyond farBeyond world units the label reads farText instead (a short form, such
    // as an initial, for labels side by side that would run together at a distance)
    std::string farText;
    float farBeyond = 0.0f;

    static constexpr float cReferenceDistance = 10.0f; // world units at which fontSize holds
    static constexpr float cMaxGrow = 3.0f;            // labels stop growing this close

    Vec3 WorldPoint() const;
    float DrawnFontSize() const; // fontSize, times the world y scale when scaleWithTransform
    // The drawn height in canvas units at `distance` world units from the camera: fontSize at
    // cReferenceDistance, inversely with distance up to cMaxGrow times, and at least minFontSize.
    float CanvasFontSizeAt(float distance) const;
    // What the label reads at `distance` world units from the camera: text, or farText beyond farBeyond.
    const std::string& TextAt(float distance) const;

protected:
    void Awake() override;     // derived classes call these when they override them
    void OnDestroy() override;
};

} // namespace Engine

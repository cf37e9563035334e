/*
 * Ties a label to the world's UI system for its lifetime and works out its size and wording from
 * the camera distance.
 */
#include "engine/ui/WorldText.h"

#include "engine/scene/Transform.h"
#include "engine/ui/UISystem.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vec3 WorldText::WorldPoint() const { return GetTransform().Position(); }

float WorldText::DrawnFontSize() const {
    return scaleWithTransform ? fontSize * std::abs(GetTransform().LossyScale().y) : fontSize;
}

float WorldText::CanvasFontSizeAt(float distance) const {
    const float drawn = DrawnFontSize();
    // Negated so that a NaN size also returns 0; the early exit keeps minFontSize from reviving an
    // empty label.
    if (!(drawn > 0.0f)) return 0.0f;
    // Distance 20 gives 0.5; distance 2 would give 5 and is held at 3.
    const float grow = distance > 0.0f ? std::min(cReferenceDistance / distance, cMaxGrow) : cMaxGrow;
    // A scale below 1 shrinks the minimum too, so a label popping in is not held at full minimum
    // size.
    const float floor = scaleWithTransform ? minFontSize * std::min(std::abs(GetTransform().LossyScale().y), 1.0f)
                                           : minFontSize;
    return std::max(drawn * grow, floor);
}

const std::string& WorldText::TextAt(float distance) const {
    return !farText.empty() && farBeyond > 0.0f && distance > farBeyond ? farText : text;
}

void WorldText::Awake() { GetWorld().UI().Register(*this); }
void WorldText::OnDestroy() { GetWorld().UI().Unregister(*this); }

} // namespace Engine

/*
 * Fits the canvas to a screen by its tighter axis.
 */
#include "engine/ui/CanvasMapping.h"

#include <algorithm>

namespace Engine {

CanvasMapping CanvasMapping::ForScreen(Vec2 screenPixels) {
    if (!(screenPixels.x > 0.0f && screenPixels.y > 0.0f)) return {};
    CanvasMapping mapping;
    mapping.scale = std::min(screenPixels.x / cCanvasSize.x, screenPixels.y / cCanvasSize.y);
    // A 1080 × 2400 screen gives scale 1 and height 2400, so no offset remains.
    mapping.size.y = std::max(cCanvasSize.y, screenPixels.y / mapping.scale);
    mapping.offset = (screenPixels - mapping.size * mapping.scale) * 0.5f;
    return mapping;
}

} // namespace Engine

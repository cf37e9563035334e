/*
 * Fits the canvas between the clamped edge strips: scale first, then height, then the offset that
 * needs both.
 */
#include "engine/ui/CanvasMapping.h"

#include <algorithm>

namespace Engine {

namespace {

// Two quarter-height strips still leave half the screen, so the scale stays positive.
float Edge(float pixels, float screenHeight) { return pixels > 0.0f ? std::min(pixels, screenHeight * 0.25f) : 0.0f; }

} // namespace

CanvasMapping CanvasMapping::ForScreen(Vec2 screenPixels, float bottomBandPixels, float topInsetPixels) {
    if (!(screenPixels.x > 0.0f && screenPixels.y > 0.0f)) return {};
    const float band = Edge(bottomBandPixels, screenPixels.y);
    const Vec2 area{screenPixels.x, screenPixels.y - band - Edge(topInsetPixels, screenPixels.y)};
    CanvasMapping mapping;
    mapping.screen = screenPixels;
    mapping.bottomBand = band;
    mapping.scale = std::min(area.x / cCanvasSize.x, area.y / cCanvasSize.y);
    // A 1080 × 2400 screen without strips gives scale min(1, 1.25) = 1 and height 2400.
    mapping.size.y = std::max(cCanvasSize.y, area.y / mapping.scale);
    // The height is already filled, so centring shifts only x.
    mapping.offset = (area - mapping.size * mapping.scale) * 0.5f + Vec2(0.0f, band);
    return mapping;
}

} // namespace Engine

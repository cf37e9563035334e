#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace Engine {

// Canvas reference size: every canvas is 1080 × 1920 units (portrait), origin bottom-left, y up.
inline constexpr Vec2 cCanvasSize{1080.0f, 1920.0f};

// How the canvas sits on a screen: scaled uniformly to fit, centred, with bars on the sides
// (a wide screen) or at the top and bottom (a tall one). pixel = canvas × scale + offset.
struct CanvasMapping {
    float scale = 1.0f;  // pixels per canvas unit
    Vec2 offset{0.0f};   // pixel position of the canvas origin

    // A screen with no area (a minimised window) maps 1:1 rather than dividing by zero.
    static CanvasMapping ForScreen(Vec2 screenPixels);

    Vec2 ScreenToCanvas(Vec2 pixel) const { return (pixel - offset) / scale; }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scale + offset; }
    Rect CanvasToScreen(const Rect& rect) const { return {CanvasToScreen(rect.min), CanvasToScreen(rect.max)}; }
    Rect ScreenRect() const { return {offset, offset + cCanvasSize * scale}; } // the canvas area, pixels
};

} // namespace Engine

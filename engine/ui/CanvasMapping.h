#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace Engine {

// Canvas reference size: a canvas is 1080 × 1920 units (portrait), origin bottom-left, y up.
inline constexpr Vec2 cCanvasSize{1080.0f, 1920.0f};

// How the canvas sits on a screen. A screen of 9:16 or wider (a landscape window too) shows the
// 1080 × 1920 column scaled up to the screen's height, centred, with the scene in the side bars.
// A screen taller than 9:16 (most phones) is matched by width, and the canvas grows taller than
// 1920 units to reach the screen's top and bottom edges, so UI anchored to the top or bottom sits
// on the edge instead of floating. pixel = canvas × scale + offset.
// A band along the screen's bottom edge (the banner's) and an inset along its top edge (a
// phone's notch) can be kept out of the canvas: the canvas then fits the screen between them, so
// nothing laid out on it lies under the band or the notch.
struct CanvasMapping {
    float scale = 1.0f;      // pixels per canvas unit
    Vec2 offset{0.0f};       // pixel position of the canvas origin
    Vec2 size = cCanvasSize; // canvas units on this screen: 1080 wide, at least 1920 tall
    Vec2 screen = cCanvasSize; // the whole screen, pixels
    float bottomBand = 0.0f;   // the band kept clear, pixels (as clamped)

    // The band and the inset are each clamped to a quarter of the screen's height. A screen with
    // no area (a minimised window) maps 1:1 rather than dividing by zero.
    static CanvasMapping ForScreen(Vec2 screenPixels, float bottomBandPixels = 0.0f, float topInsetPixels = 0.0f);

    Vec2 ScreenToCanvas(Vec2 pixel) const { return (pixel - offset) / scale; }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scale + offset; }
    Rect CanvasToScreen(const Rect& rect) const { return {CanvasToScreen(rect.min), CanvasToScreen(rect.max)}; }
    Rect ScreenRect() const { return {offset, offset + size * scale}; } // the canvas area, pixels
    Rect CanvasRect() const { return {Vec2(0.0f), size}; }             // the canvas area, canvas units
    // The whole screen (side bars and band too), canvas units.
    Rect WholeScreenRect() const { return {ScreenToCanvas(Vec2(0.0f)), ScreenToCanvas(screen)}; }
};

} // namespace Engine

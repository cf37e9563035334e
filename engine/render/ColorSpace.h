#pragma once
#include "engine/core/Math.h"

namespace Engine {

// sRGB transfer functions. Scene colours (MeshRenderer, Environment) are linear; the window
// shows sRGB. UI colours are sRGB already. Inputs outside 0..1 are clamped.
float LinearToSrgb(float linear);
float SrgbToLinear(float srgb);
inline Vec3 LinearToSrgb(const Vec3& c) { return {LinearToSrgb(c.r), LinearToSrgb(c.g), LinearToSrgb(c.b)}; }
inline Vec3 SrgbToLinear(const Vec3& c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)}; }

// A colour written as 0xRRGGBB (how designers pick them) as linear RGB.
inline Vec3 LinearFromHex(unsigned rgb) {
    return SrgbToLinear(Vec3{static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
                             static_cast<float>(rgb & 0xFF)} /
                        255.0f);
}

} // namespace Engine

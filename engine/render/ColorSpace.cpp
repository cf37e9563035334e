/*
 * Converts one channel with a straight line near black and a power curve above; 0.0031308 * 12.92
 * gives about 0.04045, the other threshold.
 */
#include "engine/render/ColorSpace.h"

#include <cmath>

namespace Engine {

float LinearToSrgb(float linear) {
    const float c = Clamp01(linear);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

float SrgbToLinear(float srgb) {
    const float c = Clamp01(srgb);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

} // namespace Engine

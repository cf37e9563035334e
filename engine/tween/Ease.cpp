/*
 * Computes easing curves in closed form, without state. Evaluate settles both ends first, so
 * rounding in a formula cannot shift them, and each case then sees t strictly between 0 and 1. Out
 * curves are their In curves turned around, 1 - f(1 - t), and InOut curves join two half-size
 * pieces at t = 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace Engine {
namespace {

constexpr float cPi = 3.14159265358979323846f;
constexpr float cBack = 1.70158f; // the usual overshoot of the Back curves (about 10 %)
constexpr float cBackInOut = cBack * 1.525f;

// Four arcs of one parabola, each shifted to its own centre and raised to its low point. As n = d
// * d, the first reaches 1 at t = 1 / 2.75; the second dips to 0.75 at 1.5 / 2.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f; // also catches NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: {
        if (t < 0.5f) return 2.0f * t * t;
        // u runs from 1 down to 0 over the second half: t = 0.75 gives u = 0.5 and a result of
        // 0.875.
        const float u = -2.0f * t + 2.0f;
        return 1.0f - u * u * 0.5f;
    }
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        const float u = -2.0f * t + 2.0f;
        return 1.0f - u * u * u * 0.5f;
    }
    case Ease::InSine:
        return 1.0f - std::cos(t * cPi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * cPi * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(cPi * t) - 1.0f) * 0.5f;
    case Ease::InBack:
        return (cBack + 1.0f) * t * t * t - cBack * t * t;
    case Ease::OutBack: {
        // u is negative here, so the cubic term pulls down while the square term lifts above 1: t
        // = 0.5 gives about 1.088.
        const float u = t - 1.0f;
        return 1.0f + (cBack + 1.0f) * u * u * u + cBack * u * u;
    }
    case Ease::InOutBack: {
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((cBackInOut + 1.0f) * u - cBackInOut) * 0.5f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((cBackInOut + 1.0f) * u + cBackInOut) + 2.0f) * 0.5f;
    }
    case Ease::OutBounce:
        return OutBounce(t);
    }
    // Reached only for a value outside the enumerators, which is treated as linear.
    return t;
}

} // namespace Engine

#pragma once

namespace Engine {

// Easing curves of a tween: map the linear time fraction t in [0, 1] to the value fraction.
// Every curve maps 0 to exactly 0 and 1 to exactly 1; the Back curves overshoot in between.
enum class Ease {
    Linear,
    InQuad,
    OutQuad, // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

// The eased fraction of t. t is clamped to [0, 1]. A few multiplications; no tables.
float Evaluate(Ease ease, float t);

} // namespace Engine

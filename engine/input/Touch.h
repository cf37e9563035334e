#pragma once
#include "engine/core/Math.h"

#include <optional>
#include <string_view>

namespace Engine {

// Phase of a finger in one frame. Began and Ended/Canceled each show for exactly one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in one frame. Positions are screen pixels, origin at the bottom-left, y up.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};      // pixels
    Vec2 deltaPosition{0.0f}; // pixels moved since the previous frame; zero on Began
};

// A raw finger event as a backend receives it (window events, or a line of an input script).
// Scripted events are timed by game time, or by frame number when frame >= 1.
struct TouchEvent {
    double time = 0.0; // game time, seconds (Clock::Time()); used when frame < 1
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f}; // pixels, origin at the bottom-left, y up
    int frame = -1;      // frame number (Clock::FrameCount(), 1 = the first frame), or -1
};

// "Began", "Moved", "Stationary", "Ended", "Canceled".
const char* ToString(TouchPhase phase);
// The inverse of ToString (exact, case-sensitive); nullopt for any other text.
std::optional<TouchPhase> TouchPhaseFromName(std::string_view name);

} // namespace Engine

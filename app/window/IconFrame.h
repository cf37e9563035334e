#pragma once
#include <imgui.h>

#include <algorithm>
#include <numbers>

namespace WeldRun {

inline constexpr float cIconPi = std::numbers::pi_v<float>;

// A square of side `side` inside an icon's rect; points are given in its unit space (0..1, y down).
struct IconFrame {
    ImVec2 origin;
    float side;
    ImVec2 operator()(float x, float y) const { return {origin.x + x * side, origin.y + y * side}; }
    float operator()(float length) const { return length * side; }
};

// The largest square in the rect, centred.
inline IconFrame SquareIn(ImVec2 min, ImVec2 max) {
    const float side = std::min(max.x - min.x, max.y - min.y);
    return {{(min.x + max.x - side) * 0.5f, (min.y + max.y - side) * 0.5f}, side};
}

} // namespace WeldRun

#pragma once
#include "engine/core/Math.h"

namespace Engine {

// An axis-aligned rectangle in canvas units (origin bottom-left, y up).
struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    // Half-open (min edges inside, max edges outside): two rects that share an edge never both
    // contain a point, and an empty rect (a button scaled to zero) contains nothing.
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace Engine

#include "app/window/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace WeldRun {
namespace {

constexpr float cPi = std::numbers::pi_v<float>;

// A square of side `side` centred in the rect; points are given in its unit space (0..1, y down).
struct Frame {
    ImVec2 origin;
    float side;
    ImVec2 operator()(float x, float y) const { return {origin.x + x * side, origin.y + y * side}; }
};

Frame SquareIn(ImVec2 min, ImVec2 max) {
    const float side = std::min(max.x - min.x, max.y - min.y);
    return {{(min.x + max.x - side) * 0.5f, (min.y + max.y - side) * 0.5f}, side};
}

void Star(ImDrawList& list, const Frame& f, ImU32 color) {
    std::array<ImVec2, 10> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = -cPi / 2 + static_cast<float>(i) * cPi / 5;
        const float radius = i % 2 == 0 ? 0.5f : 0.2f;
        points[static_cast<size_t>(i)] = f(0.5f + radius * std::cos(angle), 0.53f + radius * std::sin(angle));
    }
    // A convex pentagon of the inner points, then the five spikes on it.
    std::array<ImVec2, 5> inner;
    for (size_t i = 0; i < 5; ++i) inner[i] = points[i * 2 + 1];
    list.AddConvexPolyFilled(inner.data(), 5, color);
    for (size_t i = 0; i < 5; ++i) list.AddTriangleFilled(points[(i * 2 + 9) % 10], points[i * 2], points[i * 2 + 1], color);
}

void Gem(ImDrawList& list, const Frame& f, ImU32 color) {
    const ImVec2 outline[] = {f(0.27f, 0.15f), f(0.73f, 0.15f), f(0.97f, 0.4f), f(0.5f, 0.92f), f(0.03f, 0.4f)};
    list.AddConvexPolyFilled(outline, 5, color);
    const ImU32 light = Tone(color, 0.45f), dark = Tone(color, -0.25f);
    const ImVec2 crown[] = {f(0.27f, 0.15f), f(0.73f, 0.15f), f(0.97f, 0.4f), f(0.03f, 0.4f)};
    list.AddConvexPolyFilled(crown, 4, light);
    list.AddTriangleFilled(f(0.5f, 0.92f), f(0.97f, 0.4f), f(0.62f, 0.4f), dark);
    list.AddLine(f(0.38f, 0.4f), f(0.5f, 0.92f), dark, f.side * 0.025f);
}

void Coin(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color) {
    const ImVec2 center{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    const float radius = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    list.AddCircleFilled(center, radius, Tone(color, -0.3f), 48);
    list.AddCircleFilled(center, radius * 0.86f, color, 48);
    list.AddCircle(center, radius * 0.62f, Tone(color, -0.2f), 40, radius * 0.08f);
    list.AddRectFilled({center.x - radius * 0.09f, center.y - radius * 0.38f},
                       {center.x + radius * 0.09f, center.y + radius * 0.38f}, Tone(color, -0.2f), radius * 0.05f);
}

void Note(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color) {
    // A banknote is about twice as wide as tall; fit that shape in the rect.
    float width = max.x - min.x, height = max.y - min.y;
    if (width > height * 2.0f) width = height * 2.0f;
    else height = std::min(height, width * 0.5f);
    const ImVec2 a{(min.x + max.x - width) * 0.5f, (min.y + max.y - height) * 0.5f};
    const ImVec2 b{a.x + width, a.y + height};
    const ImU32 dark = Tone(color, -0.3f);
    list.AddRectFilled(a, b, color, height * 0.08f);
    list.AddRect({a.x + height * 0.1f, a.y + height * 0.1f}, {b.x - height * 0.1f, b.y - height * 0.1f}, dark,
                 height * 0.05f, 0, height * 0.05f);
    list.AddCircleFilled({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, height * 0.24f, dark, 32);
    list.AddCircleFilled({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, height * 0.16f, Tone(color, 0.2f), 32);
}

void Lock(ImDrawList& list, const Frame& f, ImU32 color) {
    // The shackle: up the left leg, over the top (angles run clockwise on a y-down screen), down the right.
    list.PathLineTo(f(0.28f, 0.5f));
    list.PathArcTo(f(0.5f, 0.4f), f.side * 0.22f, cPi, 2.0f * cPi, 24);
    list.PathLineTo(f(0.72f, 0.5f));
    list.PathStroke(color, 0, f.side * 0.1f);
    list.AddRectFilled(f(0.15f, 0.45f), f(0.85f, 0.95f), color, f.side * 0.08f);
    list.AddCircleFilled(f(0.5f, 0.66f), f.side * 0.07f, Tone(color, -0.45f), 16);
    list.AddRectFilled(f(0.47f, 0.68f), f(0.53f, 0.82f), Tone(color, -0.45f));
}

ImVec2 Turn(ImVec2 p, int quarterTurns) { // about the unit square's centre, y down, clockwise
    for (int i = 0; i < quarterTurns; ++i) p = {1.0f - p.y, p.x};
    return p;
}

void Arrow(ImDrawList& list, const Frame& f, ImU32 color, int quarterTurns) {
    auto at = [&](float x, float y) {
        const ImVec2 p = Turn({x, y}, quarterTurns);
        return f(p.x, p.y);
    };
    const ImVec2 shaft[] = {at(0.1f, 0.4f), at(0.55f, 0.4f), at(0.55f, 0.6f), at(0.1f, 0.6f)};
    list.AddConvexPolyFilled(shaft, 4, color);
    list.AddTriangleFilled(at(0.5f, 0.15f), at(0.92f, 0.5f), at(0.5f, 0.85f), color);
}

void Heart(ImDrawList& list, const Frame& f, ImU32 color) {
    list.AddCircleFilled(f(0.3f, 0.36f), f.side * 0.22f, color, 32);
    list.AddCircleFilled(f(0.7f, 0.36f), f.side * 0.22f, color, 32);
    const ImVec2 bottom[] = {f(0.09f, 0.43f), f(0.5f, 0.42f), f(0.91f, 0.43f), f(0.5f, 0.9f)};
    list.AddConvexPolyFilled(bottom, 4, color);
}

} // namespace

ImU32 ToImColor(float r, float g, float b, float a, float alpha) {
    auto byte = [](float v) { return static_cast<ImU32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(r), byte(g), byte(b), byte(a * alpha));
}

ImU32 Tone(ImU32 color, float amount) {
    const float target = amount > 0.0f ? 255.0f : 0.0f;
    const float t = std::min(std::abs(amount), 1.0f);
    auto mix = [&](int shift) {
        const float v = static_cast<float>((color >> shift) & 0xFF);
        return static_cast<ImU32>(std::lround(v + (target - v) * t)) << shift;
    };
    return mix(IM_COL32_R_SHIFT) | mix(IM_COL32_G_SHIFT) | mix(IM_COL32_B_SHIFT) | (color & IM_COL32_A_MASK);
}

bool IsRoundIcon(std::string_view name) { return name == "circle" || name == "ring" || name == "coin"; }

bool DrawIcon(ImDrawList& list, std::string_view name, ImVec2 min, ImVec2 max, ImU32 color) {
    const Frame f = SquareIn(min, max);
    const ImVec2 center{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    const ImVec2 radii{(max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f};
    if (name == "circle" || name == "ring") {
        // An ellipse through the rect: a circle of the shorter radius scaled along the other axis.
        const int segments = 48;
        const float thickness = std::min(radii.x, radii.y) * 0.22f;
        for (int i = 0; i < segments; ++i) {
            const float angle = 2.0f * cPi * static_cast<float>(i) / segments;
            const float shrink = name == "ring" ? thickness * 0.5f : 0.0f;
            list.PathLineTo({center.x + (radii.x - shrink) * std::cos(angle), center.y + (radii.y - shrink) * std::sin(angle)});
        }
        if (name == "circle") list.PathFillConvex(color);
        else list.PathStroke(color, ImDrawFlags_Closed, thickness);
    } else if (name == "rounded") {
        list.AddRectFilled(min, max, color, std::min(radii.x, radii.y) * 0.5f);
    } else if (name == "star") {
        Star(list, f, color);
    } else if (name == "gem") {
        Gem(list, f, color);
    } else if (name == "coin") {
        Coin(list, min, max, color);
    } else if (name == "note") {
        Note(list, min, max, color);
    } else if (name == "lock") {
        Lock(list, f, color);
    } else if (name == "arrow" || name == "arrow-right") {
        Arrow(list, f, color, 0);
    } else if (name == "arrow-down") {
        Arrow(list, f, color, 1);
    } else if (name == "arrow-left") {
        Arrow(list, f, color, 2);
    } else if (name == "arrow-up") {
        Arrow(list, f, color, 3);
    } else if (name == "check") {
        const ImVec2 points[] = {f(0.12f, 0.52f), f(0.4f, 0.8f), f(0.9f, 0.22f)};
        list.AddPolyline(points, 3, color, 0, f.side * 0.14f);
    } else if (name == "cross") {
        list.AddLine(f(0.18f, 0.18f), f(0.82f, 0.82f), color, f.side * 0.14f);
        list.AddLine(f(0.82f, 0.18f), f(0.18f, 0.82f), color, f.side * 0.14f);
    } else if (name == "heart") {
        Heart(list, f, color);
    } else if (name == "play") {
        list.AddTriangleFilled(f(0.22f, 0.12f), f(0.88f, 0.5f), f(0.22f, 0.88f), color);
    } else {
        return false;
    }
    return true;
}

} // namespace WeldRun

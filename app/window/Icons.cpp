/*
 * Draws named icons as flat shapes on an ImGui draw list. DrawIcon searches a table of names and
 * function pointers that share one signature; a name it lacks goes on to DrawItemIcon. Some shapes
 * work on the caller's rect directly, while the others go through InSquare, which gives them a
 * centred square and lets them use coordinates from 0 to 1. Layers are painted back to front, with
 * shades of the one given colour made by Tone.
 */
#include "app/window/Icons.h"

#include "app/window/IconFrame.h"
#include "app/window/ItemIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace WeldRun {
namespace {

using Frame = IconFrame;

// Ten points 36 degrees apart, starting at the top and going clockwise, alternate between radius
// 0.5 and 0.2. The centre sits at 0.53 because the star reaches further up (0.5) than down (about
// 0.4).
void Star(ImDrawList& list, const Frame& f, ImU32 color) {
    std::array<ImVec2, 10> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = -cIconPi / 2 + static_cast<float>(i) * cIconPi / 5;
        const float radius = i % 2 == 0 ? 0.5f : 0.2f;
        points[static_cast<size_t>(i)] = f(0.5f + radius * std::cos(angle), 0.53f + radius * std::sin(angle));
    }
    // A convex pentagon of the inner points, then the five spikes on it.
    std::array<ImVec2, 5> inner;
    // Odd indices are the inner points. The whole outline is concave, which AddConvexPolyFilled
    // cannot fill, hence the split.
    for (size_t i = 0; i < 5; ++i)
        inner[i] = points[i * 2 + 1];
    list.AddConvexPolyFilled(inner.data(), 5, color);
    // Each spike joins an outer point to its two inner neighbours: i = 0 uses points 9, 0 and 1,
    // where the modulo wraps round, and i = 4 uses 7, 8 and 9.
    for (size_t i = 0; i < 5; ++i)
        list.AddTriangleFilled(points[(i * 2 + 9) % 10], points[i * 2], points[i * 2 + 1], color);
}

// The light crown covers the outline above y = 0.4; the dark facet and line start on that edge and
// meet at the bottom tip, so all of them must move together.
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
    // Half the shorter side, so the coin stays a circle in any rect: 100 by 60 gives radius 30, of
    // which the outer 4.2 show as the dark rim.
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
    // A rect of 200 by 60 becomes 120 by 60; one of 60 by 100 becomes 60 by 30. All later measures
    // are fractions of this height, so the border keeps its proportions.
    if (width > height * 2.0f)
        width = height * 2.0f;
    else
        height = std::min(height, width * 0.5f);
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
    // Runs from (0.28, 0.4) over (0.5, 0.18) to (0.72, 0.4), directly above the two legs.
    list.PathArcTo(f(0.5f, 0.4f), f.side * 0.22f, cIconPi, 2.0f * cIconPi, 24);
    list.PathLineTo(f(0.72f, 0.5f));
    list.PathStroke(color, 0, f.side * 0.1f);
    // Painted after the shackle, whose legs end at 0.5, so the body's top at 0.45 hides their open
    // ends.
    list.AddRectFilled(f(0.15f, 0.45f), f(0.85f, 0.95f), color, f.side * 0.08f);
    list.AddCircleFilled(f(0.5f, 0.66f), f.side * 0.07f, Tone(color, -0.45f), 16);
    list.AddRectFilled(f(0.47f, 0.68f), f(0.53f, 0.82f), Tone(color, -0.45f));
}

// One turn takes (0.92, 0.5) to (0.5, 0.92), right to bottom. Being a pure rotation, it keeps the
// order of a polygon's points clockwise; zero turns return the point unchanged.
ImVec2 Turn(ImVec2 p, int quarterTurns) { // about the unit square's centre, y down, clockwise
    for (int i = 0; i < quarterTurns; ++i)
        p = {1.0f - p.y, p.x};
    return p;
}

// The shape is laid out pointing right, and every point is turned before it is scaled to the
// frame, so the four directions share one set of coordinates.
void Arrow(ImDrawList& list, const Frame& f, ImU32 color, int quarterTurns) {
    auto at = [&](float x, float y) {
        const ImVec2 p = Turn({x, y}, quarterTurns);
        return f(p.x, p.y);
    };
    // The shaft ends at 0.55, inside the head that starts at 0.5, so that no seam shows between
    // them.
    const ImVec2 shaft[] = {at(0.1f, 0.4f), at(0.55f, 0.4f), at(0.55f, 0.6f), at(0.1f, 0.6f)};
    list.AddConvexPolyFilled(shaft, 4, color);
    list.AddTriangleFilled(at(0.5f, 0.15f), at(0.92f, 0.5f), at(0.5f, 0.85f), color);
}

void Heart(ImDrawList& list, const Frame& f, ImU32 color) {
    // The lobes span 0.08 to 0.52 and 0.48 to 0.92, overlapping in the middle.
    list.AddCircleFilled(f(0.3f, 0.36f), f.side * 0.22f, color, 32);
    list.AddCircleFilled(f(0.7f, 0.36f), f.side * 0.22f, color, 32);
    // The upper middle point lies slightly above its neighbours (0.42 against 0.43), which keeps
    // the polygon convex as the fill requires.
    const ImVec2 bottom[] = {f(0.09f, 0.43f), f(0.5f, 0.42f), f(0.91f, 0.43f), f(0.5f, 0.9f)};
    list.AddConvexPolyFilled(bottom, 4, color);
}

void Ellipse(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color, bool ring) {
    // An ellipse through the rect: round sprites follow the rect's shape.
    const ImVec2 center{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    const ImVec2 radii{(max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f};
    const float thickness = std::min(radii.x, radii.y) * 0.22f;
    // A stroke is centred on its path, so the ring's path moves in by half the thickness to stay
    // within the rect: 100 by 60 gives thickness 6.6 and path radii 46.7 and 26.7.
    const float shrink = ring ? thickness * 0.5f : 0.0f;
    constexpr int cSegments = 48;
    // Stops one step short of the full turn; the closed stroke or the fill joins the last point to
    // the first.
    for (int i = 0; i < cSegments; ++i) {
        const float angle = 2.0f * cIconPi * static_cast<float>(i) / cSegments;
        list.PathLineTo(
            {center.x + (radii.x - shrink) * std::cos(angle), center.y + (radii.y - shrink) * std::sin(angle)});
    }
    if (ring)
        list.PathStroke(color, ImDrawFlags_Closed, thickness);
    else
        list.PathFillConvex(color);
}

void Gear(ImDrawList& list, const Frame& f, ImU32 color) {
    constexpr int cTeeth = 8;
    for (int i = 0; i < cTeeth; ++i) {
        const float angle = 2.0f * cIconPi * static_cast<float>(i) / cTeeth;
        // The axes of one tooth: outwards from the centre, and at right angles to that. The same
        // four corners then serve all eight teeth.
        const ImVec2 along{std::cos(angle), std::sin(angle)}, across{-along.y, along.x};
        auto at = [&](float a, float b) {
            return f(0.5f + along.x * a + across.x * b, 0.5f + along.y * a + across.y * b);
        };
        const ImVec2 tooth[] = {at(0.3f, -0.08f), at(0.48f, -0.06f), at(0.48f, 0.06f), at(0.3f, 0.08f)};
        list.AddConvexPolyFilled(tooth, 4, color);
    }
    // The disc of radius 0.34 covers the tooth roots, which begin at 0.3. The hole is a darker
    // disc painted on top, not a gap showing the background.
    list.AddCircleFilled(f(0.5f, 0.5f), f.side * 0.34f, color, 40);
    list.AddCircleFilled(f(0.5f, 0.5f), f.side * 0.13f, Tone(color, -0.5f), 24);
}

void Restart(ImDrawList& list, const Frame& f, ImU32 color) {
    // Most of a circle, clockwise from the top right, ending in an arrow head.
    const float radius = f.side * 0.32f;
    // From -60 degrees through 288 degrees to 228, which leaves a gap of 72 degrees at the top for
    // the arrow head.
    const float from = -cIconPi / 3, to = from + 1.6f * cIconPi;
    list.PathArcTo(f(0.5f, 0.5f), radius, from, to, 40);
    list.PathStroke(color, 0, f.side * 0.11f);
    // In unit coordinates, unlike the arc above, which is in pixels; the 0.32 here must match the
    // factor in radius or the head leaves the stroke.
    const ImVec2 tip{0.5f + 0.32f * std::cos(to), 0.5f + 0.32f * std::sin(to)};
    // The tangent points the way the arc travels, so the head's tip lies 0.16 ahead of the arc's
    // end and its base spans 0.13 to either side of the stroke.
    const ImVec2 tangent{-std::sin(to), std::cos(to)}, outward{std::cos(to), std::sin(to)};
    list.AddTriangleFilled(f(tip.x + tangent.x * 0.16f, tip.y + tangent.y * 0.16f),
                           f(tip.x + outward.x * 0.13f, tip.y + outward.y * 0.13f),
                           f(tip.x - outward.x * 0.13f, tip.y - outward.y * 0.13f), color);
}

void Speaker(ImDrawList& list, const Frame& f, ImU32 color, bool on) {
    const ImVec2 body[] = {f(0.1f, 0.38f), f(0.28f, 0.38f), f(0.5f, 0.18f),
                           f(0.5f, 0.82f), f(0.28f, 0.62f), f(0.1f, 0.62f)};
    list.AddConvexPolyFilled(body, 6, color);
    if (on) {
        // Both waves are arcs of 45 degrees above and below the horizontal around the same centre,
        // so they stay parallel; PathStroke empties the path between them.
        list.PathArcTo(f(0.5f, 0.5f), f.side * 0.16f, -cIconPi / 4, cIconPi / 4, 12);
        list.PathStroke(color, 0, f.side * 0.07f);
        list.PathArcTo(f(0.5f, 0.5f), f.side * 0.32f, -cIconPi / 4, cIconPi / 4, 16);
        list.PathStroke(color, 0, f.side * 0.07f);
    } else {
        list.AddLine(f(0.62f, 0.36f), f(0.9f, 0.64f), color, f.side * 0.08f);
        list.AddLine(f(0.9f, 0.36f), f(0.62f, 0.64f), color, f.side * 0.08f);
    }
}

void Phone(ImDrawList& list, const Frame& f, ImU32 color, bool on) {
    list.AddRect(f(0.33f, 0.12f), f(0.67f, 0.88f), color, f.side * 0.06f, 0, f.side * 0.07f);
    list.AddLine(f(0.45f, 0.78f), f(0.55f, 0.78f), color, f.side * 0.05f);
    if (on) {
        // Mirrors one zigzag: the left one runs between x = 0.21 and 0.14, the right one between
        // 0.79 and 0.86, both clear of the case at 0.33 to 0.67.
        for (const float side : {-1.0f, 1.0f}) {
            const float x = 0.5f + side * 0.29f, dx = side * 0.07f;
            const ImVec2 wave[] = {f(x, 0.3f), f(x + dx, 0.4f), f(x, 0.5f), f(x + dx, 0.6f), f(x, 0.7f)};
            list.AddPolyline(wave, 5, color, 0, f.side * 0.05f);
        }
    } else {
        list.AddLine(f(0.15f, 0.15f), f(0.85f, 0.85f), color, f.side * 0.08f);
    }
}

void Key(ImDrawList& list, const Frame& f, ImU32 color) {
    list.AddCircle(f(0.3f, 0.5f), f.side * 0.16f, color, 24, f.side * 0.09f);
    // Starts at 0.45, within the ring's stroke (about 0.415 to 0.505), so the shaft joins the bow
    // without reaching into its hole.
    list.AddLine(f(0.45f, 0.5f), f(0.92f, 0.5f), color, f.side * 0.09f);
    list.AddLine(f(0.78f, 0.5f), f(0.78f, 0.66f), color, f.side * 0.08f);
    list.AddLine(f(0.9f, 0.5f), f(0.9f, 0.62f), color, f.side * 0.08f);
}

void Chest(ImDrawList& list, const Frame& f, ImU32 color) {
    list.AddRectFilled(f(0.08f, 0.42f), f(0.92f, 0.88f), color, f.side * 0.04f);
    list.AddRectFilled(f(0.08f, 0.18f), f(0.92f, 0.42f), Tone(color, -0.2f), f.side * 0.1f,
                       ImDrawFlags_RoundCornersTop);
    // Drawn last because the clasp straddles the seam between lid and box at 0.42.
    list.AddRectFilled(f(0.42f, 0.34f), f(0.58f, 0.54f), Tone(color, 0.5f), f.side * 0.03f);
}

// InSquare accepts only functions taking a list, a frame and a colour, so these wrappers fix the
// extra argument. Quarter turns count clockwise from right, which makes 1 down and 3 up.
void ArrowRight(ImDrawList& list, const Frame& f, ImU32 color) { Arrow(list, f, color, 0); }
void ArrowDown(ImDrawList& list, const Frame& f, ImU32 color) { Arrow(list, f, color, 1); }
void ArrowLeft(ImDrawList& list, const Frame& f, ImU32 color) { Arrow(list, f, color, 2); }
void ArrowUp(ImDrawList& list, const Frame& f, ImU32 color) { Arrow(list, f, color, 3); }
void SoundOn(ImDrawList& list, const Frame& f, ImU32 color) { Speaker(list, f, color, true); }
void SoundOff(ImDrawList& list, const Frame& f, ImU32 color) { Speaker(list, f, color, false); }
void VibrationOn(ImDrawList& list, const Frame& f, ImU32 color) { Phone(list, f, color, true); }
void VibrationOff(ImDrawList& list, const Frame& f, ImU32 color) { Phone(list, f, color, false); }

void Check(ImDrawList& list, const Frame& f, ImU32 color) {
    const ImVec2 points[] = {f(0.12f, 0.52f), f(0.4f, 0.8f), f(0.9f, 0.22f)};
    list.AddPolyline(points, 3, color, 0, f.side * 0.14f);
}

void Cross(ImDrawList& list, const Frame& f, ImU32 color) {
    list.AddLine(f(0.18f, 0.18f), f(0.82f, 0.82f), color, f.side * 0.14f);
    list.AddLine(f(0.82f, 0.18f), f(0.18f, 0.82f), color, f.side * 0.14f);
}

void Play(ImDrawList& list, const Frame& f, ImU32 color) {
    list.AddTriangleFilled(f(0.22f, 0.12f), f(0.88f, 0.5f), f(0.22f, 0.88f), color);
}

void Pause(ImDrawList& list, const Frame& f, ImU32 color) {
    list.AddRectFilled(f(0.2f, 0.15f), f(0.4f, 0.85f), color, f.side * 0.04f);
    list.AddRectFilled(f(0.6f, 0.15f), f(0.8f, 0.85f), color, f.side * 0.04f);
}

void Home(ImDrawList& list, const Frame& f, ImU32 color) {
    list.AddTriangleFilled(f(0.5f, 0.1f), f(0.95f, 0.5f), f(0.05f, 0.5f), color);
    // The walls start at 0.48, just under the roof's lower edge at 0.5, to avoid a gap.
    list.AddRectFilled(f(0.2f, 0.48f), f(0.8f, 0.9f), color);
    list.AddRectFilled(f(0.42f, 0.62f), f(0.58f, 0.9f), Tone(color, -0.4f));
}

void Video(ImDrawList& list, const Frame& f, ImU32 color) {
    list.AddRectFilled(f(0.05f, 0.2f), f(0.95f, 0.8f), color, f.side * 0.1f);
    list.AddTriangleFilled(f(0.4f, 0.33f), f(0.66f, 0.5f), f(0.4f, 0.67f), Tone(color, -0.55f));
}

void Circle(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color) { Ellipse(list, min, max, color, false); }
void Ring(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color) { Ellipse(list, min, max, color, true); }
void Rounded(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color) {
    // The corner radius is a quarter of the shorter side: 80 by 40 gives 10.
    list.AddRectFilled(min, max, color, std::min(max.x - min.x, max.y - min.y) * 0.25f);
}

using IconDraw = void (*)(ImDrawList&, ImVec2, ImVec2, ImU32);

// Square icons are drawn in a square fitted and centred in the rect.
template <void (*Draw)(ImDrawList&, const Frame&, ImU32)>
void InSquare(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color) {
    // The shape is a template argument, not a runtime one, so every instantiation is a plain
    // function whose address fits IconDraw.
    Draw(list, SquareIn(min, max), color);
}

struct IconEntry {
    std::string_view name;
    IconDraw draw;
};

// Searched from the top, so the first entry with a name wins, and an entry here takes precedence
// over an item icon of the same name. "arrow" and "arrow-right" draw the same shape.
const IconEntry cIcons[] = {
    {"circle", &Circle},
    {"ring", &Ring},
    {"rounded", &Rounded},
    {"coin", &Coin},
    {"note", &Note},
    {"star", &InSquare<&Star>},
    {"gem", &InSquare<&Gem>},
    {"lock", &InSquare<&Lock>},
    {"arrow", &InSquare<&ArrowRight>},
    {"arrow-right", &InSquare<&ArrowRight>},
    {"arrow-down", &InSquare<&ArrowDown>},
    {"arrow-left", &InSquare<&ArrowLeft>},
    {"arrow-up", &InSquare<&ArrowUp>},
    {"check", &InSquare<&Check>},
    {"cross", &InSquare<&Cross>},
    {"heart", &InSquare<&Heart>},
    {"play", &InSquare<&Play>},
    {"pause", &InSquare<&Pause>},
    {"home", &InSquare<&Home>},
    {"gear", &InSquare<&Gear>},
    {"restart", &InSquare<&Restart>},
    {"sound-on", &InSquare<&SoundOn>},
    {"sound-off", &InSquare<&SoundOff>},
    {"vibration-on", &InSquare<&VibrationOn>},
    {"vibration-off", &InSquare<&VibrationOff>},
    {"key", &InSquare<&Key>},
    {"chest", &InSquare<&Chest>},
    {"video", &InSquare<&Video>},
};

} // namespace

// Channels are clamped to 0..1 before rounding, so 1.2 gives 255 and cannot spill into the next
// byte. The two opacities multiply: a = 0.5 with alpha = 0.5 gives 64.
ImU32 ToImColor(float r, float g, float b, float a, float alpha) {
    auto byte = [](float v) { return static_cast<ImU32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(r), byte(g), byte(b), byte(a * alpha));
}

// Blends towards white for a positive amount and towards black for a negative one, leaving alpha
// alone. A channel of 200 at -0.3 becomes 140; one of 100 at 0.2 becomes 131.
ImU32 Tone(ImU32 color, float amount) {
    const float target = amount > 0.0f ? 255.0f : 0.0f;
    // Capped at 1 so that a larger amount stops at pure white or black; beyond it a channel would
    // leave 0..255 and corrupt its neighbours when shifted back.
    const float t = std::min(std::abs(amount), 1.0f);
    auto mix = [&](int shift) {
        const float v = static_cast<float>((color >> shift) & 0xFF);
        return static_cast<ImU32>(std::lround(v + (target - v) * t)) << shift;
    };
    return mix(IM_COL32_R_SHIFT) | mix(IM_COL32_G_SHIFT) | mix(IM_COL32_B_SHIFT) | (color & IM_COL32_A_MASK);
}

// Of these, "circle" and "ring" stretch with the rect while "coin" does not. The list is separate
// from the table, so a new round icon has to be added in both.
bool IsRoundIcon(std::string_view name) { return name == "circle" || name == "ring" || name == "coin"; }

bool DrawIcon(ImDrawList& list, std::string_view name, ImVec2 min, ImVec2 max, ImU32 color) {
    for (const IconEntry& entry : cIcons) {
        if (entry.name == name) {
            entry.draw(list, min, max, color);
            return true;
        }
    }
    // Item icons are also drawn in the centred square, and their result tells the caller whether
    // the name was known at all.
    return DrawItemIcon(list, name, SquareIn(min, max), color);
}

} // namespace WeldRun

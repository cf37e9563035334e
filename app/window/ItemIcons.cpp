/*
 * Paints each item picture as a pile of filled shapes and strokes, so the order of calls is the
 * order of the layers and later ones cover earlier ones. Coordinates are fractions of a square
 * with y down: the frame called with two numbers gives a point in the draw list's space, with one
 * number a length. DrawItemIcon looks the name up in a table of functions with one signature, then
 * tries the two welder prefixes, whose number shapes the machine. The draw list is the state these
 * functions share, including its current path, so each path begun here is stroked or filled before
 * the next one starts.
 */
#include "app/window/ItemIcons.h"

#include "app/window/Icons.h"

#include <array>
#include <charconv>
#include <cmath>

namespace WeldRun {
namespace {

using Frame = IconFrame;

constexpr ImU32 cWhite = IM_COL32(255, 255, 255, 255);
// Black at 60 of 255, so what lies under the picture still shows through the shadow.
constexpr ImU32 cShadow = IM_COL32(0, 0, 0, 60);

ImU32 Alpha(ImU32 color, float alpha) {
    const auto a = static_cast<ImU32>(static_cast<float>((color >> IM_COL32_A_SHIFT) & 0xFF) * alpha);
    return (color & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT);
}

// The part of a circle between two heights (y down, in the frame's units): a convex polygon.
void CircleBand(ImDrawList& list, const Frame& f, ImVec2 centre, float radius, float y0, float y1, ImU32 color) {
    // Ten steps mean eleven heights, each with a right and a left point, hence 22 points.
    constexpr int cSteps = 10;
    std::array<ImVec2, size_t{2} * (cSteps + 1)> points;
    auto halfWidth = [&](float y) {
        // Heights past the circle are pulled back to its edge, where the half width is 0; without
        // the clamp the square root would get a negative number. The last rainbow band needs this:
        // it ends at 0.925, while the circle ends at 0.92.
        const float d = std::clamp(y - centre.y, -radius, radius);
        return std::sqrt(radius * radius - d * d);
    };
    for (int i = 0; i <= cSteps; ++i) { // down the right side, then up the left
        // Right points fill the array from the front and left points from the back: i = 0 writes
        // slots 0 and 21, i = 10 writes 10 and 11. The outline therefore runs once round the band
        // without crossing itself, as the convex fill requires.
        const float y = y0 + (y1 - y0) * static_cast<float>(i) / cSteps;
        points[static_cast<size_t>(i)] = f(centre.x + halfWidth(y), y);
        points[static_cast<size_t>(2 * cSteps + 1 - i)] = f(centre.x - halfWidth(y), y);
    }
    list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), color);
}

// A lit ball: a darker rim, the body, a highlight at the top left.
void Ball(ImDrawList& list, const Frame& f, ImU32 color) {
    // The shadow has the ball's own radius but sits 0.02 right and 0.05 down, so just a thin
    // crescent of it stays visible once the rim covers the rest.
    list.AddCircleFilled(f(0.52f, 0.55f), f(0.42f), cShadow, 40);
    list.AddCircleFilled(f(0.5f, 0.5f), f(0.42f), Tone(color, -0.35f), 40);
    list.AddCircleFilled(f(0.48f, 0.48f), f(0.37f), color, 40);
    list.AddCircleFilled(f(0.38f, 0.36f), f(0.12f), Tone(color, 0.45f), 24);
    list.AddCircleFilled(f(0.35f, 0.33f), f(0.05f), Alpha(cWhite, 0.9f), 16);
}

// Two thin diamonds crossed at `at`, one upright and one lying. `size` is the distance from the
// centre to a tip in frame units, and each diamond's half width is 22% of it. With a translucent
// colour the middle is blended twice and comes out stronger than the tips.
void Sparkle(ImDrawList& list, const Frame& f, ImVec2 at, float size, ImU32 color) {
    const ImVec2 c = f(at.x, at.y);
    const float s = f(size), t = s * 0.22f;
    const ImVec2 vertical[] = {{c.x, c.y - s}, {c.x + t, c.y}, {c.x, c.y + s}, {c.x - t, c.y}};
    const ImVec2 horizontal[] = {{c.x - s, c.y}, {c.x, c.y - t}, {c.x + s, c.y}, {c.x, c.y + t}};
    list.AddConvexPolyFilled(vertical, 4, color);
    list.AddConvexPolyFilled(horizontal, 4, color);
}

void BallClassic(ImDrawList& list, const Frame& f, ImU32 color) {
    Ball(list, f, color);
    // The ripple of a weld bead across the ball.
    for (int i = 0; i < 3; ++i) {
        // The arc centres lie at x 0.3, 0.5 and 0.7, twice the arc radius apart, so the ripples
        // nearly meet. With y down, angles between 0 and pi are the lower half of a circle, which
        // makes each ripple sag.
        const float x = 0.3f + 0.2f * static_cast<float>(i);
        list.PathArcTo(f(x, 0.62f), f(0.1f), 0.15f * cIconPi, 0.85f * cIconPi, 10);
        list.PathStroke(Tone(color, -0.3f), 0, f(0.035f));
    }
}

void BallGolden(ImDrawList& list, const Frame& f, ImU32 color) {
    Ball(list, f, color);
    // The ring shares its centre with the body that Ball drew, not with the rim, so it stays even
    // inside the lit area.
    list.AddCircle(f(0.48f, 0.48f), f(0.29f), Tone(color, 0.3f), 32, f(0.03f));
    Sparkle(list, f, {0.74f, 0.26f}, 0.14f, cWhite);
    Sparkle(list, f, {0.62f, 0.7f}, 0.07f, Alpha(cWhite, 0.8f));
}

void BallRainbow(ImDrawList& list, const Frame& f, ImU32 color) {
    (void)color; // the colours are the rainbow's own
    constexpr ImU32 cBands[] = {IM_COL32(235, 60, 60, 255), IM_COL32(245, 150, 40, 255), IM_COL32(250, 220, 60, 255),
                                IM_COL32(80, 200, 90, 255), IM_COL32(60, 140, 235, 255), IM_COL32(150, 90, 220, 255)};
    list.AddCircleFilled(f(0.52f, 0.55f), f(0.42f), cShadow, 40);
    // Top and bottom are the circle's own limits, 0.5 - 0.42 and 0.5 + 0.42, which gives six bands
    // of 0.14 each.
    const float top = 0.08f, bottom = 0.92f, step = (bottom - top) / 6.0f;
    for (int i = 0; i < 6; ++i) {
        const float y0 = top + step * static_cast<float>(i);
        // Each band reaches 0.005 into the next one, which is then painted over it. Bands that
        // merely touched could let the shadow show through between their smoothed edges.
        CircleBand(list, f, {0.5f, 0.5f}, 0.42f, y0, y0 + step + 0.005f, cBands[i]);
    }
    // The stroke covers radii 0.395 to 0.425, so it also hides the slightly angular ends of the
    // bands.
    list.AddCircle(f(0.5f, 0.5f), f(0.41f), IM_COL32(0, 0, 0, 50), 40, f(0.03f));
    list.AddCircleFilled(f(0.36f, 0.33f), f(0.09f), Alpha(cWhite, 0.75f), 20);
}

// A cut stone seen from above: an octagon with a table and facets.
void BallRuby(ImDrawList& list, const Frame& f, ImU32 color) {
    std::array<ImVec2, 8> outer, inner;
    for (size_t i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees puts flat sides, not corners, at the top, bottom, left and
        // right.
        const float angle = cIconPi / 8 + static_cast<float>(i) * cIconPi / 4;
        outer[i] = f(0.5f + 0.43f * std::cos(angle), 0.5f + 0.43f * std::sin(angle));
        inner[i] = f(0.5f + 0.24f * std::cos(angle), 0.5f + 0.24f * std::sin(angle));
    }
    list.AddConvexPolyFilled(outer.data(), 8, Tone(color, -0.3f));
    for (size_t i = 0; i < 8; ++i) {
        // The wrap joins the last facet to corner 0 and closes the ring.
        const size_t j = (i + 1) % 8;
        const ImVec2 facet[] = {outer[i], outer[j], inner[j], inner[i]};
        // Even facets keep the plain colour. Of the odd ones, 1 (bottom) and 3 (left) are
        // darkened, and 5 (top) and 7 (right) are lightened, since angles grow clockwise when y
        // points down.
        list.AddConvexPolyFilled(facet, 4, i % 2 == 0 ? color : Tone(color, i < 4 ? -0.15f : 0.15f));
    }
    list.AddConvexPolyFilled(inner.data(), 8, Tone(color, 0.25f));
    // Corners 4 and 5 lie at 202.5 and 247.5 degrees, so this brighter wedge is at the upper left
    // of the table.
    list.AddTriangleFilled(inner[4], inner[5], f(0.5f, 0.5f), Tone(color, 0.5f));
    Sparkle(list, f, {0.36f, 0.36f}, 0.09f, cWhite);
}

// A brilliant-cut ball: a round stone with a star of triangular facets.
void BallGem(ImDrawList& list, const Frame& f, ImU32 color) {
    list.AddCircleFilled(f(0.52f, 0.55f), f(0.42f), cShadow, 40);
    list.AddCircleFilled(f(0.5f, 0.5f), f(0.42f), Tone(color, -0.2f), 40);
    constexpr int cPoints = 8;
    for (int i = 0; i < cPoints; ++i) {
        // Each facet has its base on the rim between a0 and a1 and its tip at radius 0.2 halfway
        // between them. The darker body stays visible in the gaps between neighbouring facets, and
        // these gaps form the points of the star.
        const float a0 = static_cast<float>(i) * 2.0f * cIconPi / cPoints, a1 = a0 + 2.0f * cIconPi / cPoints;
        const float mid = (a0 + a1) * 0.5f;
        const ImU32 shade = Tone(color, i % 2 == 0 ? 0.35f : -0.05f);
        list.AddTriangleFilled(f(0.5f + 0.42f * std::cos(a0), 0.5f + 0.42f * std::sin(a0)),
                               f(0.5f + 0.42f * std::cos(a1), 0.5f + 0.42f * std::sin(a1)),
                               f(0.5f + 0.2f * std::cos(mid), 0.5f + 0.2f * std::sin(mid)), shade);
    }
    std::array<ImVec2, cPoints> table;
    for (size_t i = 0; i < table.size(); ++i) {
        // The half step places the table's corners at the same angles and radius as the facet
        // tips, 22.5 degrees for i = 0, so the two meet exactly. Changing the 0.2 in one place
        // means changing it in the other.
        const float angle = (static_cast<float>(i) + 0.5f) * 2.0f * cIconPi / cPoints;
        table[i] = f(0.5f + 0.2f * std::cos(angle), 0.5f + 0.2f * std::sin(angle));
    }
    list.AddConvexPolyFilled(table.data(), cPoints, Tone(color, 0.55f));
    Sparkle(list, f, {0.7f, 0.3f}, 0.12f, cWhite);
}

void BallBronze(ImDrawList& list, const Frame& f, ImU32 color) {
    Ball(list, f, color);
    // Two hammered bands round a bearing.
    const ImU32 band = Tone(color, -0.4f);
    // Both arcs are centred high above the part they draw and use angles from 54 to 126 degrees,
    // so what shows is a shallow curve sagging across the ball. Their lowest points are 0.05 +
    // 0.55 = 0.6 and -0.15 + 0.55 = 0.4.
    list.PathArcTo(f(0.5f, 0.05f), f(0.55f), 0.3f * cIconPi, 0.7f * cIconPi, 16);
    list.PathStroke(band, 0, f(0.05f));
    list.PathArcTo(f(0.5f, -0.15f), f(0.55f), 0.3f * cIconPi, 0.7f * cIconPi, 16);
    list.PathStroke(band, 0, f(0.04f));
    // The dots follow the lower band: it passes y 0.6 at x 0.5 and about 0.56 at x 0.3 and 0.7,
    // which is why the middle dot is set 0.04 lower.
    for (const float x : {0.3f, 0.5f, 0.7f})
        list.AddCircleFilled(f(x, 0.56f + (x == 0.5f ? 0.04f : 0.0f)), f(0.025f), Tone(color, 0.4f), 8);
}

// Glass: a see-through ball with a rim, bubbles and a long reflection.
void BallGin(ImDrawList& list, const Frame& f, ImU32 color) {
    // Fainter than the shadow of the other balls, because the body drawn over it is itself
    // translucent and lets it through.
    list.AddCircleFilled(f(0.52f, 0.55f), f(0.42f), IM_COL32(0, 0, 0, 35), 40);
    list.AddCircleFilled(f(0.5f, 0.5f), f(0.42f), Alpha(color, 0.45f), 40);
    list.AddCircle(f(0.5f, 0.5f), f(0.4f), Tone(color, -0.2f), 40, f(0.04f));
    list.AddCircleFilled(f(0.62f, 0.64f), f(0.06f), Alpha(cWhite, 0.7f), 16);
    list.AddCircleFilled(f(0.7f, 0.5f), f(0.035f), Alpha(cWhite, 0.7f), 12);
    list.AddCircleFilled(f(0.56f, 0.76f), f(0.03f), Alpha(cWhite, 0.7f), 12);
    // Angles from 189 to 261 degrees are the upper left of the circle, where the other balls carry
    // their highlight too.
    list.PathArcTo(f(0.5f, 0.5f), f(0.3f), 1.05f * cIconPi, 1.45f * cIconPi, 12);
    list.PathStroke(Alpha(cWhite, 0.9f), 0, f(0.06f));
}

// Pearl: soft, with a pink and blue lustre round a wide glow.
void BallPearl(ImDrawList& list, const Frame& f, ImU32 color) {
    list.AddCircleFilled(f(0.52f, 0.55f), f(0.42f), cShadow, 40);
    list.AddCircleFilled(f(0.5f, 0.5f), f(0.42f), Tone(color, -0.2f), 40);
    list.AddCircleFilled(f(0.49f, 0.49f), f(0.38f), color, 40);
    // The two tinted rings are translucent and blend with the body under them, so the lustre
    // shifts with the image colour. The glow comes after them and softens their upper left part.
    list.AddCircle(f(0.5f, 0.5f), f(0.33f), IM_COL32(255, 170, 200, 110), 40, f(0.05f));
    list.AddCircle(f(0.5f, 0.5f), f(0.26f), IM_COL32(170, 200, 255, 90), 40, f(0.04f));
    list.AddCircleFilled(f(0.4f, 0.38f), f(0.15f), Alpha(cWhite, 0.5f), 24);
    list.AddCircleFilled(f(0.38f, 0.36f), f(0.07f), Alpha(cWhite, 0.9f), 16);
}

// Cobalt: deep blue metal with a bright streak across it.
void BallCobalt(ImDrawList& list, const Frame& f, ImU32 color) {
    Ball(list, f, color);
    const ImVec2 streak[] = {f(0.22f, 0.62f), f(0.6f, 0.2f), f(0.7f, 0.27f), f(0.3f, 0.7f)};
    // Tone keeps alpha, so the 0.7 still applies to the lightened colour and the ball's shading
    // shows through the streak.
    list.AddConvexPolyFilled(streak, 4, Alpha(Tone(color, 0.6f), 0.7f));
    Sparkle(list, f, {0.72f, 0.7f}, 0.08f, Alpha(cWhite, 0.85f));
}

void StatPower(ImDrawList& list, const Frame& f, ImU32 color) {
    const ImU32 edge = Tone(color, -0.35f);
    // A whole bolt is a concave outline, which the convex fill cannot draw, so it is built from
    // two convex quads that overlap around the middle. Both are filled before either is outlined;
    // otherwise the second fill would cover part of the first outline.
    const ImVec2 upper[] = {f(0.58f, 0.04f), f(0.2f, 0.56f), f(0.5f, 0.56f), f(0.66f, 0.4f)};
    const ImVec2 lower[] = {f(0.36f, 0.96f), f(0.8f, 0.42f), f(0.5f, 0.42f), f(0.34f, 0.6f)};
    list.AddConvexPolyFilled(upper, 4, color);
    list.AddConvexPolyFilled(lower, 4, color);
    list.AddPolyline(upper, 4, edge, ImDrawFlags_Closed, f(0.025f));
    list.AddPolyline(lower, 4, edge, ImDrawFlags_Closed, f(0.025f));
    list.AddTriangleFilled(f(0.56f, 0.12f), f(0.3f, 0.5f), f(0.42f, 0.5f), Tone(color, 0.45f));
}

void StatRate(ImDrawList& list, const Frame& f, ImU32 color) {
    const ImU32 dark = Tone(color, -0.45f);
    list.AddRectFilled(f(0.42f, 0.04f), f(0.58f, 0.14f), color, f(0.02f));
    list.AddRectFilled(f(0.47f, 0.12f), f(0.53f, 0.2f), color);
    list.AddLine(f(0.78f, 0.18f), f(0.86f, 0.26f), color, f(0.07f));
    list.AddCircleFilled(f(0.5f, 0.57f), f(0.38f), color, 40);
    list.AddCircleFilled(f(0.5f, 0.57f), f(0.3f), IM_COL32(255, 255, 255, 235), 40);
    // The elapsed part of a lap, then the hand.
    list.PathLineTo(f(0.5f, 0.57f));
    // The path already holds the centre point, so the arc closes into a pie slice. It runs from
    // -90 degrees (twelve o'clock) clockwise to 30 degrees, a third of a lap; a slice under 180
    // degrees stays convex, as the fill needs.
    list.PathArcTo(f(0.5f, 0.57f), f(0.26f), -cIconPi / 2, cIconPi / 6, 16);
    list.PathFillConvex(Alpha(color, 0.45f));
    for (int i = 0; i < 12; ++i) {
        // One tick every 30 degrees, from radius 0.25 to 0.29, inside the white dial of radius
        // 0.3.
        const float angle = static_cast<float>(i) * cIconPi / 6;
        const ImVec2 dir{std::cos(angle), std::sin(angle)};
        list.AddLine(f(0.5f + dir.x * 0.25f, 0.57f + dir.y * 0.25f), f(0.5f + dir.x * 0.29f, 0.57f + dir.y * 0.29f),
                     dark, f(0.02f));
    }
    // The hand uses the angle at which the slice ends; change both together or the hand leaves the
    // edge of the elapsed part.
    list.AddLine(f(0.5f, 0.57f), f(0.5f + 0.22f * std::cos(cIconPi / 6), 0.57f + 0.22f * std::sin(cIconPi / 6)), dark,
                 f(0.05f));
    list.AddCircleFilled(f(0.5f, 0.57f), f(0.05f), dark, 12);
}

// Unlike the other helpers this one takes a centre and radius already converted by the frame. Its
// details are fractions of the radius, so they keep their proportions at any coin size.
void CoinFace(ImDrawList& list, ImVec2 centre, float radius, ImU32 color) {
    list.AddCircleFilled(centre, radius, Tone(color, -0.3f), 32);
    list.AddCircleFilled(centre, radius * 0.84f, color, 32);
    list.AddCircle(centre, radius * 0.6f, Tone(color, -0.2f), 28, radius * 0.09f);
    list.AddRectFilled({centre.x - radius * 0.09f, centre.y - radius * 0.36f},
                       {centre.x + radius * 0.09f, centre.y + radius * 0.36f}, Tone(color, -0.2f));
}

constexpr ImU32 cGreen = IM_COL32(70, 200, 90, 255);

// (x, y) is the tip. `size` is both the height of the head and half its width, and the shaft ends
// 2.1 sizes below the tip: from 0.1 with size 0.17 the arrow reaches down to about 0.46. The head
// comes after the shaft so that its outline runs unbroken across the joint.
void UpArrow(ImDrawList& list, const Frame& f, float x, float y, float size, ImU32 color) {
    const ImU32 edge = Tone(color, -0.4f);
    const ImVec2 head[] = {f(x, y), f(x + size, y + size), f(x - size, y + size)};
    const ImVec2 shaft[] = {f(x - size * 0.4f, y + size), f(x + size * 0.4f, y + size),
                            f(x + size * 0.4f, y + size * 2.1f), f(x - size * 0.4f, y + size * 2.1f)};
    list.AddConvexPolyFilled(shaft, 4, color);
    list.AddConvexPolyFilled(head, 3, color);
    list.AddPolyline(head, 3, edge, ImDrawFlags_Closed, f(0.02f));
}

void StatIncome(ImDrawList& list, const Frame& f, ImU32 color) {
    CoinFace(list, f(0.42f, 0.56f), f(0.36f), color);
    // The green is fixed, so the arrow keeps its meaning whatever colour the coin is given.
    UpArrow(list, f, 0.78f, 0.1f, 0.17f, cGreen);
}

void StatSize(ImDrawList& list, const Frame& f, ImU32 color) {
    // A small ball beside a big one, and the arrow of growth between them.
    const ImU32 dark = Tone(color, -0.35f);
    list.AddCircleFilled(f(0.18f, 0.72f), f(0.13f), dark, 24);
    list.AddCircleFilled(f(0.17f, 0.71f), f(0.11f), color, 24);
    list.AddCircleFilled(f(0.64f, 0.56f), f(0.33f), dark, 36);
    list.AddCircleFilled(f(0.62f, 0.54f), f(0.29f), color, 36);
    list.AddCircleFilled(f(0.54f, 0.44f), f(0.08f), Tone(color, 0.5f), 16);
    list.AddLine(f(0.12f, 0.42f), f(0.3f, 0.2f), cWhite, f(0.06f));
    list.AddTriangleFilled(f(0.38f, 0.1f), f(0.34f, 0.3f), f(0.2f, 0.16f), cWhite);
    // A thin dark line inside the thicker white one, so the shaft can still be made out on a light
    // background.
    list.AddLine(f(0.12f, 0.42f), f(0.3f, 0.2f), Alpha(dark, 0.5f), f(0.015f));
}

void StatAccuracy(ImDrawList& list, const Frame& f, ImU32 color) {
    const ImVec2 c = f(0.5f, 0.5f);
    // Each disc covers the middle of the one before it, leaving rings 0.1 wide. Drawn smallest
    // first, the largest would hide them all.
    list.AddCircleFilled(c, f(0.42f), color, 40);
    list.AddCircleFilled(c, f(0.32f), cWhite, 40);
    list.AddCircleFilled(c, f(0.22f), color, 32);
    list.AddCircleFilled(c, f(0.12f), cWhite, 24);
    list.AddCircleFilled(c, f(0.06f), Tone(color, -0.3f), 16);
    const ImU32 dark = Tone(color, -0.5f);
    // The four hairs stop 0.24 short of the centre, just outside the inner coloured disc of radius
    // 0.22, so the bullseye stays free.
    list.AddLine(f(0.5f, 0.0f), f(0.5f, 0.26f), dark, f(0.04f));
    list.AddLine(f(0.5f, 0.74f), f(0.5f, 1.0f), dark, f(0.04f));
    list.AddLine(f(0.0f, 0.5f), f(0.26f, 0.5f), dark, f(0.04f));
    list.AddLine(f(0.74f, 0.5f), f(1.0f, 0.5f), dark, f(0.04f));
}

void Coins(ImDrawList& list, const Frame& f, ImU32 color) {
    // A stack of coins seen from the side, and one standing in front.
    for (int i = 0; i < 4; ++i) {
        // The stack is painted from the bottom up at y 0.78, 0.67, 0.56 and 0.45. A coin is 0.12
        // high and the step is 0.11, so each coin slightly overlaps the one below and no gap
        // opens.
        const float y = 0.78f - 0.11f * static_cast<float>(i);
        list.AddRectFilled(f(0.08f, y - 0.04f), f(0.56f, y + 0.06f), Tone(color, -0.3f), f(0.05f));
        list.AddRectFilled(f(0.08f, y - 0.06f), f(0.56f, y + 0.02f), color, f(0.04f));
        list.AddLine(f(0.12f, y - 0.02f), f(0.52f, y - 0.02f), Tone(color, 0.35f), f(0.015f));
    }
    CoinFace(list, f(0.67f, 0.62f), f(0.27f), color);
}

// A welding machine: a case with a handle, dials on its front, tier pips, a cable and a torch
// with its spark. Higher welders have more dials and pips; the animal skin adds ears and a heart.
void Welder(ImDrawList& list, const Frame& f, ImU32 color, int number, bool rare) {
    // Out of range numbers still give a picture: 0 is drawn as 1, and 99 as 20. This also keeps
    // the dial and pip counts below within the room on the case.
    number = std::clamp(number, 1, 20);
    // Pips count 1 to 5 within a group of five welders, and each new group adds a dial. Number 5
    // has one dial and five pips, 6 has two dials and one pip, and 20 has four dials and five
    // pips.
    const int dials = 1 + (number - 1) / 5;
    const int pips = 1 + (number - 1) % 5;
    const ImU32 dark = Tone(color, -0.45f), light = Tone(color, 0.45f);
    if (rare) {
        // The ears are drawn before the case so that it covers their lower edges.
        list.AddTriangleFilled(f(0.1f, 0.34f), f(0.16f, 0.12f), f(0.3f, 0.3f), dark);
        list.AddTriangleFilled(f(0.45f, 0.3f), f(0.6f, 0.12f), f(0.65f, 0.34f), dark);
        list.AddTriangleFilled(f(0.15f, 0.3f), f(0.17f, 0.19f), f(0.25f, 0.29f), IM_COL32(255, 160, 190, 255));
        list.AddTriangleFilled(f(0.5f, 0.29f), f(0.59f, 0.19f), f(0.61f, 0.3f), IM_COL32(255, 160, 190, 255));
    }
    // Angles from pi to 2 pi are the upper half of the circle. Its centre lies on the top edge of
    // the case at mid width, (0.05 + 0.7) / 2 = 0.375, so both ends of the handle meet the case.
    list.PathArcTo(f(0.375f, 0.3f), f(0.15f), cIconPi, 2.0f * cIconPi, 12);
    list.PathStroke(dark, 0, f(0.05f));
    list.AddRectFilled(f(0.05f, 0.3f), f(0.7f, 0.86f), dark, f(0.07f));
    list.AddRectFilled(f(0.07f, 0.32f), f(0.68f, 0.82f), color, f(0.06f));
    list.AddRectFilled(f(0.12f, 0.38f), f(0.63f, 0.64f), Tone(color, -0.25f), f(0.03f));
    for (int i = 0; i < dials; ++i) {
        // 0.51 is the width of the dark panel, 0.63 - 0.12, shared equally among the dials. Four
        // dials get 0.1275 each and a radius of 0.051; a single dial would get 0.204 and is held
        // at 0.1 to fit the panel's height.
        const float step = 0.51f / static_cast<float>(dials);
        const float x = 0.12f + step * (static_cast<float>(i) + 0.5f);
        const float r = std::min(0.1f, step * 0.4f);
        list.AddCircleFilled(f(x, 0.51f), f(r), cWhite, 20);
        list.AddLine(f(x, 0.51f), f(x + r * 0.7f, 0.51f - r * 0.7f), dark, f(0.02f));
    }
    for (int i = 0; i < pips; ++i) {
        // The fifth pip ends at 0.56, still inside the case, whose face ends at 0.68.
        const float x = 0.14f + 0.09f * static_cast<float>(i);
        list.AddRectFilled(f(x, 0.7f), f(x + 0.06f, 0.76f), light, f(0.01f));
    }
    // The cable loops out of the case to the torch on the right.
    list.AddBezierCubic(f(0.68f, 0.72f), f(0.86f, 0.95f), f(0.98f, 0.75f), f(0.86f, 0.52f), dark, f(0.035f), 16);
    const ImVec2 torch[] = {f(0.8f, 0.56f), f(0.9f, 0.5f), f(0.86f, 0.3f), f(0.78f, 0.34f)};
    list.AddConvexPolyFilled(torch, 4, IM_COL32(70, 70, 80, 255));
    list.AddLine(f(0.82f, 0.32f), f(0.8f, 0.22f), IM_COL32(150, 150, 160, 255), f(0.03f));
    Sparkle(list, f, {0.8f, 0.17f}, 0.1f, IM_COL32(255, 230, 120, 255));
    if (rare) {
        // The badge is drawn last to lie over the lower left of the case. Two small circles and a
        // triangle pointing down make the heart.
        const ImVec2 c = f(0.2f, 0.86f);
        list.AddCircleFilled(c, f(0.11f), cWhite, 20);
        list.AddCircleFilled(f(0.17f, 0.84f), f(0.035f), IM_COL32(235, 70, 110, 255), 12);
        list.AddCircleFilled(f(0.23f, 0.84f), f(0.035f), IM_COL32(235, 70, 110, 255), 12);
        list.AddTriangleFilled(f(0.135f, 0.855f), f(0.265f, 0.855f), f(0.2f, 0.93f), IM_COL32(235, 70, 110, 255));
    }
}

// Accepts the text only if all of it is one number that fits an int: "7" passes, while "", "7a"
// and an overflowing number fail. A minus sign is accepted, and Welder's clamp then turns the
// negative value into 1. `out` may already be changed when this returns false, as with "7a", so
// use it only on success.
bool ParseWelderNumber(std::string_view digits, int& out) {
    if (digits.empty()) return false;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return result.ec == std::errc{} && result.ptr == digits.data() + digits.size();
}

using Draw = void (*)(ImDrawList&, const Frame&, ImU32);
struct Entry {
    std::string_view name;
    Draw draw;
};
// A picture that needs just the frame and the colour is added with one row here. Welders are
// absent because their function also takes a number and the rare flag.
constexpr Entry cItems[] = {
    {"ball-classic", &BallClassic}, {"ball-golden", &BallGolden}, {"ball-rainbow", &BallRainbow},
    {"ball-ruby", &BallRuby},       {"ball-gem", &BallGem},       {"ball-bronze", &BallBronze},
    {"ball-gin", &BallGin},         {"ball-pearl", &BallPearl},   {"ball-cobalt", &BallCobalt},
    {"stat-power", &StatPower},     {"stat-rate", &StatRate},     {"stat-income", &StatIncome},
    {"stat-size", &StatSize},       {"stat-accuracy", &StatAccuracy}, {"coins", &Coins},
};

} // namespace

// Nothing is drawn unless the whole name is recognised, so after false the caller can still draw
// something else in the same place.
bool DrawItemIcon(ImDrawList& list, std::string_view name, const IconFrame& frame, ImU32 color) {
    for (const Entry& entry : cItems) {
        if (entry.name == name) {
            entry.draw(list, frame, color);
            return true;
        }
    }
    constexpr std::string_view cRare = "welder-rare-", cWelder = "welder-";
    int number = 0;
    // A rare name also begins with the plain prefix, but what follows it there, such as "rare-3",
    // is no number, so the two tests cannot both accept one name.
    if (name.starts_with(cRare) && ParseWelderNumber(name.substr(cRare.size()), number)) {
        Welder(list, frame, color, number, true);
        return true;
    }
    if (name.starts_with(cWelder) && ParseWelderNumber(name.substr(cWelder.size()), number)) {
        Welder(list, frame, color, number, false);
        return true;
    }
    return false;
}

} // namespace WeldRun

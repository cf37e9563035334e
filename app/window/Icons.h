#pragma once
#include <imgui.h>

#include <string_view>

namespace WeldRun {

// Procedural sprites for UI images, drawn with Dear ImGui into a rect (pixels, y down) in one
// colour (with lighter and darker tones of it for detail):
//   circle, ring, rounded (a rounded rectangle filling the rect), coin, note (a banknote),
//   star, gem, lock, arrow (pointing right; arrow-right, arrow-left, arrow-up, arrow-down),
//   check, cross, heart, play, pause, home, gear, restart, sound-on, sound-off, vibration-on,
//   vibration-off, key, chest, video, and the item pictures of ItemIcons.h (weld-ball materials,
//   stats, coins, welders).
// circle, ring and rounded take the rect's shape, note a 2:1 banknote inside it, coin the
// largest circle in it; the others are drawn in a square fitted and centred in the rect.
// Returns false for any other name (the caller draws its fallback).
bool DrawIcon(ImDrawList& list, std::string_view name, ImVec2 min, ImVec2 max, ImU32 color);

// True for sprites whose outline is the ellipse of their rect (circle, ring, coin), so a
// radial fill can be cut as a sector of it.
bool IsRoundIcon(std::string_view name);

// ImGui colour from RGBA 0..1 (display values), alpha multiplied by `alpha`.
ImU32 ToImColor(float r, float g, float b, float a, float alpha = 1.0f);
// The colour mixed towards white (amount > 0) or black (amount < 0), alpha kept.
ImU32 Tone(ImU32 color, float amount);

} // namespace WeldRun

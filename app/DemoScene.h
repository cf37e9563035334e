#pragma once

namespace Engine {
class World;
}

namespace WeldRun {

// The engine's demo scene, shown until the game's own scene exists (and with --demo): a road,
// lit shapes (the sphere and capsule spin and bob through a component, the box slides on a
// looping tween), a world label over the sphere, a virtual camera, and a UI panel with a title,
// a row of icons and a button. Each tap of the button makes the capsule jump (a tween), plays
// a click (a synthesised clip), and counts the taps in the world label.
//
// Objects are named so tests and scripts can find them:
//   "Demo Environment", "Demo Camera", "Demo Road", "Demo Box", "Demo Sphere", "Demo Cylinder",
//   "Demo Capsule", "Demo Label", "Demo Canvas", "Demo Panel", "Demo Title", "Demo Icons",
//   "Demo Button", "Demo Button Text".
// Call it once on a fresh world, before the first frame.
void BuildDemoScene(Engine::World& world);

// Texts the demo shows, for tests.
inline constexpr const char* cDemoTitle = "Weld Run";
inline constexpr const char* cDemoClipName = "demo-click";

} // namespace WeldRun

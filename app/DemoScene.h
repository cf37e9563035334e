#pragma once

namespace Engine {
class World;
}

namespace WeldRun {

// The engine's demo scene, shown until the game's own scene exists and with --demo: a road,
// lit shapes (some moving), a world label, a camera, and a UI panel with a title and a button.
// Objects are named so tests can find them:
//   "Demo Road", "Demo Box", "Demo Sphere", "Demo Cylinder", "Demo Capsule", "Demo Label",
//   "Demo Camera", "Demo Canvas", "Demo Panel", "Demo Title", "Demo Button".
void BuildDemoScene(Engine::World& world);

} // namespace WeldRun

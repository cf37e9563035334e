#pragma once

namespace Engine {
class World;
}

namespace WeldRun {

// The debug commands every runner gives input scripts: "dump" (write the state dump to the
// file named by the argument, now) and "quit" (end the run after this frame).
void RegisterScriptCommands(Engine::World& world);

} // namespace WeldRun

#pragma once

namespace Engine {
class World;
}

namespace Zalt::Core {

// The debug commands of the game (win, next, fail, retry, money N, level N, restart), run by the
// headless input script and the window's debug board. Each acts through the services' own
// operations and refuses to run before start-up has finished.
void RegisterGameDebugCommands(Engine::World& world);

} // namespace Zalt::Core

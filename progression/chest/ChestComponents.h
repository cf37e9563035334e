#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Zalt {
// The chest service, its small chests and the chest scene's helpers, with their data fields.
void RegisterChestComponents(Engine::ComponentRegistry& registry);
} // namespace Zalt

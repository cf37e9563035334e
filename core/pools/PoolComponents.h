#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Zalt::Core {

// Registers PoolManager's pools and the pooled kinds with the fields content/ sets on them.
void RegisterPoolComponents(Engine::ComponentRegistry& registry);

} // namespace Zalt::Core

#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Zalt {

// The tutorial's components and the operations level content may call on them by name.
void RegisterTutorialComponents(Engine::ComponentRegistry& registry);

} // namespace Zalt

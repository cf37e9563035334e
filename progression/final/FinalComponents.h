#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Zalt {

// The final sequence's level service and the components of the final section's scenery.
void RegisterFinalComponents(Engine::ComponentRegistry& registry);

} // namespace Zalt

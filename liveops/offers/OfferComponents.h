#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Zalt {

// The offer services, the offer panels with their fields, and the panels' button operations.
void RegisterOfferComponents(Engine::ComponentRegistry& registry);

} // namespace Zalt

#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Zalt {

// The clamp service and the road's features: clamp zones, split roads and the authoring-only
// components of the road.
void RegisterRoadComponents(Engine::ComponentRegistry& registry);

} // namespace Zalt

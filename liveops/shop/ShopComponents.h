#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Zalt {

// The shop's services, panels, tiles and showcase parts, with their data fields and the
// operations their buttons call.
void RegisterShopComponents(Engine::ComponentRegistry& registry);

} // namespace Zalt

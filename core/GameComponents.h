#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Zalt {

// Registers every game component with the fields designers set in content/, and the button
// operations the panels' data may call. One function per subsystem folder.
void RegisterGameComponents(Engine::ComponentRegistry& registry);

void RegisterCoreComponents(Engine::ComponentRegistry& registry);
void RegisterUiComponents(Engine::ComponentRegistry& registry);
void RegisterGameplayComponents(Engine::ComponentRegistry& registry);
void RegisterProgressionComponents(Engine::ComponentRegistry& registry);
void RegisterLiveopsComponents(Engine::ComponentRegistry& registry);

} // namespace Zalt

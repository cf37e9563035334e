#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Zalt {
// The win panel, the claim service and the multiplier gauge, with their data fields.
void RegisterWinComponents(Engine::ComponentRegistry& registry);
} // namespace Zalt

#pragma once

namespace Engine {

class ComponentRegistry;

// Registers the engine's own components under their class names ("MeshRenderer", "BoxCollider",
// ...) with their public fields; engine/prefab/README.md lists them. Call once per registry,
// before the game registers its own types.
void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace Engine

#pragma once
// Prefabs: object trees written as JSON in content/ (levels, panels, the main scene), turned into
// an Engine::Template. The format is described in engine/prefab/README.md.
//
//   ComponentRegistry registry;               // owned by the game, filled once at start-up
//   RegisterEngineComponents(registry);
//   registry.Register<Gate>("Gate").Field("speed", &Gate::speed);
//   RegisterPrefabFolder(world.Assets(), "Levels", registry);   // Assets/Levels/N.prefab
//
// Loading checks everything (unknown types and fields, value forms, references, includes) and
// fails as a whole: no half-built template. Building the template then cannot fail and reads no
// JSON. Loading costs a walk over the JSON plus a few allocations per node; building costs one
// object per node, one component per component entry and one call per field.
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabReadContext.h"
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Engine {

class AssetStore;

struct PrefabLoadOptions {
    // Reads included prefabs and asset-key fields. Empty: a prefab that includes another fails.
    PrefabSource source;
    // The prefab's own asset key, if it has one: an include of it is then reported as a cycle at once.
    std::string key;
};

// Reads a prefab into out. On failure returns false, leaves out untouched and sets error to
// every problem found, one per line, each naming its file and field path:
//   content/levels/3.json: children[2].components[0] (BoxCollider).size: expected [x, y, z]
// The template refers to nothing of the registry, the source or the JSON: they may go away.
[[nodiscard]] bool LoadPrefab(const nlohmann::json& asset, const std::string& file, const ComponentRegistry& registry, Template& out,
                std::string& error, const PrefabLoadOptions& options = {});

// A source that reads assets the way the store does: "Assets/<Folder>/<Name>.<ext>" is the file
// <content folder>/<folder in lower case>/<Name>.json, whatever the extension (".prefab" for
// prefabs, ".controller" for animator controllers, ...). The store must outlive the source.
PrefabSource AssetStoreSource(const AssetStore& store);

// Registers the prefab loader as the store's builder for a folder ("Levels": every
// "Assets/Levels/N.prefab"), with includes read through AssetStoreSource. The registry and the
// store must outlive the registration.
void RegisterPrefabFolder(AssetStore& store, const std::string& folder, const ComponentRegistry& registry);

} // namespace Engine

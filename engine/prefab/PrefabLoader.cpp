/*
 * Compiles prefab JSON into a description and wraps it in a Template that builds from it. The
 * builder registered for a store folder goes through the same load as a direct call, adding the
 * prefab's own key and a source that reads included keys from the store's files.
 */
#include "engine/prefab/PrefabLoader.h"

#include "engine/json/JsonParse.h"
#include "engine/platform/AssetStore.h"
#include "engine/prefab/PrefabCompiler.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

namespace Engine {

bool LoadPrefab(const nlohmann::json& asset, const std::string& file, const ComponentRegistry& registry, Template& out,
                std::string& error, const PrefabLoadOptions& options) {
    PrefabReadContext context(file, &options.source);
    auto description = std::make_shared<PrefabDetail::PrefabDescription>();
    PrefabDetail::PrefabCompiler compiler(registry, context);
    compiler.CompileFile(asset, options.key, *description);
    if (context.ErrorCount() > 0) {
        error.clear();
        for (const std::string& line : context.Errors()) {
            if (!error.empty()) error += '\n';
            error += line;
        }
        return false;
    }
    // These pointers lead into the registry and would dangle if it went away before the template.
    // They are cleared here because the description becomes const below.
    for (auto& component : description->components)
        component.type = nullptr;
    // Copies of this lambda share one description; const keeps a build from changing it for the
    // next.
    out = Template(file,
                   [description = std::shared_ptr<const PrefabDetail::PrefabDescription>(std::move(description))](
                       Scene& scene, Transform* parent) -> GameObject& {
                       return PrefabDetail::BuildPrefab(*description, scene, parent);
                   });
    return true;
}

PrefabSource AssetStoreSource(const AssetStore& store) {
    return [&store](std::string_view key, nlohmann::json& out, std::string& file, std::string& error) {
        // The store maps prefab keys; other asset kinds follow the same rule with their own extension.
        std::string prefabKey(key);
        const size_t dot = prefabKey.rfind('.');
        const size_t slash = prefabKey.rfind('/');
        // Only a dot after the last slash starts an extension: "Assets/UI/Door.controller" becomes
        // "Assets/UI/Door.prefab", while "Assets/v1.2/Door" stays as it is.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            prefabKey = prefabKey.substr(0, dot) + ".prefab";
        const std::filesystem::path path = store.PathFor(prefabKey, error);
        if (path.empty()) {
            // The store saw the rewritten key, so its message gives way to one showing the key as
            // written.
            if (prefabKey != key)
                error = "asset key '" + std::string(key) + "' does not have the form 'Assets/<Folder>/<Name>.<kind>'";
            return false;
        }
        file = path.string();
        return ReadJsonFile(path, out, error);
    };
}

void RegisterPrefabFolder(AssetStore& store, const std::string& folder, const ComponentRegistry& registry) {
    PrefabSource source = AssetStoreSource(store);
    store.RegisterBuilder(folder, [&registry, source = std::move(source), folder](const nlohmann::json& asset,
                                                                                  const std::string& file,
                                                                                  Template& out, std::string& error) {
        PrefabLoadOptions options;
        options.source = source;
        // For folder "Levels" and file "content/levels/3.json" this gives
        // "Assets/Levels/3.prefab", the form an include of it would use.
        options.key = "Assets/" + folder + "/" + std::filesystem::path(file).stem().string() + ".prefab";
        if (LoadPrefab(asset, file, registry, out, error, options)) return true;
        // The store puts the file in front of the whole text; the first line already names it.
        const std::string prefix = file + ": ";
        // Only the first line is trimmed, and only when it names this file; a problem in an
        // included file keeps its own name.
        if (error.starts_with(prefix)) error.erase(0, prefix.size());
        return false;
    });
}

} // namespace Engine

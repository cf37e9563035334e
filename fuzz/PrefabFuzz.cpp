// The prefab (level) reader with the game's component registry: any text is read or refused
// with an error, never a crash, however deep or long.
#include "core/GameComponents.h"
#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/EngineComponents.h"
#include "engine/prefab/PrefabLoader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine::ComponentRegistry* registry = [] {
        Engine::Log::SetConsoleEnabled(false);
        auto* made = new Engine::ComponentRegistry();
        Engine::RegisterEngineComponents(*made);
        Zalt::RegisterGameComponents(*made);
        return made;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json json;
    std::string error;
    if (!Engine::ParseJson(text, json, error)) return 0;
    Engine::Template loaded;
    Engine::PrefabLoadOptions options; // no source: an include is refused, the reader alone is under test
    (void)Engine::LoadPrefab(json, "fuzz.json", *registry, loaded, error, options);
    return 0;
}

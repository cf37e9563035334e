#include "publisher/PublisherSettings.h"

#include "engine/core/Log.h"

namespace Pelinor {

bool PublisherSettings::Load(const std::filesystem::path& file, PublisherSettings& settings) {
    nlohmann::json json;
    std::string error;
    if (!Engine::ReadJsonFile(file, json, error)) {
        Engine::Log::Error("publisher settings: {}; using the built-in values", error);
        return false;
    }
    if (!Engine::FromJsonValue(json, settings, error)) {
        Engine::Log::Error("publisher settings: {}: {}", file.string(), error);
        return false;
    }
    return true;
}

} // namespace Pelinor

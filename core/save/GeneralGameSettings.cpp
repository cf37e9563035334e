#include "core/save/GeneralGameSettings.h"

#include "engine/core/Log.h"

namespace Zalt::Core {

bool GeneralGameSettings::Load(const std::filesystem::path& file, GeneralGameSettings& settings) {
    nlohmann::json json;
    std::string error;
    if (!Engine::ReadJsonFile(file, json, error)) {
        Engine::Log::Error("{}", error);
        return false;
    }
    if (!Engine::FromJsonValue(json, settings, error)) {
        Engine::Log::Error("{}: {}", file.string(), error);
        return false;
    }
    return true;
}

} // namespace Zalt::Core

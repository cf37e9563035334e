/*
 * Fills the settings from a JSON file through the engine's reader and turns a failure into one
 * error line and a false result.
 */
#include "core/save/GeneralGameSettings.h"

#include "engine/core/Log.h"

namespace Zalt::Core {

bool GeneralGameSettings::Load(const std::filesystem::path& file, GeneralGameSettings& settings) {
    std::string error;
    if (Engine::FromJsonFile(file, settings, error)) return true;
    Engine::Log::Error("{}", error);
    return false;
}

} // namespace Zalt::Core

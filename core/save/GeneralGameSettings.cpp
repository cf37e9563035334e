/*
 * Fills the settings from their JSON file, logging a failed read.
 */
#include "core/save/GeneralGameSettings.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Zalt::Core {

bool GeneralGameSettings::Load(const std::filesystem::path& file, GeneralGameSettings& settings) {
    std::string error;
    const bool read = Engine::FromJsonFile(file, settings, error);
    if (!read) Engine::Log::Error("{}", error);
    // Applied after a failed read too; a file asking for 1024 gets 65536.
    settings.MaxFileBytes = std::clamp(settings.MaxFileBytes, cMinFileBytes, cMaxFileBytes);
    return read;
}

} // namespace Zalt::Core

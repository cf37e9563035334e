/*
 * Fills the settings record from a JSON file and reports failure as one logged error and a false
 * result.
 */
#include "gameplay/touch/TouchSettings.h"

#include "engine/core/Log.h"

bool TouchSettings::Load(const std::filesystem::path& file, TouchSettings& settings) {
    std::string error;
    if (Engine::FromJsonFile(file, settings, error)) return true;
    Engine::Log::Error("{}", error);
    return false;
}

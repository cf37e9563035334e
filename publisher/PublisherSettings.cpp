/*
 * Fills the settings from a JSON file and turns a failure into one error line and a false return.
 */
#include "publisher/PublisherSettings.h"

#include "engine/core/Log.h"

namespace Pelinor {

bool PublisherSettings::Load(const std::filesystem::path& file, PublisherSettings& settings) {
    std::string error;
    if (Engine::FromJsonFile(file, settings, error)) return true;
    Engine::Log::Error("publisher settings: {}; using the built-in values for the rest", error);
    return false;
}

} // namespace Pelinor

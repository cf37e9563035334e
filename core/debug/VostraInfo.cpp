/*
 * Opens the publisher SDK's settings view on request and turns a std::exception from it into an
 * error line.
 */
#include "core/debug/VostraInfo.h"

#include "engine/core/Log.h"
#include "publisher/PelinorAnalytics.h"

#include <exception>

namespace Zalt::Core {

void VostraInfo::ShowInfo() {
    try {
        Pelinor::ShowSettingsView();
    } catch (const std::exception&) {
        Engine::Log::Error("you must put \"vostra scene\"");
    }
}

} // namespace Zalt::Core

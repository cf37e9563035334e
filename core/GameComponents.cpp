/*
 * Passes one registry through the five subsystem registration functions in turn, so that a single
 * call covers them all.
 */
#include "core/GameComponents.h"

namespace Zalt {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    RegisterCoreComponents(registry);
    RegisterUiComponents(registry);
    RegisterGameplayComponents(registry);
    RegisterProgressionComponents(registry);
    RegisterLiveopsComponents(registry);
}

} // namespace Zalt

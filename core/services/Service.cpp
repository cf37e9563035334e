/*
 * Registers a service with the current registry when it awakes; the kept registry pointer is null
 * if there is none.
 */
#include "core/services/Service.h"

namespace Zalt::Core {

void Service::Awake() {
    _serviceManager = ServiceManager::Instance;
    if (_serviceManager)
        _serviceManager->RegisterCoreManager(*this);
    else
        Engine::Log::Error("failed to register {}: no service registry in the scene", ClassName());
}

} // namespace Zalt::Core

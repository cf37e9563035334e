/*
 * Keeps service pointers by class name and publishes the registry through a static pointer, which
 * services read when they awake.
 */
#include "core/services/ServiceManager.h"

#include "core/services/Service.h"

namespace Zalt::Core {

ServiceManager* ServiceManager::Instance = nullptr;

void ServiceManager::Awake() {
    Instance = this;
    _services.clear();
}

void ServiceManager::OnDestroy() {
    // A later registry may have taken over Instance; destroying the older one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void ServiceManager::RegisterCoreManager(Service& service) {
    const std::string_view name = service.ClassName();
    if (_services.contains(name)) {
        Engine::Log::Error("failed to register {}", name);
        return;
    }
    _services.emplace(std::string(name), &service);
}

} // namespace Zalt::Core

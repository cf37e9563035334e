/*
 * Connects a level service on creation: it caches the core managers, registers the service under
 * its class name, and calls OnAwake last, so overrides find the managers already set.
 */
#include "core/level/InGameService.h"

#include "core/level/GameManager.h"
#include "core/save/DataManager.h"
#include "core/services/ServiceManager.h"

namespace Zalt::InGame {

void InGameService::Awake() {
    _serviceManager = Core::ServiceManager::Instance;
    _gameManager = _serviceManager->GetCoreManager<Core::GameManager>();
    _dataManager = _serviceManager->GetCoreManager<Core::DataManager>();
    _gameManager->Register(std::string(ClassName()), *this);
    OnAwake();
}

} // namespace Zalt::InGame

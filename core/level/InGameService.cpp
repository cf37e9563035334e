/*
 * Gives each level service its shared pointers, then registers it with the game manager by class
 * name.
 */
#include "core/level/InGameService.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"

namespace Zalt::InGame {

void InGameService::Awake() {
    const Core::MainServices& services = Core::Services(*this);
    _serviceManager = &services.Registry;
    _gameManager = &services.Game;
    _dataManager = &services.Data;
    _levelServices = _gameManager->Services(); // this instance's, filled when it was built
    _gameManager->Register(std::string(ClassName()), *this);
    // Runs last, so overrides can already use the pointers assigned above.
    OnAwake();
}

} // namespace Zalt::InGame

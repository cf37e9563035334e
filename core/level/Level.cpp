/*
 * Hands the new container to the game manager before emptying its service map.
 */
#include "core/level/Level.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"

namespace Zalt::InGame {

void Level::Awake() {
    const Core::MainServices& services = Core::Services(*this);
    _service = &services.Registry;
    services.Game.SetLevel(this);
    Initialize();
}

void Level::Initialize() {
    _dataManager = &Core::Services(*this).Data;
    // Entries registered before this call are lost.
    _services.clear();
}

} // namespace Zalt::InGame

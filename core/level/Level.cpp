/*
 * Makes this instance the level GameManager looks services up in and empties its service map, so
 * it must wake before its services register.
 */
#include "core/level/Level.h"

#include "core/level/GameManager.h"
#include "core/save/DataManager.h"
#include "core/services/ServiceManager.h"

namespace Zalt::InGame {

void Level::Awake() {
    _service = Core::ServiceManager::Instance;
    _service->GetCoreManager<Core::GameManager>()->SetLevel(this);
    Initialize();
}

void Level::Initialize() {
    _dataManager = _service->GetCoreManager<Core::DataManager>();
    _services.clear();
}

} // namespace Zalt::InGame

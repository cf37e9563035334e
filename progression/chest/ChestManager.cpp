#include "progression/chest/ChestManager.h"

namespace Zalt::Core {

Engine::Routine ChestManager::Initialize() {
    co_await _waitForEndOfFrame;
}

void ChestManager::OpenChest() {}

} // namespace Zalt::Core

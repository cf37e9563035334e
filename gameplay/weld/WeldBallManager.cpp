#include "gameplay/weld/WeldBallManager.h"

namespace Zalt::Core {

Engine::Routine WeldBallManager::Initialize() {
    co_await _waitForEndOfFrame;
}

void WeldBallManager::InGameInitializeSet() {}

} // namespace Zalt::Core

#include "progression/win/ClaimManager.h"

namespace Zalt::Core {

Engine::Routine ClaimManager::Initialize() {
    co_await _waitForEndOfFrame;
}

} // namespace Zalt::Core

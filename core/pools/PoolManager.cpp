#include "core/pools/PoolManager.h"

namespace Zalt::Core {

Engine::Routine PoolManager::Initialize() {
    co_await _waitForEndOfFrame;
}

} // namespace Zalt::Core

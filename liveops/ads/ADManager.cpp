#include "liveops/ads/ADManager.h"

namespace Zalt::Core {

Engine::Routine ADManager::Initialize() {
    co_await _waitForEndOfFrame;
}

} // namespace Zalt::Core

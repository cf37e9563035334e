#include "liveops/sound/HapticManager.h"

namespace Zalt::Core {

Engine::Routine HapticManager::Initialize() {
    co_await _waitForEndOfFrame;
}

} // namespace Zalt::Core

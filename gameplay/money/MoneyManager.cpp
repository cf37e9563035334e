#include "gameplay/money/MoneyManager.h"

namespace Zalt::Core {

Engine::Routine MoneyManager::Initialize() {
    co_await _waitForEndOfFrame;
}

} // namespace Zalt::Core

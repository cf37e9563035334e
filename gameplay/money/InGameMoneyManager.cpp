#include "gameplay/money/InGameMoneyManager.h"

namespace Zalt::InGame {

Engine::Routine InGameMoneyManager::Initialize() { co_await _waitForEndFrame; }

} // namespace Zalt::InGame

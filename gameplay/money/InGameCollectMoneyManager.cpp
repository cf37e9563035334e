#include "gameplay/money/InGameCollectMoneyManager.h"

namespace Zalt::InGame {

Engine::Routine InGameCollectMoneyManager::Initialize() { co_await _waitForEndFrame; }

} // namespace Zalt::InGame

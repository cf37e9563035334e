#include "gameplay/road/InGameClampManager.h"

namespace Zalt::InGame {

Engine::Routine InGameClampManager::Initialize() { co_await _waitForEndFrame; }

} // namespace Zalt::InGame

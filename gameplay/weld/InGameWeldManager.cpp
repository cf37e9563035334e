#include "gameplay/weld/InGameWeldManager.h"

namespace Zalt::InGame {

Engine::Routine InGameWeldManager::Initialize() { co_await _waitForEndFrame; }

} // namespace Zalt::InGame

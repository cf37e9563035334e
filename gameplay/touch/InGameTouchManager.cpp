#include "gameplay/touch/InGameTouchManager.h"

namespace Zalt::InGame {

Engine::Routine InGameTouchManager::Initialize() { co_await _waitForEndFrame; }

} // namespace Zalt::InGame

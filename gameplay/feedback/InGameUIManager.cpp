#include "gameplay/feedback/InGameUIManager.h"

namespace Zalt::InGame {

Engine::Routine InGameUIManager::Initialize() { co_await _waitForEndFrame; }

} // namespace Zalt::InGame

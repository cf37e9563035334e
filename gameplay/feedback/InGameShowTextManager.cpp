#include "gameplay/feedback/InGameShowTextManager.h"

namespace Zalt::InGame {

Engine::Routine InGameShowTextManager::Initialize() { co_await _waitForEndFrame; }

} // namespace Zalt::InGame

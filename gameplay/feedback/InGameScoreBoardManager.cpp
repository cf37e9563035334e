#include "gameplay/feedback/InGameScoreBoardManager.h"

namespace Zalt::InGame {

Engine::Routine InGameScoreBoardManager::Initialize() { co_await _waitForEndFrame; }

} // namespace Zalt::InGame

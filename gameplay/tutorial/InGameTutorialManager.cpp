#include "gameplay/tutorial/InGameTutorialManager.h"

namespace Zalt::InGame {

Engine::Routine InGameTutorialManager::Initialize() { co_await _waitForEndFrame; }

} // namespace Zalt::InGame

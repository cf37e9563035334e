#include "progression/final/InGameFinalManager.h"

namespace Zalt::InGame {

Engine::Routine InGameFinalManager::Initialize() { co_await _waitForEndFrame; }

} // namespace Zalt::InGame

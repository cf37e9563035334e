#include "core/level/InGameSaveSystemManager.h"

namespace Zalt::InGame {

Engine::Routine InGameSaveSystemManager::Initialize() { co_await _waitForEndFrame; }

} // namespace Zalt::InGame

#include "gameplay/character/InGameCharacterManager.h"

namespace Zalt::InGame {

Engine::Routine InGameCharacterManager::Initialize() { co_await _waitForEndFrame; }

} // namespace Zalt::InGame

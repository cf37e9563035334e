#include "gameplay/tutorial/TutorialManager.h"

namespace Zalt::Core {

Engine::Routine TutorialManager::Initialize() {
    co_await _waitForEndOfFrame;
}

} // namespace Zalt::Core

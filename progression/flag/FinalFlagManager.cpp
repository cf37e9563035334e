#include "progression/flag/FinalFlagManager.h"

namespace Zalt::Core {

Engine::Routine FinalFlagManager::Initialize() {
    co_await _waitForEndOfFrame;
}

void FinalFlagManager::FlagInitialize() {}

} // namespace Zalt::Core

#include "progression/win/ClaimManager.h"

namespace Zalt::Core {

Engine::Routine ClaimManager::Initialize() {
    co_await _waitForEndOfFrame;
}

void ClaimManager::OpenLoadingClaimOffer() {}

} // namespace Zalt::Core

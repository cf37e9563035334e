#include "liveops/offers/OfferGenerateManager.h"

namespace Zalt::Core {

Engine::Routine OfferGenerateManager::Initialize() { co_await _waitForEndOfFrame; }

} // namespace Zalt::Core

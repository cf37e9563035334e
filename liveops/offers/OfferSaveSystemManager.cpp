/*
 * Waits one frame on initialization and does nothing else.
 */
#include "liveops/offers/OfferSaveSystemManager.h"

namespace Zalt::Core {

Engine::Routine OfferSaveSystemManager::Initialize() { co_await Engine::NextFrame{}; }

} // namespace Zalt::Core

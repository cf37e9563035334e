#include "liveops/offers/SpecialOfferManager.h"

namespace Zalt::Core {

Engine::Routine SpecialOfferManager::Initialize() { co_await Engine::NextFrame{}; }

} // namespace Zalt::Core

#include "liveops/offers/OfferManager.h"

namespace Zalt::Core {

Engine::Routine OfferManager::Initialize() { co_await Engine::NextFrame{}; }

// Offers are shown once the offer panels exist; until then no offer is displayed.
bool OfferManager::CallGameStart() { return false; }
bool OfferManager::CallGameStartMini() { return false; }
bool OfferManager::CallStartWithBetterWelder() { return false; }
bool OfferManager::CallRareWelder() { return false; }

} // namespace Zalt::Core

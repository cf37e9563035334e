#include "liveops/offers/OfferManager.h"

namespace Zalt::Core {

Engine::Routine OfferManager::Initialize() { co_await Engine::NextFrame{}; }

bool OfferManager::CallGameStart() { return false; }
bool OfferManager::CallGameStartMini() { return false; }
bool OfferManager::CallStartWithBetterWelder() { return false; }
bool OfferManager::CallRareWelder() { return false; }
bool OfferManager::CallGameEnd() { return false; }
bool OfferManager::CallGameEndMini() { return false; }
bool OfferManager::CallClaim() { return false; }
void OfferManager::CheckAllOffers() {}

const OfferHelper* OfferManager::GetOfferHelper(int, OfferType) const { return nullptr; }
WelderType OfferManager::BetterWelderFor(int) { return WelderType::Empty; }

} // namespace Zalt::Core

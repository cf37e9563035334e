#include "liveops/offers/OfferDataSetManager.h"

#include "liveops/offers/SpecialOfferPanel.h"

namespace Zalt::Core {

Engine::Routine OfferDataSetManager::Initialize() { co_await Engine::NextFrame{}; }

const OfferDataSet* OfferDataSetManager::GetDataSet(MainOfferType) const { return nullptr; }
const MiniOfferDataSet* OfferDataSetManager::GetMiniDataSet(MiniOfferType) const { return nullptr; }
const BetterWelderDataSet* OfferDataSetManager::GetBetterWelderDataSet(WelderType) const { return nullptr; }
const RareWelderDataSet* OfferDataSetManager::GetRareWelderDataSet(WelderType) const { return nullptr; }

} // namespace Zalt::Core

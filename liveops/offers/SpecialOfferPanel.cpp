#include "liveops/offers/SpecialOfferPanel.h"

namespace Zalt::Core {

void SpecialOfferPanel::RewardedResult(VQRewardedAdResult) {}
void SpecialOfferPanel::ClosePanel() { UIPanel::ClosePanel(); }
void SpecialOfferPanel::EarnMiniOffer(MiniOfferType, float) {}

} // namespace Zalt::Core

#pragma once
#include "core/services/Service.h"
#include "liveops/offers/OfferTypes.h"

#include <vector>

namespace Zalt::Core {

// Puts offers in front of the player at fixed moments of a level, from the remote offer list.
class OfferManager : public Service {
public:
    ZALT_CLASS_NAME(OfferManager)

    Engine::Routine Initialize() override;

    // Each returns true when it displayed an offer.
    bool CallGameStart();
    bool CallGameStartMini();
    bool CallStartWithBetterWelder();
    bool CallRareWelder();

    // The remote configuration's offer list, shared, not copied; set when it is read.
    std::vector<OfferHelper>* AllOfferList = nullptr;
};

} // namespace Zalt::Core

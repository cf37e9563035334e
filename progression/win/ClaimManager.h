#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class ClaimManager : public Service {
public:
    ZALT_CLASS_NAME(ClaimManager)

    Engine::Routine Initialize() override;
    // Starts the claim progress picture, then the gauge and the late collect button.
    void OpenLoadingClaimOffer();
};

} // namespace Zalt::Core

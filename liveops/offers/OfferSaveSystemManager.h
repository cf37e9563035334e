/*
 * Declares a service that only overrides Initialize and holds no data.
 */
#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class OfferSaveSystemManager : public Service {
public:
    ZALT_CLASS_NAME(OfferSaveSystemManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::Core

#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class OfferGenerateManager : public Service {
public:
    ZALT_CLASS_NAME(OfferGenerateManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::Core

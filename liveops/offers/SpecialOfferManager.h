#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class SpecialOfferManager : public Service {
public:
    ZALT_CLASS_NAME(SpecialOfferManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::Core

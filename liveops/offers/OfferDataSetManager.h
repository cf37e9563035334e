#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class OfferDataSetManager : public Service {
public:
    ZALT_CLASS_NAME(OfferDataSetManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::Core

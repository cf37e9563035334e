#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class ShopManager : public Service {
public:
    ZALT_CLASS_NAME(ShopManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::Core

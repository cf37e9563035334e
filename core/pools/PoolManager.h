#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class PoolManager : public Service {
public:
    ZALT_CLASS_NAME(PoolManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::Core

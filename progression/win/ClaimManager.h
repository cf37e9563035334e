#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class ClaimManager : public Service {
public:
    ZALT_CLASS_NAME(ClaimManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::Core

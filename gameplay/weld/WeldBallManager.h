#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class WeldBallManager : public Service {
public:
    ZALT_CLASS_NAME(WeldBallManager)

    Engine::Routine Initialize() override;
    void InGameInitializeSet();
};

} // namespace Zalt::Core

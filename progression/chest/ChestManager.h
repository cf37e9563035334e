#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class ChestManager : public Service {
public:
    ZALT_CLASS_NAME(ChestManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::Core

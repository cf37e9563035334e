#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class ChestManager : public Service {
public:
    ZALT_CLASS_NAME(ChestManager)

    Engine::Routine Initialize() override;
    // Starts the chest scene of this level end, or skips it when no final box was hit.
    void OpenChest();
};

} // namespace Zalt::Core

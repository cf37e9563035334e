#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class HapticManager : public Service {
public:
    ZALT_CLASS_NAME(HapticManager)

    Engine::Routine Initialize() override;
    bool _active = true; // the player's haptic setting
};

} // namespace Zalt::Core

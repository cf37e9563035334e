#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

class InGameCameraManagers : public InGameService {
public:
    ZALT_CLASS_NAME(InGameCameraManagers)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::InGame

#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

class InGameSaveSystemManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameSaveSystemManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::InGame

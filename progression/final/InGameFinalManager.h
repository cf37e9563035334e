#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

class InGameFinalManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameFinalManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::InGame

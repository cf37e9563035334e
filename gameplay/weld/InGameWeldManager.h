#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

class InGameWeldManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameWeldManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::InGame

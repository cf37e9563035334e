#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

class InGameClampManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameClampManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::InGame

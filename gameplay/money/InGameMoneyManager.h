#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

class InGameMoneyManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameMoneyManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::InGame

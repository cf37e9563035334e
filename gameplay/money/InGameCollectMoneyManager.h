#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

class InGameCollectMoneyManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameCollectMoneyManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::InGame

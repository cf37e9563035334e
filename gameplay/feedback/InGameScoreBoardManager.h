#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

class InGameScoreBoardManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameScoreBoardManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::InGame

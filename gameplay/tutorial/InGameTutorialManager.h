#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

class InGameTutorialManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameTutorialManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::InGame

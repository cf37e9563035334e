#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

class InGameCharacterManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameCharacterManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::InGame

#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

class InGameUIManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameUIManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::InGame

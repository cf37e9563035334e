#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

class InGameShowTextManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameShowTextManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::InGame

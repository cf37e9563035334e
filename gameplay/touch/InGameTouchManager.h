#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

class InGameTouchManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameTouchManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::InGame

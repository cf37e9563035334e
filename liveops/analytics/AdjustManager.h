#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class AdjustManager : public Service {
public:
    ZALT_CLASS_NAME(AdjustManager)

    Engine::Routine Initialize() override;
    void AdjustEventForLevels(int levelNameForAdjust);
};

} // namespace Zalt::Core

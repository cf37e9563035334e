#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class FinalFlagManager : public Service {
public:
    ZALT_CLASS_NAME(FinalFlagManager)

    Engine::Routine Initialize() override;
    void FlagInitialize();
};

} // namespace Zalt::Core

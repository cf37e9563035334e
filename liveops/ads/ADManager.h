#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class ADManager : public Service {
public:
    ZALT_CLASS_NAME(ADManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::Core

#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class MoneyManager : public Service {
public:
    ZALT_CLASS_NAME(MoneyManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::Core

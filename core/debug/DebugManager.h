#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class DebugManager : public Service {
public:
    ZALT_CLASS_NAME(DebugManager)

    Engine::Routine Initialize() override;
    bool _openDebugLevel = true;

protected:
    void Awake() override;
};

} // namespace Zalt::Core

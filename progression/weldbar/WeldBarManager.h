#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class WeldBarManager : public Service {
public:
    ZALT_CLASS_NAME(WeldBarManager)

    Engine::Routine Initialize() override;
    void CloseWeldBar();
};

} // namespace Zalt::Core

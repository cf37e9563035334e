#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class TutorialManager : public Service {
public:
    ZALT_CLASS_NAME(TutorialManager)

    Engine::Routine Initialize() override;
};

} // namespace Zalt::Core

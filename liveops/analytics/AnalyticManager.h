#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class AnalyticManager : public Service {
public:
    ZALT_CLASS_NAME(AnalyticManager)

    Engine::Routine Initialize() override;
    void LevelStarted();
    void LevelCompleted();
    void LevelFailed();
    void FailButton();
};

} // namespace Zalt::Core

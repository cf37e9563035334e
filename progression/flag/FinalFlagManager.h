#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class FinalFlagManager : public Service {
public:
    ZALT_CLASS_NAME(FinalFlagManager)

    Engine::Routine Initialize() override;
    void FlagInitialize();
    // The distance of the last level end, truncated (the level-completed analytics "score").
    int GetDistance() const { return static_cast<int>(_distance); }

private:
    float _distance = 0.0f;
};

} // namespace Zalt::Core

#pragma once
#include "core/services/Service.h"

#include <string>

namespace Zalt::Core {

// The attribution service's (Adjust) level-milestone event.
class AdjustManager : public Service {
public:
    ZALT_CLASS_NAME(AdjustManager)

    static constexpr const char* cEventToken = "kpm472";

    Engine::Routine Initialize() override;
    // Levels 10, 20, 30, 40 and 50 send the event with their milestone token as the callback
    // identifier; other levels send nothing. Sent at every start of the level, retries too.
    void AdjustEventForLevels(int levelNameForAdjust);
    void AdjustEvent(const std::string& levelToken);
};

} // namespace Zalt::Core

#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

// The two analytics-service (Firebase) reports that other services trigger.
class FirebaseManager : public Service {
public:
    ZALT_CLASS_NAME(FirebaseManager)

    // The levels whose start sends "level_completed_<level>" (every start, retries too).
    static constexpr int cMilestoneLevels[] = {5, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100};

    Engine::Routine Initialize() override;
    void SendFirebaseCompletedEvent(int level);
    // A rewarded video was watched to its end: "watch_rewarded".
    void MatchRewarded();
};

} // namespace Zalt::Core

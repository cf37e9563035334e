/*
 * Sends two named events without parameters to the analytics service, one of them filtered by a
 * fixed list of levels.
 */
#include "liveops/analytics/FirebaseManager.h"

#include "publisher/FirebaseAnalytics.h"

#include <algorithm>
#include <string>

namespace Zalt::Core {

Engine::Routine FirebaseManager::Initialize() { co_await Engine::NextFrame{}; }

void FirebaseManager::SendFirebaseCompletedEvent(int level) {
    // Level 25 is not in the list and sends nothing, while level 30 sends "level_completed_30".
    if (std::find(std::begin(cMilestoneLevels), std::end(cMilestoneLevels), level) == std::end(cMilestoneLevels))
        return;
    Firebase::FirebaseAnalytics::LogEvent("level_completed_" + std::to_string(level));
}

void FirebaseManager::MatchRewarded() { Firebase::FirebaseAnalytics::LogEvent("watch_rewarded"); }

} // namespace Zalt::Core

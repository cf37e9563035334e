/*
 * Reports chosen level numbers to Adjust, matching them exactly, so a level between two milestones
 * sends nothing.
 */
#include "liveops/analytics/AdjustManager.h"

#include "publisher/AdjustAttribution.h"

namespace Zalt::Core {

Engine::Routine AdjustManager::Initialize() { co_await Engine::NextFrame{}; }

void AdjustManager::AdjustEventForLevels(int levelNameForAdjust) {
    switch (levelNameForAdjust) {
    case 10:
        AdjustEvent("xq7k2m");
        break;
    case 20:
        AdjustEvent("dj4wre");
        break;
    case 30:
        AdjustEvent("tn8vsa");
        break;
    case 40:
        AdjustEvent("kq3mzy");
        break;
    case 50:
        AdjustEvent("w5uplb");
        break;
    default:
        break;
    }
}

// The milestones share one event token and differ in the callback identifier, so that identifier
// is what tells the levels apart.
void AdjustManager::AdjustEvent(const std::string& levelToken) {
    AdjustSdk::AdjustEvent adjustEvent(cEventToken);
    adjustEvent.setCallbackId(levelToken);
    AdjustSdk::Adjust::trackEvent(adjustEvent);
}

} // namespace Zalt::Core

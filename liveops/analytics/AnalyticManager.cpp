#include "liveops/analytics/AnalyticManager.h"

namespace Zalt::Core {

Engine::Routine AnalyticManager::Initialize() {
    co_await _waitForEndOfFrame;
}

void AnalyticManager::LevelStarted() {}
void AnalyticManager::LevelCompleted() {}
void AnalyticManager::LevelFailed() {}
void AnalyticManager::FailButton() {}

} // namespace Zalt::Core

#include "liveops/analytics/AdjustManager.h"

namespace Zalt::Core {

Engine::Routine AdjustManager::Initialize() {
    co_await Engine::NextFrame{};
}

void AdjustManager::AdjustEventForLevels(int) {}

} // namespace Zalt::Core

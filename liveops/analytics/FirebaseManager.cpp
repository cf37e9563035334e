#include "liveops/analytics/FirebaseManager.h"

namespace Zalt::Core {

Engine::Routine FirebaseManager::Initialize() {
    co_await Engine::NextFrame{};
}

void FirebaseManager::SendFirebaseCompletedEvent(int) {}

} // namespace Zalt::Core

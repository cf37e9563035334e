#include "core/debug/DebugManager.h"

#include "core/debug/GameDebugCommands.h"

namespace Zalt::Core {

void DebugManager::Awake() {
    Service::Awake();
    RegisterGameDebugCommands(GetWorld());
}

Engine::Routine DebugManager::Initialize() {
    co_await _waitForEndOfFrame;
    _openDebugLevel = false;
}

} // namespace Zalt::Core

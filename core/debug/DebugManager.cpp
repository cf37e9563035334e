/*
 * Registers the game's debug commands on waking, hands out the level override settings, and
 * switches the override off once Initialize has waited out a frame.
 */
#include "core/debug/DebugManager.h"

#include "core/debug/GameDebugCommands.h"

namespace Zalt::Core {

void DebugManager::Awake() {
    Service::Awake();
    RegisterGameDebugCommands(GetWorld());
}

void DebugManager::GetDebugMod(bool& openDebugLevel, bool& debugLevelOrIndex, std::string& debugLevel,
                               int& debugLevelIndex) const {
    openDebugLevel = _openDebugLevel;
    debugLevelOrIndex = _debugLevelOrIndex;
    debugLevel = _debugLevel;
    debugLevelIndex = _debugLevelIndex;
}

Engine::Routine DebugManager::Initialize() {
    co_await _waitForEndOfFrame;
    // Until this runs, GetDebugMod can still report the override as on.
    _openDebugLevel = false;
}

} // namespace Zalt::Core

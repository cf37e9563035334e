#include "progression/upgrade/UpgradeManager.h"

namespace Zalt::Core {

Engine::Routine UpgradeManager::Initialize() { co_await _waitForEndOfFrame; }

void UpgradeManager::Check() {}

} // namespace Zalt::Core

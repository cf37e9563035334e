#include "progression/weldbar/WeldBarManager.h"

namespace Zalt::Core {

Engine::Routine WeldBarManager::Initialize() { co_await _waitForEndOfFrame; }

void WeldBarManager::OpenWeldBar(const InGame::WeldDirection*) {}

void WeldBarManager::FillDiamond() {}

void WeldBarManager::MoveUIDiamond() {}

void WeldBarManager::CloseWeldBar() {}

} // namespace Zalt::Core

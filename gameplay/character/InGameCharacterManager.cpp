#include "gameplay/character/InGameCharacterManager.h"

#include "core/services/ServiceManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "ui/framework/UIManager.h"

namespace Zalt::InGame {

Engine::Routine InGameCharacterManager::Initialize() { co_await _waitForEndFrame; }

void InGameCharacterManager::StartCharacter() {
    if (_startCharacter) return;
    if (auto* ui = _serviceManager->GetCoreManager<Core::UIManager>()) ui->ClosePanel<Core::UpgradeUIPanelForBegining>();
    _startCharacter = true;
}

void InGameCharacterManager::OpenWeldMachine(bool overrideIngame, int gunIndex, int /*rareIndex*/) {
    auto* upgrades = _serviceManager->GetCoreManager<Core::UpgradeManager>();
    if (!upgrades) return;
    if (!overrideIngame) gunIndex = upgrades->GetPower();
    _tempPower = gunIndex;
    if (gunIndex >= upgrades->PowerLength()) _tempPower = upgrades->PowerLength() - 1;
}

} // namespace Zalt::InGame

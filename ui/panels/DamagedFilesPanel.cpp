/*
 * Starts closed like other panels, and on a tap hides itself before asking the game manager to
 * create the level again.
 */
#include "ui/panels/DamagedFilesPanel.h"

#include "core/level/GameManager.h"
#include "core/services/ServiceManager.h"

namespace Zalt::Core {

void DamagedFilesPanel::InitializePanels() {
    UIPanel::InitializePanels();
    _gameManager = ServiceManager::Instance->GetCoreManager<GameManager>();
}

void DamagedFilesPanel::OnClickRetry() {
    ClosePanel();
    if (_gameManager) _gameManager->CreateNewLevel(true);
}

} // namespace Zalt::Core

/*
 * Closes the panel and asks for the level again when its button is tapped.
 */
#include "ui/panels/DamagedFilesPanel.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"

namespace Zalt::Core {

void DamagedFilesPanel::InitializePanels() {
    UIPanel::InitializePanels();
    _gameManager = &Services(*this).Game;
}

void DamagedFilesPanel::OnClickRetry() {
    // Closed first, so that a reopening during the next call would not be undone.
    ClosePanel();
    _gameManager->CreateNewLevel(true);
}

} // namespace Zalt::Core

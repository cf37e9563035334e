/*
 * Reports the fail button to analytics, then hands the tap to the game manager.
 */
#include "ui/panels/FailPanel.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "liveops/analytics/AnalyticManager.h"

namespace Zalt::Core {

void FailPanel::InitializePanels() {
    UIPanel::InitializePanels();
    const MainServices& services = Services(*this);
    _serviceManager = &services.Registry;
    _gameManager = &services.Game;
}

void FailPanel::OnClickForFail() {
    Services(*this).Analytics.FailButton();
    // The panel does not close itself here; what follows the tap is left to Fail.
    _gameManager->Fail(false);
}

} // namespace Zalt::Core

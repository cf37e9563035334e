/*
 * Keeps the managers at initialisation, which must precede any tap because the handler uses both
 * pointers unchecked. A tap is reported to analytics before Fail runs.
 */
#include "ui/panels/FailPanel.h"

#include "core/level/GameManager.h"
#include "core/services/ServiceManager.h"
#include "liveops/analytics/AnalyticManager.h"

namespace Zalt::Core {

void FailPanel::InitializePanels() {
    UIPanel::InitializePanels();
    _serviceManager = ServiceManager::Instance;
    _gameManager = _serviceManager->GetCoreManager<GameManager>();
}

void FailPanel::OnClickForFail() {
    _serviceManager->GetCoreManager<AnalyticManager>()->FailButton();
    _gameManager->Fail(false);
}

} // namespace Zalt::Core

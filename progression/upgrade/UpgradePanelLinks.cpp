#include "progression/upgrade/UpgradePanelLinks.h"

#include "core/services/ServiceManager.h"
#include "progression/win/WinPanel.h"
#include "ui/framework/UIManager.h"

namespace Zalt::Core::UpgradePanelLinks {

void ShowWinPanel(ServiceManager& services) {
    if (auto* ui = services.GetCoreManager<UIManager>())
        if (WinPanel* panel = ui->FindPanel<WinPanel>()) panel->UIPanel::OpenPanel();
}

void OpenLoadingClaimOffer(ServiceManager& /*services*/) {}

void ChestTapAndHoldDown(ServiceManager& /*services*/) {}

void ChestTapAndHoldUp(ServiceManager& /*services*/) {}

} // namespace Zalt::Core::UpgradePanelLinks

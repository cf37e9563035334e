#include "progression/upgrade/UpgradePanelLinks.h"

#include "core/services/ServiceManager.h"
#include "progression/chest/ChestManager.h"
#include "progression/win/ClaimManager.h"
#include "progression/win/WinPanel.h"
#include "ui/framework/UIManager.h"

namespace Zalt::Core::UpgradePanelLinks {

void ShowWinPanel(ServiceManager& services) {
    // The chest's upgrade view can be left by its next button before the chest is open: the
    // chest scene must not stay on (its camera would film the next level).
    if (auto* chest = services.GetCoreManager<ChestManager>()) chest->LeaveScene();
    if (auto* ui = services.GetCoreManager<UIManager>())
        if (WinPanel* panel = ui->FindPanel<WinPanel>()) panel->ShowWinPanel();
}

void OpenLoadingClaimOffer(ServiceManager& services) {
    if (auto* claim = services.GetCoreManager<ClaimManager>()) claim->OpenLoadingClaimOffer();
}

void ChestTapAndHoldDown(ServiceManager& services) {
    if (auto* chest = services.GetCoreManager<ChestManager>()) chest->ChestTapAndHoldDown();
}

void ChestTapAndHoldUp(ServiceManager& services) {
    if (auto* chest = services.GetCoreManager<ChestManager>()) chest->ChestTapAndHoldUp();
}

} // namespace Zalt::Core::UpgradePanelLinks

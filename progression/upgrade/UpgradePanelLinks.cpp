#include "progression/upgrade/UpgradePanelLinks.h"

#include "core/services/MainServices.h"
#include "progression/chest/ChestManager.h"
#include "progression/win/ClaimManager.h"
#include "progression/win/WinPanel.h"
#include "ui/framework/UIManager.h"

namespace Zalt::Core::UpgradePanelLinks {

void ShowWinPanel(const MainServices& services) {
    // The chest's upgrade view can be left by its next button before the chest is open: the
    // chest scene must not stay on (its camera would film the next level).
    services.Chest.LeaveScene();
    if (WinPanel* panel = services.UI.FindPanel<WinPanel>()) panel->ShowWinPanel();
}

void OpenLoadingClaimOffer(const MainServices& services) { services.Claim.OpenLoadingClaimOffer(); }

void ChestTapAndHoldDown(const MainServices& services) { services.Chest.ChestTapAndHoldDown(); }

void ChestTapAndHoldUp(const MainServices& services) { services.Chest.ChestTapAndHoldUp(); }

} // namespace Zalt::Core::UpgradePanelLinks

/*
 * Handles the upgrade view of the chest scene: purchases go through the shared steps, and the
 * panel then redraws its own buttons through its own setter. The same redraw runs before the panel
 * opens. The next button closes the view, then shows the win panel, then starts the claim
 * progress.
 */
#include "progression/upgrade/UpgradeUIPanelForEnding.h"

#include "core/services/MainServices.h"
#include "progression/upgrade/SetterUpgrade.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/upgrade/UpgradePanelLinks.h"

namespace Zalt::Core {

void UpgradeUIPanelForEnding::InitializePanels() {
    UIPanel::InitializePanels();
    _purchase.Bind(Services(*this), _upgradeManager);
}

// Needs both editor references. Purchases do not: without _upgradeManager they use the shared
// upgrade service, and only this redraw is skipped.
void UpgradeUIPanelForEnding::RedrawOwnButtons() {
    if (_upgradeManager && _setterUpgrade) _upgradeManager->CheckSetter(*_setterUpgrade);
}

void UpgradeUIPanelForEnding::OpenPanel() {
    RedrawOwnButtons();
    UIPanel::OpenPanel();
}

void UpgradeUIPanelForEnding::SizeButton() {
    // The redraw must follow the purchase, so that the buttons are drawn from the state after it.
    _purchase.Paid(UpgradeStat::Size);
    RedrawOwnButtons();
}

void UpgradeUIPanelForEnding::AccuracyButton() {
    _purchase.Paid(UpgradeStat::Accuracy);
    RedrawOwnButtons();
}

void UpgradeUIPanelForEnding::FreeSizeButton() {
    _purchase.Free(UpgradeStat::Size);
    RedrawOwnButtons();
}

void UpgradeUIPanelForEnding::FreeAccuracyButton() {
    _purchase.Free(UpgradeStat::Accuracy);
    RedrawOwnButtons();
}

void UpgradeUIPanelForEnding::NextButton() {
    const MainServices& services = Services(*this);
    ClosePanel();
    UpgradePanelLinks::ShowWinPanel(services);
    UpgradePanelLinks::OpenLoadingClaimOffer(services);
}

void UpgradeUIPanelForEnding::ChestTapAndHoldDown() {
    UpgradePanelLinks::ChestTapAndHoldDown(Services(*this));
}

void UpgradeUIPanelForEnding::ChestTapAndHoldUp() { UpgradePanelLinks::ChestTapAndHoldUp(Services(*this)); }

} // namespace Zalt::Core

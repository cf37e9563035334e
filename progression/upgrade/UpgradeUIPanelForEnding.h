#pragma once
#include "progression/upgrade/UpgradePurchase.h"
#include "ui/framework/UIPanel.h"

namespace Zalt::Core {

class SetterUpgrade;
class UpgradeManager;

// The upgrade view of the chest scene: the Size and Accuracy buy buttons (paid and free), the
// next button, and the chest's hold area, whose press and release go to the chest.
class UpgradeUIPanelForEnding : public UIPanel {
public:
    void InitializePanels() override;
    // Opens the panel with its own buttons redrawn (an earlier setter may hold its keys, and
    // UpgradeManager::Check draws only the first setter of each key).
    void OpenPanel() override;

    // Paid buy buttons: the purchase, without a burst.
    void SizeButton();
    void AccuracyButton();
    void FreeSizeButton();
    void FreeAccuracyButton();
    // Back to the win panel, and the claim progress starts.
    void NextButton();
    void StartGameButton() {} // does nothing
    void ChestTapAndHoldDown();
    void ChestTapAndHoldUp();

    // Editor data.
    UpgradeManager* _upgradeManager = nullptr;
    SetterUpgrade* _setterUpgrade = nullptr; // the panel's button drawer

private:
    void RedrawOwnButtons();

    UpgradePurchase _purchase;
};

} // namespace Zalt::Core

#pragma once
#include "progression/upgrade/UpgradePurchase.h"
#include "ui/framework/UIPanel.h"

namespace Engine {
class GameObject;
}

namespace Zalt::Core {

class SetterUpgrade;
class UpgradeManager;

// The upgrade panel with two roles. Start role, before a run: the Power, Rate and Income buy
// buttons (paid and free) with the start buttons. Ending role, after a level without a chest:
// the Size and Accuracy buy buttons with the next button, a backdrop and the balance.
class UpgradeUIPanelForBegining : public UIPanel {
public:
    void InitializePanels() override;

    void OpenBeginingPanel();
    void OpenEndingPanel();

    // Paid buy buttons: the purchase, then the burst on the bought button.
    void PowerButton();
    void RateButton();
    void IncomeButton();
    void SizeButton();
    void AccuracyButton();
    // Free levels, run by the free buttons' UpgradeFreeAd once their video has finished.
    void FreePowerButton();
    void FreeRateButton();
    void FreeIncomeButton();
    void FreeSizeButton();
    void FreeAccuracyButton();
    // Starts the run (the character closes this panel) and reports the level start.
    void StartGameButton();
    // Ending role: back to the win panel, and the claim progress starts.
    void NextButtonOnClickForEnd();

    // Editor data.
    UpgradeManager* _upgradeManager = nullptr;
    SetterUpgrade* _setterUpgrade = nullptr; // the panel's button drawer (not used here)
    Engine::GameObject* _powerObj = nullptr; // paid buttons
    Engine::GameObject* _rateObj = nullptr;
    Engine::GameObject* _incomeObj = nullptr;
    Engine::GameObject* _sizeObj = nullptr;
    Engine::GameObject* _accuracyObj = nullptr;
    Engine::GameObject* _powerAdObj = nullptr; // free-by-ad buttons
    Engine::GameObject* _rateAdObj = nullptr;
    Engine::GameObject* _incomeAdObj = nullptr;
    Engine::GameObject* _sizeAdObj = nullptr;
    Engine::GameObject* _accuracyAdObj = nullptr;
    Engine::GameObject* _startButton1 = nullptr;
    Engine::GameObject* _startButton2 = nullptr;
    Engine::GameObject* _endNextButton = nullptr;
    Engine::GameObject* _backgroundForEnding = nullptr;
    Engine::GameObject* _money = nullptr; // the balance of the ending role

private:
    void SetRole(bool ending);
    void RefreshGoal(); // the start screen's goal line, when the panel has one
    void Paid(UpgradeStat stat, Engine::GameObject* card);

    UpgradePurchase _purchase;
};

} // namespace Zalt::Core

/*
 * Runs one panel in two roles by switching groups of its objects on and off before it opens. Its
 * buy buttons hand the stat to the shared purchase steps, and the paid ones add a burst on the
 * bought card. An Income level, paid or free, also refreshes the goal line. Leaving goes two ways:
 * the start button sets the character running, while the ending role's next button hands over to
 * the win panel and the claim progress.
 */
#include "progression/upgrade/UpgradeUIPanelForBegining.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/scene/GameObject.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "liveops/analytics/AnalyticManager.h"
#include "progression/upgrade/StartGoalUIItem.h"
#include "progression/upgrade/UpgradePanelLinks.h"
#include "progression/upgrade/UpgradeUIPanelForEnding.h"
#include "ui/framework/UIManager.h"

#include <initializer_list>

namespace Zalt::Core {
namespace {

// Null entries are skipped, so a panel may leave any of these editor references unset.
void Show(std::initializer_list<Engine::GameObject*> objects, bool shown) {
    for (Engine::GameObject* object : objects)
        if (object) object->SetActive(shown);
}

} // namespace

void UpgradeUIPanelForBegining::InitializePanels() {
    UIPanel::InitializePanels();
    _purchase.Bind(Services(*this), _upgradeManager);
}

// The two groups get opposite flags, so each call also hides what the other role had shown. An
// object missing from both lists keeps its state in either role.
void UpgradeUIPanelForBegining::SetRole(bool ending) {
    Show({_powerObj, _rateObj, _incomeObj, _powerAdObj, _rateAdObj, _incomeAdObj, _startButton1, _startButton2},
         !ending);
    Show({_sizeObj, _accuracyObj, _sizeAdObj, _accuracyAdObj, _endNextButton, _backgroundForEnding, _money}, ending);
    if (auto* goal = FindItem<StartGoalUIItem>()) goal->GetGameObject().SetActive(!ending);
}

void UpgradeUIPanelForBegining::OpenBeginingPanel() {
    // The role and the goal line are set before OpenPanel, so the panel opens with the right
    // objects already switched.
    SetRole(false);
    RefreshGoal();
    OpenPanel();
}

void UpgradeUIPanelForBegining::RefreshGoal() {
    if (auto* goal = FindItem<StartGoalUIItem>()) goal->Refresh();
}

void UpgradeUIPanelForBegining::OpenEndingPanel() {
    SetRole(true);
    OpenPanel();
}

// The burst comes after the purchase steps, on the card passed in. The free buttons call
// _purchase.Free directly and so play no burst.
void UpgradeUIPanelForBegining::Paid(UpgradeStat stat, Engine::GameObject* card) {
    _purchase.Paid(stat);
    _purchase.ShowEffect(card);
    if (stat == UpgradeStat::Income) RefreshGoal();
}

void UpgradeUIPanelForBegining::PowerButton() { Paid(UpgradeStat::Power, _powerObj); }
void UpgradeUIPanelForBegining::RateButton() { Paid(UpgradeStat::Rate, _rateObj); }
void UpgradeUIPanelForBegining::IncomeButton() { Paid(UpgradeStat::Income, _incomeObj); }
void UpgradeUIPanelForBegining::SizeButton() { Paid(UpgradeStat::Size, _sizeObj); }
void UpgradeUIPanelForBegining::AccuracyButton() { Paid(UpgradeStat::Accuracy, _accuracyObj); }

void UpgradeUIPanelForBegining::FreePowerButton() { _purchase.Free(UpgradeStat::Power); }
void UpgradeUIPanelForBegining::FreeRateButton() { _purchase.Free(UpgradeStat::Rate); }
void UpgradeUIPanelForBegining::FreeIncomeButton() {
    _purchase.Free(UpgradeStat::Income);
    RefreshGoal();
}
void UpgradeUIPanelForBegining::FreeSizeButton() { _purchase.Free(UpgradeStat::Size); }
void UpgradeUIPanelForBegining::FreeAccuracyButton() { _purchase.Free(UpgradeStat::Accuracy); }

void UpgradeUIPanelForBegining::StartGameButton() {
    const MainServices& services = Services(*this);
    // Outside a level there is no character to start, yet the level start is still reported.
    if (const InGame::LevelServices* level = services.Game.Services()) level->Character.StartCharacter();
    services.Analytics.LevelStarted();
}

void UpgradeUIPanelForBegining::NextButtonOnClickForEnd() {
    const MainServices& services = Services(*this);
    ClosePanel();
    UpgradePanelLinks::ShowWinPanel(services);
    // The chest scene's upgrade panel is closed here too, after the win panel is shown and before
    // the claim progress starts.
    services.UI.ClosePanel<UpgradeUIPanelForEnding>();
    UpgradePanelLinks::OpenLoadingClaimOffer(services);
}

} // namespace Zalt::Core

/*
 * Tells the engine's component registry which progression components exist and which of their
 * members data can fill, and tells ClickMethods which methods a button may call.
 * RegisterProgressionComponents is the entry point: it registers a few components itself and hands
 * the chest, win, upgrade and final groups to their own functions. Each entry ties a string to a
 * type, member or method. The compiler checks the C++ side alone, so a misspelt string builds
 * without complaint.
 */
#include "core/GameComponents.h"

#include "ui/framework/PanelRegistration.h"

#include "progression/chest/ChestComponents.h"
#include "progression/final/FinalComponents.h"
#include "progression/flag/FinalFlagManager.h"
#include "progression/flag/FlagAnimation.h"
#include "progression/upgrade/HelperUpgradeUI.h"
#include "progression/upgrade/SetterUpgrade.h"
#include "progression/upgrade/UpgradeFreeAd.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/upgrade/StartGoalUIItem.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "progression/upgrade/UpgradeUIPanelForEnding.h"
#include "progression/weldbar/WeldBarManager.h"
#include "progression/win/WinComponents.h"
#include "ui/framework/ButtonClick.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace Zalt {
namespace {

// The upgrade economy's buy-button drawers and the two upgrade panels with their buttons.
void RegisterUpgradeComponents(Engine::ComponentRegistry& registry) {
    using namespace Core;
    // Register returns an object that takes one Field call after another. Each pairs a name with a
    // pointer to member. The name is a plain string and stays as it is when the C++ member is
    // renamed, so the two can differ without breaking data that uses the old name.
    registry.Register<HelperUpgradeUI>("HelperUpgradeUI")
        .Field("Key", &HelperUpgradeUI::Key)
        .Field("MainImage", &HelperUpgradeUI::MainImage)
        .Field("Image", &HelperUpgradeUI::Image)
        .Field("DisableImage", &HelperUpgradeUI::DisableImage)
        .Field("Button", &HelperUpgradeUI::Button)
        .Field("LevelText", &HelperUpgradeUI::LevelText)
        .Field("MoneyText", &HelperUpgradeUI::MoneyText)
        .Field("MainImage2", &HelperUpgradeUI::MainImage2)
        .Field("Image2", &HelperUpgradeUI::Image2)
        .Field("DisableImage2", &HelperUpgradeUI::DisableImage2)
        .Field("MaskableObject", &HelperUpgradeUI::MaskableObject)
        .Field("BuysText", &HelperUpgradeUI::BuysText)
        .Field("FreeAd", &HelperUpgradeUI::FreeAd);
    registry.Register<SetterUpgrade>("SetterUpgrade").Field("_upgradeUi", &SetterUpgrade::_upgradeUi);
    // The entries here cover this component's data alone; its methods are made reachable for
    // buttons through ClickMethods at the end of this function.
    registry.Register<UpgradeFreeAd>("UpgradeFreeAd")
        .Field("GetRewardedTarget", &UpgradeFreeAd::GetRewardedTarget)
        .Field("GetRewardedMethod", &UpgradeFreeAd::GetRewardedMethod)
        .Field("_effectCard", &UpgradeFreeAd::_effectCard);

    // Goes through the RegisterItem helper instead of registry.Register, but Field calls chain on
    // its result in the same way.
    RegisterItem<StartGoalUIItem>(registry, "StartGoalUIItem")
        .Field("_levelText", &StartGoalUIItem::_levelText)
        .Field("_payText", &StartGoalUIItem::_payText)
        .Field("_levelFormat", &StartGoalUIItem::_levelFormat)
        .Field("_payFormat", &StartGoalUIItem::_payFormat);
    using Begin = UpgradeUIPanelForBegining;
    // The stat objects come as five pairs, one plain and one Ad object each for power, rate,
    // income, size and accuracy. The click methods registered further down follow the same five
    // stats, so a new stat touches both lists.
    RegisterPanel<Begin>(registry, "UpgradeUIPanelForBegining")
        .Field("_upgradeManager", &Begin::_upgradeManager)
        .Field("_setterUpgrade", &Begin::_setterUpgrade)
        .Field("_powerObj", &Begin::_powerObj)
        .Field("_rateObj", &Begin::_rateObj)
        .Field("_incomeObj", &Begin::_incomeObj)
        .Field("_sizeObj", &Begin::_sizeObj)
        .Field("_accuracyObj", &Begin::_accuracyObj)
        .Field("_powerAdObj", &Begin::_powerAdObj)
        .Field("_rateAdObj", &Begin::_rateAdObj)
        .Field("_incomeAdObj", &Begin::_incomeAdObj)
        .Field("_sizeAdObj", &Begin::_sizeAdObj)
        .Field("_accuracyAdObj", &Begin::_accuracyAdObj)
        .Field("_startButton1", &Begin::_startButton1)
        .Field("_startButton2", &Begin::_startButton2)
        .Field("_endNextButton", &Begin::_endNextButton)
        .Field("_backgroundForEnding", &Begin::_backgroundForEnding)
        .Field("_money", &Begin::_money);
    using End = UpgradeUIPanelForEnding;
    RegisterPanel<End>(registry, "UpgradeUIPanelForEnding")
        .Field("_upgradeManager", &End::_upgradeManager)
        .Field("_setterUpgrade", &End::_setterUpgrade);

    // The template argument names the class that owns the method, and the string is the name the
    // method is found by. Renaming the method leaves the string alone, so existing buttons keep
    // their binding.
    ClickMethods::Register<Begin>("OpenBeginingPanel", &Begin::OpenBeginingPanel);
    ClickMethods::Register<Begin>("OpenEndingPanel", &Begin::OpenEndingPanel);
    ClickMethods::Register<Begin>("PowerButton", &Begin::PowerButton);
    ClickMethods::Register<Begin>("RateButton", &Begin::RateButton);
    ClickMethods::Register<Begin>("IncomeButton", &Begin::IncomeButton);
    ClickMethods::Register<Begin>("SizeButton", &Begin::SizeButton);
    ClickMethods::Register<Begin>("AccuracyButton", &Begin::AccuracyButton);
    ClickMethods::Register<Begin>("FreePowerButton", &Begin::FreePowerButton);
    ClickMethods::Register<Begin>("FreeRateButton", &Begin::FreeRateButton);
    ClickMethods::Register<Begin>("FreeIncomeButton", &Begin::FreeIncomeButton);
    ClickMethods::Register<Begin>("FreeSizeButton", &Begin::FreeSizeButton);
    ClickMethods::Register<Begin>("FreeAccuracyButton", &Begin::FreeAccuracyButton);
    ClickMethods::Register<Begin>("StartGameButton", &Begin::StartGameButton);
    ClickMethods::Register<Begin>("NextButtonOnClickForEnd", &Begin::NextButtonOnClickForEnd);
    // Several of these names, SizeButton and StartGameButton among them, are also registered for
    // the other panel. The template argument is what tells such entries apart, so it must match
    // the class of the method pointer beside it.
    ClickMethods::Register<End>("SizeButton", &End::SizeButton);
    ClickMethods::Register<End>("AccuracyButton", &End::AccuracyButton);
    ClickMethods::Register<End>("FreeSizeButton", &End::FreeSizeButton);
    ClickMethods::Register<End>("FreeAccuracyButton", &End::FreeAccuracyButton);
    ClickMethods::Register<End>("NextButton", &End::NextButton);
    ClickMethods::Register<End>("StartGameButton", &End::StartGameButton);
    // ChestHoldArea calls these two methods directly when its button is pressed or let go; the
    // entries here make them reachable by name as well.
    ClickMethods::Register<End>("ChestTapAndHoldDown", &End::ChestTapAndHoldDown);
    ClickMethods::Register<End>("ChestTapAndHoldUp", &End::ChestTapAndHoldUp);
    // One method per stat, in the order of the panel's own buttons. The rate entry is called
    // WeldRateAdButton here, while the panel says RateButton and FreeRateButton.
    ClickMethods::Register<UpgradeFreeAd>("PowerAdButton", &UpgradeFreeAd::PowerAdButton);
    ClickMethods::Register<UpgradeFreeAd>("WeldRateAdButton", &UpgradeFreeAd::WeldRateAdButton);
    ClickMethods::Register<UpgradeFreeAd>("IncomeAdButton", &UpgradeFreeAd::IncomeAdButton);
    ClickMethods::Register<UpgradeFreeAd>("SizeAdButton", &UpgradeFreeAd::SizeAdButton);
    ClickMethods::Register<UpgradeFreeAd>("AccuracyAdButton", &UpgradeFreeAd::AccuracyAdButton);
}

} // namespace

void RegisterProgressionComponents(Engine::ComponentRegistry& registry) {
    using namespace Core;
    RegisterChestComponents(registry);
    registry.Register<FinalFlagManager>("FinalFlagManager")
        .Field("_flagTransform", &FinalFlagManager::_flagTransform)
        .Field("_flagText", &FinalFlagManager::_flagText);
    // Registered by name alone: with no fields listed, there is nothing on it for data to set.
    registry.Register<FlagAnimation>("FlagAnimation");
    registry.Register<UpgradeManager>("UpgradeManager")
        .Field("_setterUpgradeList", &UpgradeManager::_setterUpgradeList);
    registry.Register<WeldBarManager>("WeldBarManager")
        .Field("_createPos", &WeldBarManager::_createPos)
        .Field("_weldRatioText", &WeldBarManager::_weldRatioText)
        .Field("_generalArea", &WeldBarManager::_generalArea)
        .Field("_tempHand", &WeldBarManager::_tempHand)
        .Field("_tempHand2", &WeldBarManager::_tempHand2);
    RegisterWinComponents(registry);
    RegisterUpgradeComponents(registry);
    RegisterFinalComponents(registry);
}

} // namespace Zalt

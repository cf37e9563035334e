/*
 * Ties the interface's component types to the names that stored data use for them, and their
 * members to named fields. Panels and items go through RegisterPanel and RegisterItem, which add
 * the fields of the shared base and return a binder for the type's own ones. The last block fills
 * the ClickMethods table, where ButtonClick looks up the operation a button calls. The strings are
 * the contract with the data: a C++ member can be renamed freely, but a changed string no longer
 * matches data written with the old one.
 */
#include "core/GameComponents.h"

#include "core/level/GameManager.h"
#include "ui/framework/ButtonClick.h"
#include "ui/framework/PanelRegistration.h"
#include "ui/framework/UIManager.h"
#include "ui/feel/ButtonFeel.h"
#include "ui/feel/Celebration.h"
#include "ui/feel/CoinBurst.h"
#include "ui/items/LevelIndicatorTextUIItem.h"
#include "ui/items/MoneyMarkerItems.h"
#include "ui/items/MoneyTextUIItem.h"
#include "ui/items/SettingToggleUIItems.h"
#include "ui/items/SettingsMenuUIItem.h"
#include "ui/panels/CoreInGamePanel.h"
#include "ui/panels/DamagedFilesPanel.h"
#include "ui/panels/FailPanel.h"
#include "ui/panels/InGamePanel.h"
#include "ui/panels/JoystickPanel.h"
#include "ui/panels/NoticePanel.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zalt {
void RegisterUiComponents(Engine::ComponentRegistry& registry) {
    using namespace Core;
    // The two bases that RegisterPanel and RegisterItem attach the concrete types to through
    // Base<UIPanel>() and Base<UIItem>().
    registry.RegisterBase<UIPanel>("UIPanel");
    registry.RegisterBase<UIItem>("UIItem");
    registry.Register<UIManager>("UIManager").Field("_panelList", &UIManager::_panelList);
    registry.Register<ButtonFeel>("ButtonFeel").Field("_tapSound", &ButtonFeel::_tapSound);
    registry.Register<CoinBurst>("CoinBurst").Field("_sound", &CoinBurst::_sound);
    registry.Register<Celebration>("Celebration").Field("_sound", &Celebration::_sound);
    // Both fields must be filled before ButtonClick::Awake runs, since it checks the pair there
    // and adds no listener when the target is null or its class has no operation of that name.
    registry.Register<ButtonClick>("ButtonClick").Field("target", &ButtonClick::target).Field("method", &ButtonClick::method);

    RegisterPanel<CoreInGamePanel>(registry, "CoreInGamePanel").Field("_moneyElements", &CoreInGamePanel::_moneyElements);
    RegisterPanel<FailPanel>(registry, "FailPanel");
    RegisterPanel<DamagedFilesPanel>(registry, "DamagedFilesPanel");
    RegisterPanel<NoticePanel>(registry, "NoticePanel")
        .Field("_title", &NoticePanel::_title)
        .Field("_message", &NoticePanel::_message);
    RegisterPanel<InGamePanel>(registry, "InGamePanel");
    RegisterPanel<JoystickPanel>(registry, "JoystickPanel");

    // The level indicator's text field is called _moneyText, the same name as on MoneyTextUIItem
    // below. The two are separate bindings, so changing one leaves the other alone.
    RegisterItem<LevelIndicatorTextUIItem>(registry, "LevelIndicatorTextUIItem")
        .Field("_moneyText", &LevelIndicatorTextUIItem::_moneyText);
    RegisterItem<MoneyTextUIItem>(registry, "MoneyTextUIItem").Field("_moneyText", &MoneyTextUIItem::_moneyText);
    RegisterItem<MoneyUIItem>(registry, "MoneyUIItem");
    RegisterItem<MoneyImageOnButtonUIItem>(registry, "MoneyImageOnButtonUIItem");
    RegisterItem<MoneyBarUIItem>(registry, "MoneyBarUIItem");
    RegisterItem<EarnMoneyUIItem>(registry, "EarnMoneyUIItem");
    RegisterItem<CenterMoneyIndicatorUIItem>(registry, "CenterMoneyIndicatorUIItem");

    using Holders = std::vector<SettingsMenuUIItem::UISettingElementHolder>;
    // The menu keeps one vector of kind and object pairs while the data hold two lists, so these
    // are Property setters that merge by index instead of plain Fields.
    RegisterItem<SettingsMenuUIItem>(registry, "SettingsMenuUIItem")
        // The holders are written as two lists of the same length: the kinds and the element objects.
        .Property<std::vector<UISettingsEnum>>("_settingElementTypes",
                                               [](SettingsMenuUIItem& menu, std::vector<UISettingsEnum> types) {
                                                   Holders& holders = menu._settingElements;
                                                   // Grows but never shrinks, so the setters may run in
                                                   // either order. With three kinds and three objects,
                                                   // the first setter makes three holders and the
                                                   // second finds them and fills in the other half.
                                                   holders.resize(std::max(holders.size(), types.size()));
                                                   for (size_t i = 0; i < types.size(); ++i) holders[i].SettingType = types[i];
                                               })
        .Property<std::vector<Engine::GameObject*>>("_settingElementItems",
                                                    [](SettingsMenuUIItem& menu, std::vector<Engine::GameObject*> items) {
                                                        Holders& holders = menu._settingElements;
                                                        // With two objects after three kinds the size stays
                                                        // 3, and the third holder keeps its kind and an Item
                                                        // that was not set here.
                                                        holders.resize(std::max(holders.size(), items.size()));
                                                        for (size_t i = 0; i < items.size(); ++i) holders[i].Item = items[i];
                                                    })
        .Field("_settingUIItemsPositions", &SettingsMenuUIItem::_settingUIItemsPositions);

    // The haptic and sound toggles use the same three field names, each bound to its own class's
    // members.
    RegisterItem<HapticSettingUIItem>(registry, "HapticSettingUIItem")
        .Field("_enableSprite", &HapticSettingUIItem::_enableSprite)
        .Field("_disableSprite", &HapticSettingUIItem::_disableSprite)
        .Field("_image", &HapticSettingUIItem::_image);
    RegisterItem<SoundSettingUIItem>(registry, "SoundSettingUIItem")
        .Field("_enableSprite", &SoundSettingUIItem::_enableSprite)
        .Field("_disableSprite", &SoundSettingUIItem::_disableSprite)
        .Field("_image", &SoundSettingUIItem::_image);
    RegisterItem<RestartLevelSettingUIItem>(registry, "RestartLevelSettingUIItem");

    // The table is static and outlives a world. Running this again adds nothing, because Register
    // skips an entry with the same name and class. Lookup needs both the name and a dynamic_cast
    // to the class: "OnClickRetry" aimed at a FailPanel is not found, although the name exists.
    ClickMethods::Register<FailPanel>("OnClickForFail", &FailPanel::OnClickForFail);
    ClickMethods::Register<DamagedFilesPanel>("OnClickRetry", &DamagedFilesPanel::OnClickRetry);
    ClickMethods::Register<SettingsMenuUIItem>("SettingButtonOnClick", &SettingsMenuUIItem::SettingButtonOnClick);
    ClickMethods::Register<HapticSettingUIItem>("HapticOnClick", &HapticSettingUIItem::HapticOnClick);
    ClickMethods::Register<SoundSettingUIItem>("SoundOnClick", &SoundSettingUIItem::SoundOnClick);
    ClickMethods::Register<RestartLevelSettingUIItem>("RestartOnClick", &RestartLevelSettingUIItem::RestartOnClick);
}

} // namespace Zalt

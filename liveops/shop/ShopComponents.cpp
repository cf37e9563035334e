/*
 * Tells the component registry how to build the shop's components from data: the name each type is
 * created under and the members its data fields fill. A second group of calls binds method names
 * to the shop operations that buttons trigger. Everything hangs on the text keys, so a C++ member
 * can be renamed without touching stored data as long as its string stays the same. The platform
 * list of ShopManager is not a plain member and goes through a setter that converts it.
 */
#include "liveops/shop/ShopComponents.h"

#include "engine/prefab/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/shop/ShopItemController.h"
#include "liveops/shop/ShopManager.h"
#include "liveops/shop/ShopPanel.h"
#include "liveops/shop/ShopTabButton.h"
#include "liveops/shop/SkinPanel.h"
#include "liveops/shop/SkinShopPlatformItem.h"
#include "ui/framework/ButtonClick.h"
#include "ui/framework/PanelRegistration.h"

namespace Zalt {

void RegisterShopComponents(Engine::ComponentRegistry& registry) {
    using namespace Core;
    // Text spellings for the material field of SkinShopPlatformItem below. The strings follow the
    // enumerators letter for letter, "Bronz" and "Gin" included, so data has to use these forms.
    const Engine::EnumNames<WeldBallType> materials{
        {"Normal", WeldBallType::Normal}, {"Golden", WeldBallType::Golden}, {"Rainbow", WeldBallType::Rainbow},
        {"Ruby", WeldBallType::Ruby},     {"Gem", WeldBallType::Gem},       {"Bronz", WeldBallType::Bronz},
        {"Gin", WeldBallType::Gin},       {"Pearl", WeldBallType::Pearl},   {"Cobalt", WeldBallType::Cobalt},
        {"Empty", WeldBallType::Empty}};

    registry.Register<ShopManager>("ShopManager")
        .Field("_shopCamera", &ShopManager::_shopCamera)
        .Field("_shopButton", &ShopManager::_shopButton)
        .Field("_shopPanel", &ShopManager::_shopPanel)
        .Property<std::vector<SkinShopPlatformItem*>>(
            "SkinShopPlatformItems",
            [](ShopManager& shop, const std::vector<SkinShopPlatformItem*>& items) {
                // Cleared first, so running the setter again replaces the list instead of
                // appending a second copy.
                shop.SkinShopPlatformItems.clear();
                // Each item component is flattened to its object and its material. The material is
                // copied, so the item's own field must already hold its value when this runs. Null
                // entries are dropped: {A, null, B} gives two entries, which does not disturb
                // lookups because ShopManager searches the list by material and not by position.
                for (SkinShopPlatformItem* item : items)
                    if (item) shop.SkinShopPlatformItems.push_back({&item->GetGameObject(), item->WeldBallType});
            })
        .Field("WelderShopPlatformItems", &ShopManager::WelderShopPlatformItems)
        .Field("CharmShopPlatformItems", &ShopManager::CharmShopPlatformItems);
    // Two lists here are positional: ShopPanelSkinItemInfos pairs with the tiles in SkinPanel's
    // ShopItemControllers, and _tabSubtitles runs skin, welder, charm.
    RegisterPanel<ShopPanel>(registry, "ShopPanel")
        .Field("ShopPanelSkinItemInfos", &ShopPanel::ShopPanelSkinItemInfos)
        .Field("_skinTab", &ShopPanel::_skinTab)
        .Field("_welderTab", &ShopPanel::_welderTab)
        .Field("_charmTab", &ShopPanel::_charmTab)
        .Field("_skinPanel", &ShopPanel::_skinPanel)
        .Field("_welderPanel", &ShopPanel::_welderPanel)
        .Field("_charmPanel", &ShopPanel::_charmPanel)
        .Field("_shopManager", &ShopPanel::_shopManager)
        .Field("_tabButtons", &ShopPanel::_tabButtons)
        .Field("_subtitle", &ShopPanel::_subtitle)
        .Field("_tabSubtitles", &ShopPanel::_tabSubtitles);
    registry.Register<SkinPanel>("SkinPanel")
        .Field("ShopItemControllers", &SkinPanel::ShopItemControllers)
        .Field("_rewardButton", &SkinPanel::_rewardButton)
        .Field("_equipButton", &SkinPanel::_equipButton)
        .Field("_unequipButton", &SkinPanel::_unequipButton)
        .Field("_shopPanel", &SkinPanel::_shopPanel);
    registry.Register<WelderPanel>("WelderPanel").Field("ShopItemControllers", &WelderPanel::ShopItemControllers);
    registry.Register<CharmPanel>("CharmPanel").Field("ShopItemControllers", &CharmPanel::ShopItemControllers);
    registry.Register<ShopItemController>("ShopItemController")
        .Field("_shopPanel", &ShopItemController::_shopPanel)
        .Field("_lockImage", &ShopItemController::_lockImage)
        .Field("_itemImage", &ShopItemController::_itemImage)
        .Field("_itemAccents", &ShopItemController::_itemAccents)
        .Field("_itemText", &ShopItemController::_itemText)
        .Field("_selectedOutline", &ShopItemController::_selectedOutline);
    // shopTab is text that ShopPanel compares with ShopTabName, so it must read exactly "Skin",
    // "Welder" or "Charm" for the button to be marked as selected.
    registry.Register<ShopTabButton>("ShopTabButton")
        .Field("_shopPanel", &ShopTabButton::_shopPanel)
        .Field("shopTab", &ShopTabButton::shopTab)
        .Field("normalColor", &ShopTabButton::normalColor)
        .Field("selectedColor", &ShopTabButton::selectedColor);
    registry.Register<SkinShopPlatformItem>("SkinShopPlatformItem")
        .Field("WeldBallType", &SkinShopPlatformItem::WeldBallType, materials);
    registry.Register<ShopShowcaseSpin>("ShopShowcaseSpin")
        .Field("degreesPerSecond", &ShopShowcaseSpin::degreesPerSecond);

    ClickMethods::Register<ShopManager>("OpenShop", &ShopManager::OpenShop);
    ClickMethods::Register<ShopManager>("CloseShop", &ShopManager::CloseShop);
    ClickMethods::Register<SkinPanel>("RewardedButton", &SkinPanel::RewardedButton);
    ClickMethods::Register<SkinPanel>("EquipButton", &SkinPanel::EquipButton);
    ClickMethods::Register<SkinPanel>("UnEquipButton", &SkinPanel::UnEquipButton);
    ClickMethods::Register<ShopItemController>("SelectSkinItem", &ShopItemController::SelectSkinItem);
}

} // namespace Zalt

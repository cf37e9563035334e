/*
 * Gathers the shop's state into one JSON object without changing it. Ownership, equipped skin and
 * welder skins come from the shop manager's records, while the tab, selection and action button
 * are read from the panels. Panels and scene objects may be absent, in which case their entries
 * fall back to empty or false values.
 */
#include "liveops/shop/ShopStateDump.h"

#include "core/save/DataManager.h"
#include "engine/scene/GameObject.h"
#include "liveops/shop/ShopItemController.h"
#include "liveops/shop/ShopManager.h"
#include "liveops/shop/ShopPanel.h"
#include "liveops/shop/SkinPanel.h"

#include <nlohmann/json.hpp>

namespace Zalt::Core {
namespace {

// Reads the answer from which button object is active, not from the selected skin's record.
// SkinPanel shows at most one of the three; if several were active, the first tested here would
// win.
const char* ActionButton(const SkinPanel& panel) {
    if (panel._rewardButton && panel._rewardButton->ActiveSelf()) return "reward";
    if (panel._equipButton && panel._equipButton->ActiveSelf()) return "equip";
    if (panel._unequipButton && panel._unequipButton->ActiveSelf()) return "unequip";
    return "";
}

} // namespace

nlohmann::json ShopStateDump(const ShopManager& shop) {
    nlohmann::json owned = nlohmann::json::array();
    for (const SkinDataInfo& info : shop.GetSkinData().SkinDataList)
        if (info.Bought) owned.push_back(WeldBallTypeName(info.SkinType));
    nlohmann::json welders = nlohmann::json::array();
    // The inner braces become one object per welder, for example {"welder": 2, "skin":
    // "Standard"}, with the enum written as its number.
    for (const WelderSkinDataInfo& info : shop.GetWelderSkinData().WelderSkinDataList)
        welders.push_back(
            {{"welder", static_cast<int>(info.WelderType)}, {"skin", WeldSkinTypeName(info.WelderSkinType)}});

    // Stays "?" when the lookup throws InvalidCastError; other exceptions pass through to the
    // caller.
    std::string equipped = "?";
    try {
        equipped = WeldBallTypeName(shop.GetEquippedSkin());
    } catch (const InvalidCastError&) {
        // a store without the key: the dump still reports the rest
    }

    const ShopPanel* panel = shop._shopPanel;
    const SkinPanel* skins = panel ? panel->GetSkinPanel() : nullptr;
    const ShopItemController* selected = skins ? skins->GetSelectedItem() : nullptr;
    nlohmann::json showcase = nlohmann::json::array();
    for (const ShopManager::SkinShopPlatformItemInfo& item : shop.SkinShopPlatformItems)
        if (item.Obj && item.Obj->ActiveSelf()) showcase.push_back(WeldBallTypeName(item.WeldBallType));

    // A brace list made up of pairs that start with a string becomes a JSON object here, not an
    // array.
    return nlohmann::json{
        {"open", shop.IsShopOpen()},
        {"camera", shop._shopCamera && shop._shopCamera->ActiveSelf()},
        {"tab", ShopTabName(panel ? panel->GetOpenedTab() : ShopTab::Empty)},
        {"selected", selected ? WeldBallTypeName(selected->GetSkinType()) : ""},
        {"action", skins ? ActionButton(*skins) : ""},
        {"showcase", showcase},
        {"owned", owned},
        {"equipped", equipped},
        {"welderSkins", welders},
    };
}

} // namespace Zalt::Core

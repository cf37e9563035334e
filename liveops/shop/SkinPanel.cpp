/*
 * Runs the skin tab's actions on the selected tile. Each action writes the equipped skin through
 * the shop manager, reached by way of the shop panel, and then swaps the visible button to the
 * opposite action.
 */
#include "liveops/shop/SkinPanel.h"

#include "engine/scene/GameObject.h"
#include "liveops/shop/ShopItemController.h"
#include "liveops/shop/ShopManager.h"
#include "liveops/shop/ShopPanel.h"

namespace Zalt::Core {

void SkinPanel::SelectFirst() {
    if (!ShopItemControllers.empty() && ShopItemControllers.front()) ShopItemControllers.front()->SelectSkinItem();
}

void SkinPanel::DeselectAllItems() {
    for (ShopItemController* item : ShopItemControllers)
        if (item) item->DeselectItem();
}

// Records the unlock first, then updates the tile and equips the skin, so the record already holds
// the skin when it is put on. Without a selection or a manager nothing changes, the button
// included.
void SkinPanel::RewardedButton() {
    ShopManager* shop = _shopPanel ? _shopPanel->GetShopManager() : nullptr;
    if (!_selectedItem || !shop) return;
    const WeldBallType type = _selectedItem->GetSkinType();
    shop->UpdateSkinData(type);
    _selectedItem->BuyItem();
    shop->SetWeldSkin(type);
    OpenUnequipButton();
}

void SkinPanel::EquipButton() {
    ShopManager* shop = _shopPanel ? _shopPanel->GetShopManager() : nullptr;
    if (!_selectedItem || !shop) return;
    shop->SetWeldSkin(_selectedItem->GetSkinType());
    OpenUnequipButton();
}

// Needs no selected tile, because taking a skin off means equipping Normal.
void SkinPanel::UnEquipButton() {
    ShopManager* shop = _shopPanel ? _shopPanel->GetShopManager() : nullptr;
    if (!shop) return;
    shop->SetWeldSkin(WeldBallType::Normal);
    OpenEquipButton();
}

void SkinPanel::ShowOnly(Engine::GameObject* button) {
    // Passing a null button hides all three, since no existing candidate equals it.
    for (Engine::GameObject* candidate : {_rewardButton, _equipButton, _unequipButton})
        if (candidate) candidate->SetActive(candidate == button);
}

void SkinPanel::OpenRewardButton() { ShowOnly(_rewardButton); }
void SkinPanel::OpenEquipButton() { ShowOnly(_equipButton); }
void SkinPanel::OpenUnequipButton() { ShowOnly(_unequipButton); }

} // namespace Zalt::Core

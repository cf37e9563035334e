/*
 * Runs one skin tile in the shop: it shows the material's state and turns a click into a
 * selection. SetItem has to come first, since it stores the material, colour and lock state that
 * the other methods use. A click then goes through the ShopPanel to the showcase in ShopManager
 * and the action buttons in SkinPanel.
 */
#include "liveops/shop/ShopItemController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/shop/ShopManager.h"
#include "liveops/shop/ShopPanel.h"
#include "liveops/shop/SkinPanel.h"

namespace Zalt::Core {

void ShopItemController::SetItem(const std::string& text, const std::string& sprite, Engine::Vec4 color, bool isOpened,
                                 Engine::GameObject* showObj, WeldBallType weldBallType) {
    _showObj = showObj;
    _weldBallType = weldBallType;
    _isOpened = isOpened;
    _color = color;
    if (_itemText) _itemText->text = text;
    // An empty sprite name keeps the picture the tile already has.
    if (_itemImage && !sprite.empty()) _itemImage->sprite = sprite;
    if (_lockImage) _lockImage->SetActive(!isOpened);
    Tint(isOpened ? cUnlockedTint : cLockedTint);
}

void ShopItemController::Tint(Engine::Vec4 tint) {
    // The accents' own colours are taken before the first tint (the tile may not have been
    // shown yet, so this cannot wait for its creation hook).
    if (_accentColors.size() != _itemAccents.size()) {
        // A null accent still gets a white entry, so both lists keep matching indexes.
        _accentColors.clear();
        for (const Engine::Image* accent : _itemAccents)
            _accentColors.push_back(accent ? accent->color : Engine::Vec4(1.0f));
    }
    // Tinting starts from the stored colours, so it never builds up: an accent of 0.8 becomes 0.4
    // when locked and 0.8 again when unlocked.
    if (_itemImage) _itemImage->color = _color * tint;
    for (size_t i = 0; i < _itemAccents.size() && i < _accentColors.size(); ++i)
        if (_itemAccents[i]) _itemAccents[i]->color = _accentColors[i] * tint;
}

void ShopItemController::SelectSkinItem() {
    SkinPanel* skinPanel = _shopPanel ? _shopPanel->GetSkinPanel() : nullptr;
    ShopManager* shop = _shopPanel ? _shopPanel->GetShopManager() : nullptr;
    // Deselecting comes before this tile's outline goes on, so that it cannot clear the new
    // selection.
    if (skinPanel) skinPanel->DeselectAllItems();
    if (shop) shop->OpenSkinObj(_weldBallType);
    if (_selectedOutline) _selectedOutline->SetActive(true);
    if (skinPanel) {
        // Locked offers the reward button, equipped offers unequip, and unlocked but not worn
        // offers equip.
        if (!_isOpened)
            skinPanel->OpenRewardButton();
        else if (shop && shop->CheckSkin(_weldBallType))
            skinPanel->OpenUnequipButton();
        else
            skinPanel->OpenEquipButton();
        skinPanel->SetSelectedItem(this);
    }
}

void ShopItemController::BuyItem() {
    _isOpened = true;
    if (_lockImage) _lockImage->SetActive(false);
    Tint(cUnlockedTint);
}

void ShopItemController::DeselectItem() {
    if (_selectedOutline) _selectedOutline->SetActive(false);
}

bool ShopItemController::IsSelected() const { return _selectedOutline && _selectedOutline->ActiveSelf(); }

} // namespace Zalt::Core

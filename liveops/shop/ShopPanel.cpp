/*
 * Drives the shop screen: each way of opening a tab ends in ShowTab, which refreshes the skin
 * tiles, switches the tab roots and updates the subtitle and tab buttons. Tile contents combine
 * the item infos with ShopManager's unlock record and showcase objects, so the panel keeps no
 * unlock state of its own.
 */
#include "liveops/shop/ShopPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "liveops/shop/ShopItemController.h"
#include "liveops/shop/ShopManager.h"
#include "liveops/shop/ShopTabButton.h"
#include "liveops/shop/SkinPanel.h"

namespace Zalt::Core {

void ShopPanel::OpenPanel() {
    UIPanel::OpenPanel();
    OpenSkinTab();
    // Comes after OpenSkinTab, which has refreshed the tiles by now, so the selection works on
    // their current material and lock state.
    if (_skinPanel) _skinPanel->SelectFirst();
}

void ShopPanel::OpenTab(std::string_view shopTab) {
    if (shopTab == "Skin")
        OpenSkinTab();
    else if (shopTab == "Welder")
        OpenWelderTab();
    else if (shopTab == "Charm")
        OpenCharmTab();
}

void ShopPanel::OpenSkinTab() { ShowTab(ShopTab::Skin); }
void ShopPanel::OpenWelderTab() { ShowTab(ShopTab::Welder); }
void ShopPanel::OpenCharmTab() { ShowTab(ShopTab::Charm); }

void ShopPanel::ShowTab(ShopTab tab) {
    RefreshSkinItems();
    for (Engine::GameObject* root : {_skinTab, _welderTab, _charmTab})
        if (root) root->SetActive(false);
    Engine::GameObject* chosen = tab == ShopTab::Skin ? _skinTab : tab == ShopTab::Welder ? _welderTab : _charmTab;
    if (chosen) chosen->SetActive(true);
    _openedTab = tab;
    // Tab values start at 1, so Skin reads entry 0 and Charm entry 2. Empty would give 0 - 1,
    // which wraps to the largest size_t and fails the size check, leaving the subtitle as it was.
    if (const size_t index = static_cast<size_t>(tab) - 1; _subtitle && index < _tabSubtitles.size())
        _subtitle->text = _tabSubtitles[index];
    for (ShopTabButton* button : _tabButtons)
        if (button) button->SetSelected(button->shopTab == ShopTabName(tab));
}

void ShopPanel::RefreshSkinItems() {
    if (!_skinPanel || !_shopManager) return;
    const std::vector<ShopItemController*>& tiles = _skinPanel->GetAllItems();
    if (tiles.size() > ShopPanelSkinItemInfos.size() && !_extraTilesReported) {
        Engine::Log::Error("ShopPanel '{}': {} skin tiles (SkinPanel.ShopItemControllers) but only {} "
                           "ShopPanelSkinItemInfos; the extra tiles stay empty",
                           GetGameObject().Name(), tiles.size(), ShopPanelSkinItemInfos.size());
        _extraTilesReported = true;
    }
    // Stops at the shorter list: with 10 tiles and 8 infos, the tiles at index 8 and 9 are not
    // filled.
    for (size_t i = 0; i < tiles.size() && i < ShopPanelSkinItemInfos.size(); ++i) {
        if (!tiles[i]) continue;
        const ShopPanelSkinItemInfo& info = ShopPanelSkinItemInfos[i];
        tiles[i]->SetItem(WeldBallTypeName(info.WeldBallType), info.Sprite, info.Color,
                          _shopManager->IsSkinBought(info.WeldBallType),
                          _shopManager->GetSkinPlatformObj(info.WeldBallType), info.WeldBallType);
    }
}

} // namespace Zalt::Core

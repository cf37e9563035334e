#pragma once
#include "liveops/shop/ShopPanelSkinItemInfo.h"
#include "liveops/shop/ShopTab.h"
#include "ui/framework/UIPanel.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Text;
}

namespace Zalt::Core {

class CharmPanel;
class ShopManager;
class ShopTabButton;
class SkinPanel;
class WelderPanel;

// The shop's screen: three tabs (skins, welders, charms), of which only the skin tab has
// behaviour. Opening always starts on the skin tab with its first tile selected.
class ShopPanel : public UIPanel {
public:
    void OpenPanel() override;
    // Bound to the tab buttons: "Skin", "Welder" or "Charm"; any other text does nothing.
    void OpenTab(std::string_view shopTab);
    void OpenSkinTab();
    void OpenWelderTab();
    void OpenCharmTab();
    // The shop closes: no tab is open.
    void CloseShop() { _openedTab = ShopTab::Empty; }
    // Re-reads every skin tile from its item info and the shop's records.
    void RefreshSkinItems();

    ShopTab GetOpenedTab() const { return _openedTab; }
    ShopManager* GetShopManager() const { return _shopManager; }
    SkinPanel* GetSkinPanel() const { return _skinPanel; }
    WelderPanel* GetWelderPanel() const { return _welderPanel; }
    CharmPanel* GetCharmPanel() const { return _charmPanel; }

    // Editor data.
    std::vector<ShopPanelSkinItemInfo> ShopPanelSkinItemInfos; // one per skin tile, by position
    Engine::GameObject* _skinTab = nullptr;                    // the three tab roots
    Engine::GameObject* _welderTab = nullptr;
    Engine::GameObject* _charmTab = nullptr;
    SkinPanel* _skinPanel = nullptr;
    WelderPanel* _welderPanel = nullptr;
    CharmPanel* _charmPanel = nullptr;
    ShopManager* _shopManager = nullptr;
    std::vector<ShopTabButton*> _tabButtons; // coloured by the open tab
    Engine::Text* _subtitle = nullptr;       // under the title: what the open tab holds
    std::vector<std::string> _tabSubtitles;  // the subtitle of each tab: skins, welders, charms

private:
    void ShowTab(ShopTab tab);

    ShopTab _openedTab = ShopTab::Empty;
    bool _extraTilesReported = false;
};

} // namespace Zalt::Core

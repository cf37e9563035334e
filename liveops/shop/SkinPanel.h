#pragma once
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Zalt::Core {

class ShopItemController;
class ShopPanel;

// The skin tab: the weld-ball tiles and the one action button that fits the selected tile
// (unlock while it is locked, unequip while it is worn, equip otherwise).
class SkinPanel : public Engine::Component {
public:
    void SelectFirst();
    void DeselectAllItems();
    // Bound to the action buttons.
    void RewardedButton(); // unlocks and equips the selected skin; no video is asked for
    void EquipButton();
    void UnEquipButton(); // back to the plain weld balls, whichever tile is selected
    void OpenRewardButton();
    void OpenEquipButton();
    void OpenUnequipButton();
    void SetSelectedItem(ShopItemController* item) { _selectedItem = item; }
    ShopItemController* GetSelectedItem() const { return _selectedItem; }
    const std::vector<ShopItemController*>& GetAllItems() const { return ShopItemControllers; }

    // Editor data.
    std::vector<ShopItemController*> ShopItemControllers; // the tiles, in the order of the item infos
    Engine::GameObject* _rewardButton = nullptr;
    Engine::GameObject* _equipButton = nullptr;
    Engine::GameObject* _unequipButton = nullptr;
    ShopPanel* _shopPanel = nullptr;

private:
    void ShowOnly(Engine::GameObject* button);

    ShopItemController* _selectedItem = nullptr;
};

// The welder and charm tabs only show their tiles.
class WelderPanel : public Engine::Component {
public:
    std::vector<Engine::GameObject*> ShopItemControllers; // editor data
};

class CharmPanel : public Engine::Component {
public:
    std::vector<Engine::GameObject*> ShopItemControllers; // editor data
};

} // namespace Zalt::Core

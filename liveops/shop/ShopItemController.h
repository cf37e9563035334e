#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "gameplay/weld/WeldBallType.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Zalt::Core {

class ShopPanel;

// One skin tile: the material's name and picture, a lock while it is locked and an outline
// while it is selected.
class ShopItemController : public Engine::Component {
public:
    static inline const Engine::Vec4 cUnlockedTint{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const Engine::Vec4 cLockedTint{0.5f, 0.5f, 0.5f, 1.0f};

    // Fills the tile: unlocked tiles hide the lock and draw the picture in full colour, locked
    // ones show the lock and draw it at half brightness.
    void SetItem(const std::string& text, const std::string& sprite, Engine::Vec4 color, bool isOpened,
                 Engine::GameObject* showObj, WeldBallType weldBallType);
    // Bound to the tile: selects it, shows its showcase object and the action button that fits.
    void SelectSkinItem();
    void BuyItem(); // the tile is unlocked now
    void DeselectItem();
    WeldBallType GetSkinType() const { return _weldBallType; }
    bool IsOpened() const { return _isOpened; }
    bool IsSelected() const;
    Engine::GameObject* GetShowObj() const { return _showObj; }

    // Editor data.
    ShopPanel* _shopPanel = nullptr;
    Engine::GameObject* _lockImage = nullptr;
    Engine::Image* _itemImage = nullptr;
    // More parts of the picture (the rainbow's other colours); they keep their own colours and
    // dim with the picture.
    std::vector<Engine::Image*> _itemAccents;
    Engine::Text* _itemText = nullptr;
    Engine::GameObject* _selectedOutline = nullptr;

private:
    void Tint(Engine::Vec4 tint);

    Engine::GameObject* _showObj = nullptr;
    WeldBallType _weldBallType = WeldBallType::Normal;
    bool _isOpened = false;
    Engine::Vec4 _color{1.0f};
    std::vector<Engine::Vec4> _accentColors; // the accents' colours in full brightness
};

} // namespace Zalt::Core

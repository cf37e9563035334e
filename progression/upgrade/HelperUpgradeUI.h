#pragma once
#include "engine/scene/Component.h"
#include "progression/upgrade/UpgradeSprite.h"

#include <string>

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Zalt::Core {

// What one stat's buy button is made of, for SetterUpgrade to draw. Plain editor data with no
// behaviour; it sits on the button's object so that content can point its fields at the
// button's parts (a list of records cannot hold scene references).
class HelperUpgradeUI : public Engine::Component {
public:
    std::string Key;                              // one of the five save keys ("Power", "Rate", ...)
    Engine::Image* MainImage = nullptr;           // the button's face
    UpgradeSprite Image;                          // face while affordable
    UpgradeSprite DisableImage;                   // face while unaffordable or at the maximum
    Engine::Button* Button = nullptr;             // the paid buy button
    Engine::Text* LevelText = nullptr;            // "lvl N"
    Engine::Text* MoneyText = nullptr;            // the price, or "Max Lvl"
    Engine::Image* MainImage2 = nullptr;          // optional second image (null: none)
    UpgradeSprite Image2;                         // its affordable look
    UpgradeSprite DisableImage2;                  // its unaffordable and maximum look
    Engine::GameObject* MaskableObject = nullptr; // shown only while affordable (null: none)
    Engine::Button* FreeAd = nullptr;             // the free-by-ad button of the same stat (null: none)
    // What the next level brings, for the stats whose worth is a look or a sound: the welder
    // model of Power, the ball size of Size, the figure of Accuracy (null: not shown).
    Engine::Text* BuysText = nullptr;
    int BuysLevelShown = -1; // the saved level BuysText was drawn for (drawn again only on a change)
};

} // namespace Zalt::Core

#pragma once
#include "engine/scene/Component.h"
#include "progression/chest/ChestOffer.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Zalt::Core {

// One of the three small chests of the chest panel: its widgets, the gift it was given and
// whether that gift has been granted. Sits on the small chest's object.
class UIChestInfo : public Engine::Component {
public:
    int ButtonIndex = 0; // not read
    Engine::Button* Button = nullptr;
    Engine::Image* GiftImage = nullptr;
    Engine::Image* GiftBG = nullptr; // behind the gift
    Engine::Text* GiftAmount = nullptr;
    Engine::Animator* Animator = nullptr;
    Engine::GameObject* EarnedText = nullptr;
    ChestOffer Offer;     // assigned at the panel's first pick
    bool IsTaken = false; // its gift has been granted
};

} // namespace Zalt::Core

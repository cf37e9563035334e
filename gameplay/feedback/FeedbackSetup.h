#pragma once
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class GameObject;
class Transform;
class WorldText;
} // namespace Engine

namespace Zalt::InGame {

// The character prefab's feedback parts for the level's feedback services (which live with the
// other level services, outside the prefab): the weld texts, the money-stack indicator, the
// weld-hand gem counter with its anchors, and the hand trails. A service takes whatever it was
// not given directly.
class FeedbackSetup : public Engine::Component {
public:
    Engine::WorldText* _goodText = nullptr;
    Engine::WorldText* _mediumText = nullptr;
    Engine::WorldText* _badText = nullptr;
    Engine::GameObject* _moneyHandStackUI = nullptr;
    Engine::WorldText* _moneyHandStackText = nullptr;
    Engine::WorldText* _weldHandGemText = nullptr;
    Engine::GameObject* _weldHandGemUI = nullptr;
    Engine::Transform* _weldHandGemUITransform = nullptr;
    Engine::GameObject* _moneyHandTrail = nullptr;
    Engine::GameObject* _weldHandTrail = nullptr;
    std::vector<Engine::Transform*> _weldCanvas;
};

// The first FeedbackSetup below the level root, or null.
const FeedbackSetup* FindFeedbackSetup(const Engine::Component& levelService);

} // namespace Zalt::InGame

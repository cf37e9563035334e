#pragma once
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class Animator;
class GameObject;
class Transform;
} // namespace Engine

namespace Zalt::InGame {

class CharacterAnimator;

// The character prefab's parts for the level's character manager (which lives with the other
// level services, outside the prefab): the weld-machine models, the weld light, the pose
// markers and the money-hand animator. The manager takes whatever it was not given directly.
class CharacterSetup : public Engine::Component {
public:
    std::vector<Engine::GameObject*> _weldMachineList;
    std::vector<Engine::GameObject*> _weldMachineListParticle;
    std::vector<Engine::GameObject*> _animalWeldMachineList;
    std::vector<Engine::GameObject*> _animalWeldMachineListParticle;
    Engine::GameObject* _weldLightParticle = nullptr;
    CharacterAnimator* _characterAnimator = nullptr;
    Engine::Transform* _weld_MoneyHand = nullptr;
    Engine::Transform* _weld_WeldHand = nullptr;
    Engine::Transform* _money_MoneyHand = nullptr;
    Engine::Transform* _money_WeldHand = nullptr;
    Engine::Transform* _money_MoneyHandWithMoney = nullptr;
    Engine::Animator* _moneyAnimator = nullptr;
};

} // namespace Zalt::InGame

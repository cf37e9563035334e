#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class MeshRenderer;
class Transform;
class WorldText;
} // namespace Engine

namespace Zalt::InGame {

// A weld challenge marker a level may carry beside a weld section: data only, the run does not
// act on it.
class BoxDownChallenge : public Engine::Component {
public:
    int WeldCounter = 50;
    Engine::WorldText* _counterText = nullptr;
    Engine::Transform* _moveableBox = nullptr;
    Engine::MeshRenderer* _moveableBoxMesh = nullptr;
    Engine::Transform* _weldMachines = nullptr;
    Engine::Vec3 _scaleRate{1.0f};
    bool _winCheck = true;
    std::vector<Engine::Vec2> _ease; // curve keys (time, value)
    int _gunIndex = 0;

    void Decrease() {}
    void UpdateText() {}
    void CheckFail() {}
    void Win() {}
    void CollectNewWeapon() {}
};

} // namespace Zalt::InGame

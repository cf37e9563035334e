#pragma once
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Zalt::Core {
class MoneyManager;
}

namespace Zalt::InGame {

// An obstacle on the road. A carried note that hits it knocks itself and every note collected
// after it off the stack: each jumps (height 5, 0.4 s) to the next landing point in turn and lies
// loose again, to be picked up once more.
class Obstacle : public Engine::Component {
public:
    static constexpr float cJumpHeight = 5.0f; // metres
    static constexpr float cJumpTime = 0.4f;   // seconds

    // Editor data: where knocked-off notes land, used in turn. An obstacle without any leaves
    // the notes where they are.
    std::vector<Engine::Transform*> _fallNode;

    int NextNode() const { return _nodeCount; }

protected:
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    int _nodeCount = 0;
    Core::MoneyManager* _moneyManager = nullptr;
};

} // namespace Zalt::InGame

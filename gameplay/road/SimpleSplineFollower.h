#pragma once
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace Engine {
class Transform;
}

namespace Zalt::InGame {

// Editor data only: the run never moves along a spline.
class SimpleSplineFollower : public Engine::Component {
public:
    Engine::Transform* _transform = nullptr;
    Engine::Rigidbody* _rigidbody = nullptr;
    float _speed = 10.0f; // metres per second
};

} // namespace Zalt::InGame

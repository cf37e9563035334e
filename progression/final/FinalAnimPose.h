#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
}

namespace Zalt::InGame {

// Shows an animator's progress on this object's transform: the local position, scale and
// rotation follow the normalised time of layer 0 from their From to their To values. The final
// variants' animators only keep time (their speed is 0 and each weld moves them on), this is
// what the player sees of them.
class FinalAnimPose : public Engine::Component {
public:
    // Editor data.
    Engine::Animator* _animator = nullptr;
    bool Loop = false; // true: the fraction of the time, one pose cycle per pass
    bool MovePosition = false;
    Engine::Vec3 FromPosition{0.0f};
    Engine::Vec3 ToPosition{0.0f};
    bool MoveScale = false;
    Engine::Vec3 FromScale{1.0f};
    Engine::Vec3 ToScale{1.0f};
    bool MoveRotation = false;
    Engine::Vec3 FromEuler{0.0f}; // degrees
    Engine::Vec3 ToEuler{0.0f};

protected:
    void LateUpdate() override;
};

} // namespace Zalt::InGame

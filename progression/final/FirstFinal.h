#pragma once
#include "engine/anim/NameHash.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {
class Animator;
}

namespace Zalt::InGame {

// Variant 1 of the final: a weldable collider whose animator steps through the state "Anim",
// a tenth of the clip per final weld (ten welds run it once).
class FirstFinal : public Engine::Component {
public:
    static constexpr float cStep = 0.1f; // normalised time per weld

    // Plays "Anim" on layer 0 from _time, then moves _time on by cStep.
    void PlayAnim();
    // Disables the animator, freezing the pose.
    void StopAnim();

    // Editor data.
    Engine::Animator* _animator = nullptr;
    float _time = 0.0f; // normalised time of the next step

private:
    uint32_t _animName = Engine::NameHash("Anim");
};

} // namespace Zalt::InGame

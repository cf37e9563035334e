#pragma once
#include "engine/anim/NameHash.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {
class Animator;
}

namespace Zalt::InGame {

// Variants 2 and 3 of the final: a weldable collider whose animator closes a zipper, the state
// "ZipperAnim" moving on a small step per final weld.
class SecondFinal : public Engine::Component {
public:
    static constexpr float cStep = 0.0012f; // normalised time per weld

    // Plays "ZipperAnim" on layer 0 from Time, then moves Time on by cStep.
    void SetAnimator();
    // Disables the animator, freezing the pose.
    void StopAnim();

    // Editor data.
    Engine::Animator* Animator = nullptr;
    float Time = 0.0f; // normalised time of the next step

private:
    uint32_t _animId = Engine::NameHash("ZipperAnim");
};

} // namespace Zalt::InGame

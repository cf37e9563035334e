#pragma once
#include <cstdint>

namespace Engine {
class Animator;
}

// The animator step shared by the finals that a weld moves on (FirstFinal, SecondFinal): their
// animators stand still (speed 0), each final weld shows one state's clip a step further, and the
// end of the run freezes the pose where it is.
namespace Zalt::InGame::FinalAnimStep {

// Plays `state` on layer 0 at normalised `time`, then moves `time` on by `step`. A missing
// animator shows nothing, but the time still moves on.
void Advance(Engine::Animator* animator, uint32_t state, float& time, float step);

// Disables the animator, so the pose stays as it is.
void Freeze(Engine::Animator* animator);

} // namespace Zalt::InGame::FinalAnimStep

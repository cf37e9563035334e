/*
 * Moves a still animator through a clip by hand; the caller keeps the time and passes it in again
 * for the next step.
 */
#include "progression/final/FinalAnimStep.h"

#include "engine/anim/Animator.h"

namespace Zalt::InGame::FinalAnimStep {

void Advance(Engine::Animator* animator, uint32_t state, float& time, float step) {
    if (animator) animator->Play(state, 0, time);
    time += step;
}

void Freeze(Engine::Animator* animator) {
    if (animator) animator->SetEnabled(false);
}

} // namespace Zalt::InGame::FinalAnimStep

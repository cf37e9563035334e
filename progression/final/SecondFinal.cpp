#include "progression/final/SecondFinal.h"

#include "engine/anim/Animator.h"

namespace Zalt::InGame {

void SecondFinal::SetAnimator() {
    if (Animator) Animator->Play(_animId, 0, Time);
    Time += cStep;
}

void SecondFinal::StopAnim() {
    if (Animator) Animator->SetEnabled(false);
}

} // namespace Zalt::InGame

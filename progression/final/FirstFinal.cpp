#include "progression/final/FirstFinal.h"

#include "engine/anim/Animator.h"

namespace Zalt::InGame {

void FirstFinal::PlayAnim() {
    if (_animator) _animator->Play(_animName, 0, _time);
    _time += cStep;
}

void FirstFinal::StopAnim() {
    if (_animator) _animator->SetEnabled(false);
}

} // namespace Zalt::InGame

/*
 * Picks the integer that drives the hand animation by adding an offset for skin and state to the
 * machine index, then passes it through Write, the one place that reaches the animator.
 */
#include "gameplay/character/CharacterAnimator.h"

#include "engine/anim/Animator.h"

namespace Zalt::InGame {

// Without a character manager the skin falls back to Standard. Power 3 with the Animal skin gives
// 203 when idle and 2003 when welding.
void CharacterAnimator::PlayAnim(int power, InGameCharacterManager::CharacterState characterStateEnum) {
    using State = InGameCharacterManager::CharacterState;
    const WeldSkinType skin = _character ? _character->GetWelderSkinType(power) : WeldSkinType::Standard;
    switch (characterStateEnum) {
    case State::Idle:
        PlayIdleAnim(power, static_cast<int>(skin));
        break;
    case State::Weld:
    case State::WeldVertical:
        PlayWorkAnim(power, static_cast<int>(skin));
        break;
    default:
        break;
    }
}

void CharacterAnimator::PlayIdleAnim(int index, int skinIndex) {
    switch (static_cast<WeldSkinType>(skinIndex)) {
    case WeldSkinType::Standard:
        Write(index);
        break;
    case WeldSkinType::Animal:
        Write(index + cAnimalIdleOffset);
        break;
    default:
        break;
    }
}

void CharacterAnimator::PlayWorkAnim(int index, int skinIndex) {
    switch (static_cast<WeldSkinType>(skinIndex)) {
    case WeldSkinType::Standard:
        Write(index + cWorkOffset);
        break;
    case WeldSkinType::Animal:
        Write(index + cAnimalWorkOffset);
        break;
    default:
        break;
    }
}

void CharacterAnimator::Write(int value) {
    // Stored before the animator check, so CurrentValue follows the choice even with no animator
    // set.
    _lastValue = value;
    if (_animator) _animator->SetInteger(_animNum, value);
}

} // namespace Zalt::InGame

#pragma once
#include "engine/anim/NameHash.h"
#include "engine/scene/Component.h"
#include "gameplay/character/InGameCharacterManager.h"

#include <cstdint>

namespace Zalt::InGame {

// Turns (weld-machine index, skin, state) into the character animator's "WeldHandAnim":
// Idle: index (Standard) or index + 200 (Animal); Weld and WeldVertical: index + 100 (Standard)
// or index + 2000 (Animal); other states and skins leave it unchanged.
class CharacterAnimator : public Engine::Component {
public:
    static constexpr int cWorkOffset = 100;
    static constexpr int cAnimalIdleOffset = 200;
    static constexpr int cAnimalWorkOffset = 2000;

    void PlayAnim(int power, InGameCharacterManager::CharacterState characterStateEnum);
    void PlayIdleAnim(int index, int skinIndex);
    void PlayWorkAnim(int index, int skinIndex);
    // The value last written, or -1 before the first.
    int CurrentValue() const { return _lastValue; }

    Engine::Animator* _animator = nullptr;
    InGameCharacterManager* _character = nullptr;

private:
    void Write(int value);

    uint32_t _animNum = Engine::NameHash("WeldHandAnim");
    int _lastValue = -1;
};

} // namespace Zalt::InGame

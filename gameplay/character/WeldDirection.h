#pragma once
#include "engine/scene/Component.h"
#include "gameplay/character/InGameCharacterManager.h"

namespace Zalt::InGame {

// On a weld gate's trigger: which weld state the gate opens, and the weld bar's size multiplier.
class WeldDirection : public Engine::Component {
public:
    InGameCharacterManager::CharacterState CharacterStateEnum = InGameCharacterManager::CharacterState::Weld;
    int Size = 1;
};

} // namespace Zalt::InGame

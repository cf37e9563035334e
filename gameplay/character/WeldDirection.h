#pragma once
#include "gameplay/character/InGameCharacterManager.h"
#include "engine/scene/Component.h"

namespace Zalt::InGame {

// On a weld gate's trigger: which weld state the gate opens, and the weld bar's size multiplier.
class WeldDirection : public Engine::Component {
public:
    InGameCharacterManager::CharacterState CharacterStateEnum = InGameCharacterManager::CharacterState::Weld;
    int Size = 1;
};

} // namespace Zalt::InGame

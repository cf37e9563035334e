#pragma once
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace Engine {
class Transform;
}

namespace Zalt::Core {

// What the interface's effects (coins, confetti) are made of: hidden images made once under the
// effect's object, shown and tweened while the effect plays.
struct EffectPiece {
    std::string name;
    std::string sprite;
    Engine::Vec4 color{1.0f};
    Engine::Vec2 size{36.0f};
    Engine::Vec2 anchor{0.5f}; // in the parent's rect (the canvas when the parent has none)
};

Engine::GameObject& MakeEffectPiece(Engine::Transform& parent, const EffectPiece& piece);

// How many of the pieces are shown now.
template <class Pieces> int CountShown(const Pieces& pieces) {
    int shown = 0;
    for (const Engine::GameObject* piece : pieces) shown += piece && piece->ActiveSelf() ? 1 : 0;
    return shown;
}

} // namespace Zalt::Core

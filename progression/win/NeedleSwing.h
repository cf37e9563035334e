#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class UIRect;
} // namespace Engine

namespace Zalt::Core {

// Moves the gauge's needle across the gauge with its animator: out from _minX to _maxX in the
// first half of each pass of the needle's looping state and back in the second half, so the
// state's zone events line up with the zones drawn under it.
class NeedleSwing : public Engine::Component {
public:
    Engine::Animator* _animator = nullptr; // editor data
    Engine::UIRect* _needle = nullptr;     // editor data
    float _minX = -400.0f;                 // = -400; canvas units
    float _maxX = 400.0f;                  // = 400

protected:
    void LateUpdate() override;
};

} // namespace Zalt::Core

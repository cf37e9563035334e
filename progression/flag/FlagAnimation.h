#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Zalt::Core {

// The flag's spring-up: built once when the object is first active, as a paused tween with the
// flag's id that is kept when complete, so every restart by id (FinalFlagManager::Play) replays
// it. The object shrinks to scale 0 at creation and grows back to its created scale, with an
// out-back overshoot.
class FlagAnimation : public Engine::Component {
public:
    static constexpr float cDuration = 0.5f; // seconds of game time

    Engine::Tween GetTween() const { return _tween; }
    Engine::Vec3 CreatedScale() const { return _createdScale; }

protected:
    void Awake() override;

private:
    Engine::Tween _tween;
    Engine::Vec3 _createdScale{1.0f};
};

} // namespace Zalt::Core

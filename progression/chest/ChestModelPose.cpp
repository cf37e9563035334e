/*
 * Poses a chest model from its animator's layer 0 time each frame: the hold lifts the lid part
 * way, the opening carries it on, and other states put it back to zero.
 */
#include "progression/chest/ChestModelPose.h"

#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/NameHash.h"
#include "engine/core/Clock.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Zalt::Core {

void ChestModelPose::LateUpdate() {
    if (!_animator) return;
    static constexpr uint32_t cHold = Engine::NameHash("ChestAnimation");
    static constexpr uint32_t cOpen = Engine::NameHash("Open");
    const float time = std::clamp(_animator->NormalizedTime(0), 0.0f, 1.0f);
    float lid = 0.0f;
    float tremble = 0.0f;
    if (_animator->IsInState(cHold)) {
        lid = _holdAngle * time;
        // The body shakes only while the time grows, so a paused hold stands still.
        if (time > _lastTime) tremble = _shake * static_cast<float>(std::sin(GetWorld().GetClock().Time() * 45.0));
        _lastTime = time;
    } else if (_animator->IsInState(cOpen)) {
        // Goes on from the hold's end angle: with 18 and 110, half way gives 64.
        lid = _holdAngle + (_openAngle - _holdAngle) * time;
        _lastTime = 0.0f;
    }
    if (_lid) _lid->SetLocalEuler(Engine::Vec3(lid, 0.0f, 0.0f));
    if (_body) _body->SetLocalEuler(Engine::Vec3(0.0f, 0.0f, tremble));
}

} // namespace Zalt::Core

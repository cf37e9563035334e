/*
 * Blends parts of a transform between two poses by an animator's time; parts whose Move flag is
 * off are left alone.
 */
#include "progression/final/FinalAnimPose.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Zalt::InGame {

void FinalAnimPose::LateUpdate() {
    if (!_animator) return;
    float t = _animator->NormalizedTime(0);
    // At time 2.3 a loop shows 0.3, while a single run stays at 1.
    t = Loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    Engine::Transform& transform = GetTransform();
    if (MovePosition) transform.SetLocalPosition(glm::mix(FromPosition, ToPosition, t));
    if (MoveScale) transform.SetLocalScale(glm::mix(FromScale, ToScale, t));
    if (MoveRotation) transform.SetLocalEuler(glm::mix(FromEuler, ToEuler, t));
}

} // namespace Zalt::InGame

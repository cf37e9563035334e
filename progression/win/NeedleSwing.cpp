/*
 * Derives the needle's x from the animator's own time after each update, so a frozen or restarted
 * swing moves the needle with it.
 */
#include "progression/win/NeedleSwing.h"

#include "engine/anim/Animator.h"
#include "engine/ui/UIRect.h"

#include <cmath>

namespace Zalt::Core {

void NeedleSwing::LateUpdate() {
    if (!_animator || !_needle) return;
    const float pass = _animator->NormalizedTime(0);
    // Drops the completed passes: at 3.25, f is 0.25, along is 0.5 and the default range gives x =
    // 0.
    const float f = pass - std::floor(pass);
    const float along = f < 0.5f ? 2.0f * f : 2.0f - 2.0f * f;
    _needle->position.x = _minX + (_maxX - _minX) * along;
}

} // namespace Zalt::Core

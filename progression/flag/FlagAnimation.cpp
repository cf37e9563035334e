#include "progression/flag/FlagAnimation.h"

#include "engine/World.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "progression/flag/FinalFlagManager.h"

namespace Zalt::Core {

void FlagAnimation::Awake() {
    Engine::Transform& transform = GetTransform();
    _createdScale = transform.LocalScale();
    // A tween reads its start value when it first starts; at 0 here, every replay begins from 0.
    transform.SetLocalScale(Engine::Vec3(0.0f));
    _tween = GetWorld()
                 .Tweens()
                 .Scale(transform, _createdScale, cDuration)
                 .SetEase(Engine::Ease::OutBack)
                 .SetId(FinalFlagManager::cFlagAnimId)
                 .SetAutoKill(false)
                 .Pause();
}

} // namespace Zalt::Core

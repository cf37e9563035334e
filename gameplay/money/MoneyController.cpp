/*
 * Plays one icon's flight as two stages: a short scatter, whose completion starts a jump and a
 * scale side by side. Only the scatter is returned, so waiting on it does not wait for the
 * landing.
 */
#include "gameplay/money/MoneyController.h"

#include "core/pools/PoolRandom.h"
#include "engine/World.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace Zalt::Core {

Engine::Tween MoneyController::Move(const Engine::Vec3& targetPosition, const Engine::Vec3& createPosition,
                                    const Engine::Vec3& scale, int i) {
    Engine::Transform& transform = GetTransform();
    // Placed at once, so the icon waits at the start point during its delay.
    transform.SetPosition(createPosition);
    const int a = PoolRandom::Range(-cScatterRange, cScatterRange);
    const int b = PoolRandom::Range(-cScatterRange, cScatterRange);
    const Engine::Vec3 scatter = createPosition + Engine::Vec3(static_cast<float>(a), static_cast<float>(b), 0.0f);
    Engine::TweenManager& tweens = GetWorld().Tweens();
    // For i = 4 the scatter starts at 0.1 s and ends at 0.2 s; the flight then runs from 0.55 s to
    // 1.55 s. The target and scale are captured by value because the caller's references may be
    // gone by then.
    return tweens.Move(transform, scatter, cScatterTime)
        .SetDelay(static_cast<float>(i) * cStagger)
        .OnComplete([this, targetPosition, scale] {
            Engine::TweenManager& later = GetWorld().Tweens();
            later.Jump(GetTransform(), targetPosition, cJumpHeight, 1, cFlightTime).SetDelay(cFlightDelay);
            later.Scale(GetTransform(), scale, cFlightTime).SetDelay(cFlightDelay);
        });
}

} // namespace Zalt::Core

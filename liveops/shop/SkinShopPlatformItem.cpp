/*
 * Turns its object a little further in every frame step.
 */
#include "liveops/shop/SkinShopPlatformItem.h"

#include "engine/World.h"
#include "engine/scene/Transform.h"

namespace Zalt::Core {

void ShopShowcaseSpin::Update() {
    Engine::Transform& transform = GetTransform();
    // Scaling by frame time keeps the speed independent of frame rate: 40 degrees per second over
    // 0.02 s gives 0.8 degrees.
    const float step = degreesPerSecond * GetWorld().GetClock().DeltaTime();
    transform.SetLocalRotation(Engine::Euler(0.0f, step, 0.0f) * transform.LocalRotation());
}

} // namespace Zalt::Core

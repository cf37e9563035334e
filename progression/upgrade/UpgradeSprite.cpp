/*
 * Copies a stored look onto a UI image, replacing its sprite and tint.
 */
#include "progression/upgrade/UpgradeSprite.h"

#include "engine/ui/Image.h"

namespace Zalt::Core {

void UpgradeSprite::ShowOn(Engine::Image* image) const {
    if (!image) return;
    image->sprite = sprite;
    image->color = color;
}

} // namespace Zalt::Core

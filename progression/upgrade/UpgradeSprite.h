#pragma once
#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"

#include <string>

namespace Engine {
class Image;
}

namespace Zalt::Core {

// A look an upgrade button's image can take: the sprite name the window draws and its tint.
// Content writes it as { "sprite": "rounded", "color": [r, g, b, a] }.
struct UpgradeSprite {
    std::string sprite;       // = "" (a plain rectangle)
    Engine::Vec4 color{1.0f}; // = opaque white

    // Shows this look on image (sprite and colour). A null image is left alone.
    void ShowOn(Engine::Image* image) const;
};
ENGINE_JSON_RECORD(UpgradeSprite, sprite, color)

} // namespace Zalt::Core

#pragma once
#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"
#include "gameplay/weld/WeldBallType.h"

#include <string>

namespace Zalt::Core {

// What the skin tile at the same position shows: its picture (an icon name and the material's
// colour at full brightness) and its material.
struct ShopPanelSkinItemInfo {
    std::string Sprite;
    Engine::Vec4 Color{1.0f};
    ::Zalt::Core::WeldBallType WeldBallType = ::Zalt::Core::WeldBallType::Normal;
    bool Opened = false; // not read by the game
};
ENGINE_JSON_RECORD(ShopPanelSkinItemInfo, Sprite, Color, WeldBallType, Opened)

} // namespace Zalt::Core

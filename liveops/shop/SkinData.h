#pragma once
#include "engine/json/JsonRecord.h"
#include "gameplay/weld/WeldBallType.h"

#include <vector>

namespace Zalt::Core {

// Whether one weld-ball material is unlocked in the shop.
struct SkinDataInfo {
    WeldBallType SkinType = WeldBallType::Normal;
    bool Bought = false;
};
ENGINE_JSON_RECORD(SkinDataInfo, SkinType, Bought)

// The unlocked weld-ball materials, saved as JSON under "SkinData".
struct SkinData {
    std::vector<SkinDataInfo> SkinDataList;
};
ENGINE_JSON_RECORD(SkinData, SkinDataList)

} // namespace Zalt::Core

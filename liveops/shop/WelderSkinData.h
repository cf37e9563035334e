#pragma once
#include "engine/json/JsonRecord.h"
#include "liveops/offers/OfferTypes.h"
#include "liveops/shop/WeldSkinType.h"

#include <vector>

namespace Zalt::Core {

// The skin of one welder machine; WelderType is the 1-based welder number.
struct WelderSkinDataInfo {
    ::Zalt::Core::WelderType WelderType = ::Zalt::Core::WelderType::Empty;
    WeldSkinType WelderSkinType = WeldSkinType::Standard;
};
ENGINE_JSON_RECORD(WelderSkinDataInfo, WelderType, WelderSkinType)

// The skins of the welder machines, saved as JSON under "WelderSkinData".
struct WelderSkinData {
    std::vector<WelderSkinDataInfo> WelderSkinDataList;
};
ENGINE_JSON_RECORD(WelderSkinData, WelderSkinDataList)

} // namespace Zalt::Core

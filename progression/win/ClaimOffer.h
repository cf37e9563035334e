#pragma once
#include "engine/json/JsonRecord.h"
#include "gameplay/weld/WeldBallType.h"

#include <string>
#include <vector>

namespace Zalt::Core {

// A claim reward: the weld-ball material the filled progress picture hands out, with its pictures.
struct ClaimOffer {
    std::string LoadSprite;      // the progress picture's sprite
    std::string BlackBackground; // its silhouette
    std::string Obj;             // name of the scene object that shows the reward
    WeldBallType WeldBallTypes = WeldBallType::Normal;
    bool Used = false;
};
ENGINE_JSON_RECORD(ClaimOffer, LoadSprite, BlackBackground, Obj, WeldBallTypes, Used)

// The saved state of one claim reward ("ClaimOfferData").
struct ClaimOfferData {
    WeldBallType WeldBallTypes = WeldBallType::Normal;
    bool Used = false;
};
ENGINE_JSON_RECORD(ClaimOfferData, WeldBallTypes, Used)

struct ClaimOfferDataList {
    std::vector<ClaimOfferData> ClaimOfferJsonList;
};
ENGINE_JSON_RECORD(ClaimOfferDataList, ClaimOfferJsonList)

} // namespace Zalt::Core

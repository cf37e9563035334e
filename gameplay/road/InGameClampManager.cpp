/*
 * Builds a map from trigger collider to zone and answers limit lookups from it. Initialize fills
 * the map before its wait, so zones added to the list later are not found until it runs again. Min
 * and Max are read from the zone at each lookup, so changes to them take effect at once.
 */
#include "gameplay/road/InGameClampManager.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "gameplay/road/Clamp.h"

#include <nlohmann/json.hpp>

namespace Zalt::InGame {

void InGameClampManager::OnAwake() {
    // The callback captures this, so OnDestroy has to remove the section before the object is
    // gone. The zone count is the size of ClampList, including entries Initialize skipped.
    GetWorld().Dump().AddSection(
        "clamp",
        [this] {
            return nlohmann::json{{"zones", ClampList.size()}, {"initialLimits", {_initClampValMin, _initClampValMax}}};
        },
        this);
}

void InGameClampManager::OnDestroy() { GetWorld().Dump().RemoveSection("clamp", this); }

Engine::Routine InGameClampManager::Initialize() {
    _myDictionary.clear();
    for (size_t i = 0; i < ClampList.size(); ++i) {
        Clamp* clamp = ClampList[i];
        if (!clamp || !clamp->Collider) {
            Engine::Log::Error("InGameClampManager: ClampList[{}] '{}' has no Collider; the zone is ignored", i,
                               clamp ? clamp->GetGameObject().Name() : std::string("null"));
            continue;
        }
        _myDictionary[clamp->Collider] = clamp;
    }
    co_await _waitForEndFrame;
}

bool InGameClampManager::GetMinMax(const Engine::Collider* col, float& min, float& max) const {
    const auto found = _myDictionary.find(col);
    if (found == _myDictionary.end()) return false;
    min = found->second->Min;
    max = found->second->Max;
    return true;
}

} // namespace Zalt::InGame

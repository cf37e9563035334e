#pragma once
#include "engine/json/JsonRecord.h"

namespace Zalt::Core {

// One entry of a stat's price table: the price of the next level and the stat's value in play.
struct UpgradeData {
    int Money = 0;
    float Value = 0.0f;
};
ENGINE_JSON_RECORD(UpgradeData, Money, Value)

} // namespace Zalt::Core

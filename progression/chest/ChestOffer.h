#pragma once
#include "engine/json/JsonRecord.h"
#include "liveops/offers/OfferTypes.h"

#include <vector>

namespace Zalt::Core {

// One gift of a small chest: money (Gem, Amount = money) or Amount free levels of a stat.
struct ChestOffer {
    MiniOfferType OfferType = MiniOfferType::Empty;
    int Amount = 0;
    bool IsWorse = false; // not read
};
ENGINE_JSON_RECORD(ChestOffer, OfferType, Amount, IsWorse)

// The three gifts of one box value (entries 0, 1 and 2).
struct FinalChestBoxValue {
    std::vector<ChestOffer> FinalChestOffers;
};
ENGINE_JSON_RECORD(FinalChestBoxValue, FinalChestOffers)

} // namespace Zalt::Core

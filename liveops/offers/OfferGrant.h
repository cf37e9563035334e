#pragma once
#include "liveops/offers/OfferTypes.h"

namespace Zalt::Core {

// What an offer panel last handed out, kept for the state dump.
struct OfferGrant {
    bool Granted = false; // false until the first grant of the run
    OfferType Moment = OfferType::Empty;
    int LevelIndex = 0;
    MainOfferType Prize = MainOfferType::Empty; // Empty for stat-only and welder grants
    WelderType Welder = WelderType::Empty;      // the welder of a welder grant
    MiniOfferType FirstType = MiniOfferType::Empty;
    float FirstSteps = 0.0f;
    MiniOfferType SecondType = MiniOfferType::Empty;
    float SecondSteps = 0.0f;
    bool FromVideo = false; // false: the developer's test button
};

// The entry an offer panel was last filled with, per moment.
struct ShownOffer {
    bool Shown = false;
    int UniqueId = 0;
    int LevelIndex = 0;
    MainOfferType Prize = MainOfferType::Empty;
    WelderType Welder = WelderType::Empty;
};

} // namespace Zalt::Core

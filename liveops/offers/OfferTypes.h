#pragma once
#include "engine/json/JsonRecord.h"
#include "gameplay/weld/WeldBallType.h"

namespace Zalt::Core {

// The moment of an offer.
enum class OfferType {
    Claim = 0,
    Start = 1,
    End = 2,
    Empty = 3,
    StartMini = 4,
    EndMini = 5,
    StartWithBetterWelder = 6,
    RareWelder = 7
};
// The main prize of a big offer: a weld-ball material, the same list as the weld balls'.
using MainOfferType = WeldBallType;
// A stat raised by an offer.
enum class MiniOfferType { WeldRate = 0, Size = 1, Income = 2, Accuracy = 3, Power = 4, Empty = 5, Gem = 6 };
// The welder machines by number: WMn is the welder of index n - 1.
enum class WelderType {
    Empty = 0,
    WM1,
    WM2,
    WM3,
    WM4,
    WM5,
    WM6,
    WM7,
    WM8,
    WM9,
    WM10,
    WM11,
    WM12,
    WM13,
    WM14,
    WM15,
    WM16,
    WM17,
    WM18,
    WM19,
    WM20
};

struct MiniOfferHelper {
    ::Zalt::Core::MiniOfferType MiniOfferType = ::Zalt::Core::MiniOfferType::WeldRate;
    float UpgradeValue = 0.0f; // how much the stat is raised; shown as a whole number
};
ENGINE_JSON_RECORD(MiniOfferHelper, MiniOfferType, UpgradeValue)

// One entry of the remote offer list: an offer shown at a level number and moment.
struct OfferHelper {
    int UniqueId = 0;
    ::Zalt::Core::OfferType OfferType = ::Zalt::Core::OfferType::Claim;
    MiniOfferHelper FirstOffer;
    MiniOfferHelper SecondOffer;
    ::Zalt::Core::MainOfferType MainOfferType = ::Zalt::Core::MainOfferType::Normal;
    int LevelIndex = 0;
};
ENGINE_JSON_RECORD(OfferHelper, UniqueId, OfferType, FirstOffer, SecondOffer, MainOfferType, LevelIndex)

// Value names, as analytics and the state dump write them.
const char* MainOfferTypeName(MainOfferType type); // "Golden", ...; "?" outside the table
const char* WelderTypeName(WelderType type);       // "WM3", ...; "?" outside the table
const char* OfferTypeName(OfferType type);
const char* MiniOfferTypeName(MiniOfferType type);

} // namespace Zalt::Core

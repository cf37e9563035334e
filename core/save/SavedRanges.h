#pragma once
#include "core/save/Data.h"

#include <string>
#include <string_view>

namespace Zalt::Core::SavedRanges {

// The valid range of every number the save store keeps. A stored value outside its range is
// brought back into it when the store loads (clamped, or dropped so the key's default applies),
// with one problem naming the key; money and level arithmetic saturates at these bounds.
//
//   "Level"          int    1 .. cMaxLevel          the level number the player sees (clamped)
//   "LevelName"      int    1 .. cMaxLevel          the level asset number (clamped)
//   "Money"          int    0 .. cMaxMoney          the balance (clamped)
//   "Power", "Rate", "Income", "Size", "Accuracy"
//                    int    0 .. cMaxStatLevel      levels bought or granted (clamped)
//   "ChestBox"       int    0 .. cMaxChestBox       number of the last final box hit (clamped)
//   "MainOfferType"  int    0 .. 8                  the equipped material, one of the nine (dropped)
//   "SkinOfferIndex" int    0 .. cMaxSkinOfferIndex the next skin offer (dropped)
//   "Flag"           float  0 .. cMaxFlagDistance   best final distance in metres, 0 = none (dropped
//                                                   when not finite, else clamped)
//   "ClaimOffer"     float  0 .. 1                  claim picture progress (as "Flag")
//   "FlagPosition"   Vec3   each |x|, |y|, |z| <= cMaxFlagCoordinate (dropped otherwise)
inline constexpr int cMaxLevel = 1000000;
inline constexpr int cMaxMoney = 2147483647;
inline constexpr int cMaxStatLevel = 100000;
inline constexpr int cMaxChestBox = 1000;
inline constexpr int cMaxMaterial = 8;
inline constexpr int cMaxSkinOfferIndex = 1000;
inline constexpr float cMaxFlagDistance = 100000.0f;
inline constexpr float cMaxFlagCoordinate = 1000000.0f;

// value + change, held within [min, max] instead of overflowing.
int SaturatingAdd(int value, long long change, int min, int max);

inline int AddMoney(int money, long long change) { return SaturatingAdd(money, change, 0, cMaxMoney); }
inline int NextLevel(int level) { return SaturatingAdd(level, 1, 1, cMaxLevel); }
inline int AddStatLevels(int level, long long change) { return SaturatingAdd(level, change, 0, cMaxStatLevel); }

// Brings every ranged key of the store into its range. Each value changed or dropped adds one
// problem to `problems` ("; "-separated) naming the key, the value read and what was done.
void Check(Data<>& store, std::string& problems);

} // namespace Zalt::Core::SavedRanges

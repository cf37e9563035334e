#pragma once
#include "progression/upgrade/UpgradeData.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Zalt::Core::EconomyRanges {

// The bounds of the remote economy values, for designers tuning content/remote/RemoteDefaults.json
// and for the remote configuration. Every number must be finite and within its range; a record
// with one outside is refused whole, with an error naming the key, the entry and the field, and
// the default record is used (a bad default: an error naming the file, and the record reads as
// empty). Each list holds at most cMaxEntries entries (an empty one reads as price and value 0,
// which the upgrade manager reports).
//
//   key               field   range                  what it is
//   "PowerEconomy"    Money   0 .. cMaxPrice         price of the next level, in money
//                     Value   0 .. 10                the power the level gives in play
//   "WeldRateEconomy" Money   0 .. cMaxPrice
//                     Value   0.01 .. 5              seconds between welds
//   "AccuracyEconomy" Money   0 .. cMaxPrice
//                     Value   0 .. 10                the accuracy the level gives
//   "SizeEconomy"     Money   0 .. cMaxPrice
//                     Value   0.1 .. 10              the weld ball's size factor
//   "IncomeEconomy"   Money   0 .. cMaxPrice
//                     Value   0 .. 100               gems a centre weld earns (paid out in the final)
//   "FinalChestGemAmount"  each amount 0 .. cMaxChestGems   gems a final chest box pays
inline constexpr int cMaxPrice = 10000000;
inline constexpr int cMaxChestGems = 1000000;
inline constexpr size_t cMaxEntries = 1000;

struct ValueRange {
    const char* key;
    float minValue;
    float maxValue;
};
inline constexpr ValueRange cPower{"PowerEconomy", 0.0f, 10.0f};
inline constexpr ValueRange cWeldRate{"WeldRateEconomy", 0.01f, 5.0f};
inline constexpr ValueRange cAccuracy{"AccuracyEconomy", 0.0f, 10.0f};
inline constexpr ValueRange cSize{"SizeEconomy", 0.1f, 10.0f};
inline constexpr ValueRange cIncome{"IncomeEconomy", 0.0f, 100.0f};

// Empty when every entry of the list is within the range; else the first problem, naming the key,
// the entry (from 0) and the field.
std::string CheckList(const ValueRange& range, const std::vector<UpgradeData>& list);
// The same for the chest boxes' gem amounts.
std::string CheckChestGems(const std::vector<int>& amounts);

} // namespace Zalt::Core::EconomyRanges

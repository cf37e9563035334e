/*
 * Tests remote economy lists against their bounds and stops at the first problem, returned as
 * text; an empty string means the list passed. The entry count is tested before the entries, so an
 * oversized list is refused without being walked.
 */
#include "liveops/remote/EconomyRanges.h"

#include <fmt/format.h>

#include <cmath>

namespace Zalt::Core::EconomyRanges {

std::string CheckList(const ValueRange& range, const std::vector<UpgradeData>& list) {
    if (list.size() > cMaxEntries)
        return fmt::format("\"{}\" holds {} entries, more than {}", range.key, list.size(), cMaxEntries);
    for (size_t i = 0; i < list.size(); ++i) {
        const UpgradeData& entry = list[i];
        if (entry.Money < 0 || entry.Money > cMaxPrice)
            return fmt::format("\"{}\" entry {}: Money {} is outside 0 to {}", range.key, i, entry.Money, cMaxPrice);
        // NaN needs the isfinite test, since both comparisons are false for it and it would pass
        // as in range. The bounds themselves are allowed: a weld rate of exactly 0.01 is accepted.
        if (!std::isfinite(entry.Value) || entry.Value < range.minValue || entry.Value > range.maxValue)
            return fmt::format("\"{}\" entry {}: Value {} is outside {} to {}", range.key, i, entry.Value,
                               range.minValue, range.maxValue);
    }
    return {};
}

std::string CheckChestGems(const std::vector<int>& amounts) {
    if (amounts.size() > cMaxEntries)
        return fmt::format("\"FinalChestGemAmount\" holds {} amounts, more than {}", amounts.size(), cMaxEntries);
    for (size_t i = 0; i < amounts.size(); ++i)
        if (amounts[i] < 0 || amounts[i] > cMaxChestGems)
            return fmt::format("\"FinalChestGemAmount\" entry {}: {} is outside 0 to {}", i, amounts[i], cMaxChestGems);
    return {};
}

} // namespace Zalt::Core::EconomyRanges

/*
 * Reads comma-separated level numbers and picks the level asset for a level number, first from the
 * fixed order, then from generated levels, then from a repeating list.
 */
#include "liveops/remote/LevelOrderLists.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace Zalt::Core {

bool ParseNumberList(const std::string& text, std::vector<int>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        std::string_view piece(text.data() + start, (comma == std::string::npos ? text.size() : comma) - start);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
        // std::from_chars takes no leading plus, so it is removed here.
        if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The whole piece must be a number: "12a", "1,,2" and an empty text all fail. After a
        // failure out still holds the numbers read before it.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return false;
        out.push_back(value);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

int LevelAssetFor(int levelNo, const std::vector<int>& order, const std::vector<int>& afterFinish,
                  int firstGenerated) {
    if (levelNo < 1) levelNo = 1;
    const long long count = static_cast<long long>(order.size());
    if (levelNo <= count) return order[static_cast<size_t>(levelNo - 1)];
    if (firstGenerated > 0 && levelNo >= firstGenerated) return levelNo;
    const long long after = static_cast<long long>(afterFinish.size());
    // Without a repeating list the last ordered level repeats, or asset 1 if there is no order
    // either. Otherwise, with 10 ordered and 3 repeating, level 15 takes entry (15 - 10 - 1) % 3 =
    // 1.
    if (after == 0) return count > 0 ? order.back() : 1;
    // levelNo > count here, so the offset is never negative; in 64 bits it cannot overflow either.
    return afterFinish[static_cast<size_t>((levelNo - count - 1) % after)];
}

} // namespace Zalt::Core

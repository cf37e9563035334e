#pragma once
#include <cmath>
#include <limits>

namespace Engine {

// A float's whole part as an int, defined for every input: NaN is 0 and anything beyond an int's
// range is its nearest end (a bare static_cast is undefined for both). Use it wherever a
// computed or configured number becomes a count, an amount of money or a label's digits.
inline int TruncToInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double cLowest = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double cHighest = static_cast<double>(std::numeric_limits<int>::max());
    if (value <= cLowest) return std::numeric_limits<int>::min();
    if (value >= cHighest) return std::numeric_limits<int>::max();
    return static_cast<int>(value); // truncates toward zero
}

// The same, rounded up (ceil) first.
inline int CeilToInt(double value) { return TruncToInt(std::ceil(value)); }

} // namespace Engine

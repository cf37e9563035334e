// Float to int without undefined behaviour: NaN and the infinities included.
#include "engine/core/NumberCast.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

// The inputs are doubles because a float can't hold 2147483647.5. Truncated, that row fits
// exactly; rounded up it would be 2147483648, one past INT_MAX, so it is clamped. NaN has no
// nearest int and becomes 0.
TEST(NumberCastTest, EveryFloatBecomesAnIntWithinRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int trunc, ceil;
    } cases[] = {
        {2.7, 2, 3},          {-2.7, -2, -2},      {0.0, 0, 0},
        {3e38, INT_MAX, INT_MAX}, {-3e38, INT_MIN, INT_MIN}, {inf, INT_MAX, INT_MAX},
        {-inf, INT_MIN, INT_MIN}, {std::nan(""), 0, 0}, {2147483647.5, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::TruncToInt(c.value), c.trunc) << c.value;
        EXPECT_EQ(Engine::CeilToInt(c.value), c.ceil) << c.value;
    }
}

} // namespace

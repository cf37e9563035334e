/*
 * One shared generator serves every caller, so after Seed the results repeat only if the calls
 * come in the same order.
 */
#include "core/pools/PoolRandom.h"

#include <random>

namespace Zalt::Core::PoolRandom {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

void Seed(uint32_t seed) { Generator().seed(seed); }

int Range(int min, int maxExclusive) {
    // The distribution needs its lower bound not above its upper one; Range(0, 3) draws 0 to 2.
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

} // namespace Zalt::Core::PoolRandom

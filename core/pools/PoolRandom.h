#pragma once
#include <cstdint>

namespace Zalt::Core::PoolRandom {

// The random source of the pools (which template a new copy is made from) and of the pooled
// effects' scatter. Seeded from the device at start-up; tests seed it to repeat a run.
void Seed(uint32_t seed);
// A uniformly random whole number in [min, maxExclusive); min when the range is empty.
int Range(int min, int maxExclusive);

} // namespace Zalt::Core::PoolRandom

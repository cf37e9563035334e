#pragma once
// The seeded random numbers of the level generator: a 32-bit Mersenne Twister seeded from a
// whole number and drawn from exactly as the first design tool (Python's random module) did, so
// the levels it wrote come out again bit for bit, on every platform.
#include <array>
#include <cstdint>

namespace Zalt::LevelGen {

class DesignRandom {
public:
    explicit DesignRandom(uint64_t seed);

    uint32_t NextWord();
    // A double in [0, 1) from 53 random bits.
    double Uniform();
    // A whole number in [0, count), count >= 1, without bias (whole draws of just enough bits).
    uint32_t Below(uint32_t count);

private:
    void Twist();
    std::array<uint32_t, 624> mState{};
    uint32_t mIndex = 624;
};

} // namespace Zalt::LevelGen

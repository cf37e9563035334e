/*
 * Expands a seed into 624 words of state and draws words, doubles and bounded whole numbers from
 * it. Uniform and Below both draw through NextWord, which calls Twist when the words run out. An
 * added or dropped draw shifts all later results.
 */
#include "levelgen/DesignRandom.h"

#include <bit>
#include <vector>

namespace Zalt::LevelGen {

namespace {
constexpr uint32_t cStateSize = 624;
constexpr uint32_t cShift = 397;
} // namespace

DesignRandom::DesignRandom(uint64_t seed) {
    // The key is the seed's 32-bit words, low word first (at least one word).
    std::vector<uint32_t> key;
    // The test comes last so that seed 0 still gives one word; 0x100000002 gives {2, 1}.
    do {
        key.push_back(static_cast<uint32_t>(seed & 0xffffffffu));
        seed >>= 32;
    } while (seed != 0);

    mState[0] = 19650218u;
    for (uint32_t i = 1; i < cStateSize; ++i)
        mState[i] = 1812433253u * (mState[i - 1] ^ (mState[i - 1] >> 30)) + i;
    uint32_t i = 1;
    uint32_t j = 0;
    const uint32_t keyLength = static_cast<uint32_t>(key.size());
    for (uint32_t k = cStateSize > keyLength ? cStateSize : keyLength; k > 0; --k) {
        mState[i] = (mState[i] ^ ((mState[i - 1] ^ (mState[i - 1] >> 30)) * 1664525u)) + key[j] + j;
        ++i;
        ++j;
        if (i >= cStateSize) {
            mState[0] = mState[cStateSize - 1];
            i = 1;
        }
        if (j >= keyLength) j = 0;
    }
    for (uint32_t k = cStateSize - 1; k > 0; --k) {
        mState[i] = (mState[i] ^ ((mState[i - 1] ^ (mState[i - 1] >> 30)) * 1566083941u)) - i;
        ++i;
        if (i >= cStateSize) {
            mState[0] = mState[cStateSize - 1];
            i = 1;
        }
    }
    mState[0] = 0x80000000u;
    // Marks all words as used, so the first NextWord twists before it reads.
    mIndex = cStateSize;
}

void DesignRandom::Twist() {
    for (uint32_t k = 0; k < cStateSize; ++k) {
        const uint32_t y = (mState[k] & 0x80000000u) | (mState[(k + 1) % cStateSize] & 0x7fffffffu);
        // Works in place and in rising order: from k = 227 on, the word at k + 397 is one already
        // renewed in this pass.
        mState[k] = mState[(k + cShift) % cStateSize] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
    }
    mIndex = 0;
}

uint32_t DesignRandom::NextWord() {
    if (mIndex >= cStateSize) Twist();
    uint32_t y = mState[mIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

double DesignRandom::Uniform() {
    // 27 high bits and 26 low bits make one 53-bit whole number.
    const uint32_t a = NextWord() >> 5;
    const uint32_t b = NextWord() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

uint32_t DesignRandom::Below(uint32_t count) {
    if (count <= 1) return 0;
    const int bits = static_cast<int>(std::bit_width(count));
    while (true) {
        // For count 6 the width is 3 bits, so draws run 0 to 7; 6 and 7 are drawn again, where a
        // modulo would favour low results.
        const uint32_t r = NextWord() >> (32 - bits);
        if (r < count) return r;
    }
}

} // namespace Zalt::LevelGen

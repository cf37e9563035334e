#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {

// The stable hash of a state, parameter or event name: FNV-1a, 32 bits, over the UTF-8 bytes.
// The same text gives the same value in every build and run, so hashes may be stored in data.
constexpr uint32_t NameHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace Engine

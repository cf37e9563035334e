#pragma once
#include <cstdint>

namespace Zalt::Core {

// The material of the weld balls, saved under the integer "MainOfferType". The offers name their
// main prize with the same values.
enum class WeldBallType : int32_t {
    Normal = 0,
    Golden = 1,
    Rainbow = 2,
    Ruby = 3,
    Gem = 4,
    Bronz = 5,
    Gin = 6,
    Pearl = 7,
    Cobalt = 8,
    Empty = 9,
};

const char* WeldBallTypeName(WeldBallType type); // "Normal", "Golden", ...; "?" outside the table

} // namespace Zalt::Core

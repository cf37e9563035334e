/*
 * Turns the offer enums into the names used in analytics events and the state dump. Each function
 * indexes its own table with the enum's numeric value, so a table must follow the numbering in
 * OfferTypes.h, and NameIn handles the range check for all of them.
 */
#include "liveops/offers/OfferTypes.h"

#include <array>

namespace Zalt::Core {

namespace {
template <size_t N> const char* NameIn(const std::array<const char*, N>& names, int value) {
    // The sign is tested before the cast, since a negative value would become a huge size_t. Value
    // 10 in a ten-name table gives "?".
    return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)] : "?";
}
} // namespace

const char* MainOfferTypeName(MainOfferType type) {
    static constexpr std::array<const char*, 10> cNames{"Normal", "Golden", "Rainbow", "Ruby",   "Gem",
                                                        "Bronz",  "Gin",    "Pearl",   "Cobalt", "Empty"};
    return NameIn(cNames, static_cast<int>(type));
}

const char* WelderTypeName(WelderType type) {
    static constexpr std::array<const char*, 21> cNames{"Empty", "WM1",  "WM2",  "WM3",  "WM4",  "WM5",  "WM6",
                                                        "WM7",   "WM8",  "WM9",  "WM10", "WM11", "WM12", "WM13",
                                                        "WM14",  "WM15", "WM16", "WM17", "WM18", "WM19", "WM20"};
    return NameIn(cNames, static_cast<int>(type));
}

const char* OfferTypeName(OfferType type) {
    static constexpr std::array<const char*, 8> cNames{
        "Claim", "Start", "End", "Empty", "StartMini", "EndMini", "StartWithBetterWelder", "RareWelder"};
    return NameIn(cNames, static_cast<int>(type));
}

const char* MiniOfferTypeName(MiniOfferType type) {
    // Gem comes after Empty here because its value is 6.
    static constexpr std::array<const char*, 7> cNames{"WeldRate", "Size",  "Income", "Accuracy",
                                                       "Power",    "Empty", "Gem"};
    return NameIn(cNames, static_cast<int>(type));
}

} // namespace Zalt::Core

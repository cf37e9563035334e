/*
 * Converts touch phases to and from their names through one table.
 */
#include "engine/input/Touch.h"

namespace Engine {

namespace {
// Indexed by the enum's value, so the order must match TouchPhase.
constexpr const char* cPhaseNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
}

const char* ToString(TouchPhase phase) {
    const auto index = static_cast<size_t>(phase);
    // A value outside the enum gives "?".
    return index < std::size(cPhaseNames) ? cPhaseNames[index] : "?";
}

std::optional<TouchPhase> TouchPhaseFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(cPhaseNames); ++i)
        if (name == cPhaseNames[i]) return static_cast<TouchPhase>(i);
    return std::nullopt;
}

} // namespace Engine

/*
 * Gives each material a fixed text; ActiveByMaterial uses it as a JSON key, so two materials must
 * not share one.
 */
#include "gameplay/weld/WeldBallType.h"

namespace Zalt::Core {

const char* WeldBallTypeName(WeldBallType type) {
    switch (type) {
    case WeldBallType::Normal:
        return "Normal";
    case WeldBallType::Golden:
        return "Golden";
    case WeldBallType::Rainbow:
        return "Rainbow";
    case WeldBallType::Ruby:
        return "Ruby";
    case WeldBallType::Gem:
        return "Gem";
    case WeldBallType::Bronz:
        return "Bronz";
    case WeldBallType::Gin:
        return "Gin";
    case WeldBallType::Pearl:
        return "Pearl";
    case WeldBallType::Cobalt:
        return "Cobalt";
    case WeldBallType::Empty:
        return "Empty";
    }
    // Reached for numbers without an enumerator, which a cast from a saved integer can produce.
    return "?";
}

} // namespace Zalt::Core

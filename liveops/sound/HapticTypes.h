#pragma once

namespace Zalt::Core {

// The kinds of haptic pulse, numbered as the haptics library numbers them. The game uses
// LightImpact, MediumImpact and HeavyImpact; None asks for nothing.
enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

const char* HapticTypesName(HapticTypes type); // "Selection", "Success", ...

} // namespace Zalt::Core

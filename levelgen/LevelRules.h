#pragma once
// The rules every generated level keeps, so that any player can win it: what the generator
// checks before it hands a level out, and refuses it with the rule it broke.
#include "levelgen/LevelDesign.h"

#include <string>

namespace Zalt::LevelGen {

struct RuleLimits {
    // Sideways metres per metre forward a thumb follows comfortably (the designed levels' steepest
    // seams reach 1.26: a five-tooth zig-zag of 1.6 m).
    double maxSeamSlope = 1.3;
    double maxWallSlope = 1.0;  // sideways per metre climbed
    double maxSeamJump = 0.05;  // where one shape of a bay meets the next
    double minRunSeconds = 25.0; // the road's estimate (the final adds a few seconds)
    double maxRunSeconds = 52.0;
};

// What a run down the road costs in seconds, before the final: money stretches at 9 m/s, weld
// bays at 4.5 m/s, a wall climbed at 4.5 m/s.
double RoadSeconds(const LevelDesign& design);

// Empty when the design keeps every rule; otherwise the rule broken and where, e.g.
// "seam inside the weldable lane: section 2 reaches x 1.40, the lane allows -2.30 ... 1.20".
std::string BrokenRule(const LevelDesign& design, const RuleLimits& limits = {});

} // namespace Zalt::LevelGen
